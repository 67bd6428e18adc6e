#pragma once
// The menu bar as data: one row per entry (menu, caption, shortcuts, command
// id). The view builds its menus from this table; a new entry is one row.
//
// A command id answers the same route a button does when the entry stands
// for that button (Mirrors): the entry is enabled exactly while the button
// is, and its command runs the button's. Entries the view answers itself
// (Exit, Help, About) have no route in the editor.
#include <QString>
#include <span>

namespace sw::ctl {

// The menu's own commands. "New Board from Picture…" (MenuOpenBackground,
// beside the button it mirrors in control_ids.h), "Save As…" and "Exit" keep
// the numbers the menu always had.
constexpr int MenuOpenLayout = 57740;
constexpr int MenuOpenRecentFirst = 57741; // the eight Open Recent entries, most recent first
constexpr int MenuOpenRecentCount = 8;
constexpr int MenuPrint = 57749;
constexpr int MenuUndo = 57750;
constexpr int MenuRedo = 57751;
constexpr int MenuHelp = 57752;
constexpr int MenuAbout = 57753;
constexpr int MenuSaveAs = 57603;
constexpr int MenuExit = 32771;
constexpr int MenuExportItems = 57710;
constexpr int MenuImportItems = 57711;
constexpr int MenuInstallLayoutFonts = 57720;
constexpr int MenuCheckBoard = 57730;

} // namespace sw::ctl

namespace sw {

enum class MenuName { File, Edit, Tools, Help };

// The captions of the menus themselves.
QString MenuCaption(MenuName menu);

struct MenuEntry {
    MenuName Menu;
    // UTF-8, "&" marks the mnemonic; nullptr is a separator.
    const char* Caption;
    // Qt's portable text, several separated by "; " ("Ctrl+Shift+Z; Ctrl+Y").
    const char* Shortcuts;
    int Command;
    // The button this entry stands for, 0 for none.
    int Mirrors;
    // The place of the Open Recent submenu (its entries come from the list).
    bool RecentSubmenu = false;
};

// In menu order.
std::span<const MenuEntry> MenuTable();
// The entry of a command, nullptr for none.
const MenuEntry* FindMenuEntry(int command);

inline const QString kOpenRecentCaption = QStringLiteral("Open &Recent");

} // namespace sw
