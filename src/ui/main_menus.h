#pragma once
// The main window's menu bar, built from the menu table: one action per
// entry with its shortcuts, the Open Recent submenu, and entries that stand
// for a button enabled exactly while that button is.
#include "editor/menu_table.h"

#include <QAction>
#include <QMenuBar>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QKeyEvent;

namespace sw {

class MainMenus {
public:
    // `trigger` receives the command of every entry chosen (recent entries
    // included).
    MainMenus(QMenuBar* bar, std::function<void(int command)> trigger);

    QAction* action(int command) const;
    QMenu* recentMenu() const { return recent_; }
    // The button `control` was enabled or disabled: its entries follow.
    void controlEnabled(int control, bool on);
    void setRecentLayouts(const QStringList& paths);
    // A key pressed in a control that claims it for itself (an edit box's own
    // undo): the entry with that shortcut runs instead, when it is enabled.
    // True when the key is a menu shortcut (it goes no further either way).
    bool takeShortcut(const QKeyEvent& key);

private:
    std::function<void(int)> trigger_;
    std::map<int, QAction*> byCommand_;
    std::map<int, std::vector<QAction*>> byControl_;
    QMenu* recent_ = nullptr;
};

} // namespace sw
