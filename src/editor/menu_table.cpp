/*
 * Holds the menu bar as a fixed table of rows in menu order and answers lookups on it. MenuTable
 * hands the whole table to the view, which builds its menus from it. FindMenuEntry finds a row by
 * its command id, and MenuCaption gives each menu's own caption.
 */
#include "editor/menu_table.h"

#include "editor/control_ids.h"

namespace sw {

namespace {

using M = MenuName;
using namespace ctl;

// Separators have a nullptr caption and command 0. The Open Recent row also has command 0 and is
// marked by its last field instead. A fifth field of 0 means the entry mirrors no button.
constexpr MenuEntry kMenus[] = {
    {M::File, "&Open Layout\u2026", "Ctrl+O", MenuOpenLayout, OpenLayout},
    {M::File, "Open &Recent", "", 0, 0, true},
    {M::File, "&New Board from Picture\u2026", "", MenuOpenBackground, 0},
    {M::File, nullptr, "", 0, 0},
    {M::File, "&Save As\u2026", "Ctrl+S", MenuSaveAs, SaveLayout},
    {M::File, "&Print\u2026", "Ctrl+P", MenuPrint, Print},
    {M::File, nullptr, "", 0, 0},
    {M::File, "Export Items\u2026", "", MenuExportItems, 0},
    {M::File, "Import Items\u2026", "", MenuImportItems, 0},
    {M::File, "Install Layout Fonts\u2026", "", MenuInstallLayoutFonts, 0},
    {M::File, nullptr, "", 0, 0},
    {M::File, "E&xit", "Ctrl+Q", MenuExit, 0},
    {M::Edit, "&Undo", "Ctrl+Z", MenuUndo, Undo},
    {M::Edit, "&Redo", "Ctrl+Shift+Z; Ctrl+Y", MenuRedo, Redo},
    {M::Tools, "&Check Board\u2026", "F7", MenuCheckBoard, 0},
    {M::Help, "&Help", "F1", MenuHelp, 0},
    {M::Help, "&About Tablor Studio Editor 3.0...", "", MenuAbout, 0},
};

} // namespace

QString MenuCaption(MenuName menu)
{
    switch (menu) {
    case MenuName::Edit:
        return QStringLiteral("&Edit");
    case MenuName::Tools:
        return QStringLiteral("&Tools");
    case MenuName::Help:
        return QStringLiteral("&Help");
    // File leaves the switch, so it shares the return below with any value outside the enum: both
    // get "&File".
    case MenuName::File:
        break;
    }
    return QStringLiteral("&File");
}

std::span<const MenuEntry> MenuTable() { return kMenus; }

const MenuEntry* FindMenuEntry(int command)
{
    // This is a linear scan, and the first row with the command wins. The `command != 0` test
    // stops 0 from matching separators and the Open Recent row, so FindMenuEntry(0) gives nullptr.
    for (const MenuEntry& e : kMenus)
        if (e.Command == command && command != 0)
            return &e;
    return nullptr;
}

} // namespace sw
