#pragma once
// The board check's panel: a dock beside the preview holding the controls of
// the control table's check section (the chooser of rules, the findings, Fix
// and Fix All), and the "Check Board…" menu entry that opens it.
#include <QString>
#include <map>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QWidget;

namespace sw {

inline const QString kMenuCheckBoard = QStringLiteral("Check Board\u2026");

// Builds the dock, hidden, at the window's right; its controls (and the dock
// itself, as the panel's control) are added to `byId`.
QDockWidget* BuildCheckPanel(QMainWindow* window, std::map<int, QWidget*>& byId);

// "Check Board…" with its shortcut (F7, where editors keep their checks).
QAction* AddCheckBoardEntry(QMenu* menu);

} // namespace sw
