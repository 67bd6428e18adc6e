#pragma once
// The board check's panel: a dock beside the preview holding the controls of
// the control table's check section (the chooser of rules, the findings, Fix
// and Fix All). "Check Board…" in the Tools menu (F7) opens it.
#include <QString>
#include <map>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace sw {

// Builds the dock, hidden, at the window's right; its controls (and the dock
// itself, as the panel's control) are added to `byId`.
QDockWidget* BuildCheckPanel(QMainWindow* window, std::map<int, QWidget*>& byId);

} // namespace sw
