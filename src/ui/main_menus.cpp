/*
 * Builds the menu bar from the menu table and sends every chosen entry's command to one callback.
 * The constructor creates each menu the first time an entry names it, then adds separators, the
 * recent submenu and actions. It indexes each action by its command and by the button it mirrors.
 * action, controlEnabled and takeShortcut read those indexes, and setRecentLayouts refills the
 * submenu.
 */
#include "ui/main_menus.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenu>

namespace sw {

MainMenus::MainMenus(QMenuBar* bar, std::function<void(int command)> trigger)
    : trigger_(std::move(trigger))
{
    std::map<MenuName, QMenu*> menus;
    for (const MenuEntry& entry : MenuTable()) {
        // operator[] inserts a null pointer for a menu not yet seen, so each menu is added to the
        // bar once, in the order of its first entry.
        QMenu*& menu = menus[entry.Menu];
        if (!menu)
            menu = bar->addMenu(MenuCaption(entry.Menu));
        // An entry with no caption is a separator.
        if (!entry.Caption) {
            menu->addSeparator();
            continue;
        }
        const QString caption = QString::fromUtf8(entry.Caption);
        if (entry.RecentSubmenu) {
            recent_ = menu->addMenu(caption);
            // Stays disabled until setRecentLayouts receives at least one path.
            recent_->setEnabled(false);
            continue;
        }
        QAction* action = menu->addAction(caption);
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.Shortcuts)));
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = entry.Command;
        QObject::connect(action, &QAction::triggered, action, [this, command] { trigger_(command); });
        // A later entry with the same command replaces the earlier one in this index.
        byCommand_[command] = action;
        if (entry.Mirrors != 0)
            byControl_[entry.Mirrors].push_back(action);
    }
}

QAction* MainMenus::action(int command) const
{
    const auto it = byCommand_.find(command);
    return it == byCommand_.end() ? nullptr : it->second;
}

void MainMenus::controlEnabled(int control, bool on)
{
    const auto it = byControl_.find(control);
    if (it == byControl_.end())
        return;
    for (QAction* a : it->second)
        a->setEnabled(on);
}

void MainMenus::setRecentLayouts(const QStringList& paths)
{
    if (!recent_)
        return;
    recent_->clear();
    // Capped at ctl::MenuOpenRecentCount. Commands follow on from MenuOpenRecentFirst, so the
    // third path gets MenuOpenRecentFirst + 2 and the caption "&3 ...".
    for (int i = 0; i < paths.size() && i < ctl::MenuOpenRecentCount; ++i) {
        // The whole path: two layouts of the same name in different folders
        // must be told apart. "&" in it is a literal one.
        QString shown = QDir::toNativeSeparators(paths.at(i));
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // "&%1" makes the entry's digit its mnemonic.
        QAction* a = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        const int command = ctl::MenuOpenRecentFirst + i;
        QObject::connect(a, &QAction::triggered, a, [this, command] { trigger_(command); });
    }
    recent_->setEnabled(!paths.isEmpty());
}

bool MainMenus::takeShortcut(const QKeyEvent& key)
{
    const QKeySequence pressed(key.keyCombination());
    // Checked in ascending command order; the first action holding the key wins.
    for (const auto& [command, action] : byCommand_) {
        if (!action->shortcuts().contains(pressed))
            continue;
        // A disabled match still returns true, so the key is consumed without running anything.
        if (action->isEnabled())
            action->trigger();
        return true;
    }
    return false;
}

} // namespace sw
