/*
 * Maps control ids to tool-tip text through two fixed tables that are searched in order.
 * ControlToolTip looks an id up in the tool-tip table and returns its UTF-8 text as a QString, or
 * an empty string when the id is absent. StepButtonToolTip takes a button's display name and, for
 * the eight move and size arrows in the board-key table, appends the key that does the same step
 * on the board. The two tables share no state, and neither function needs any other call first.
 */
#include "ui/control_tips.h"

#include "editor/control_ids.h"

#include <utility>

namespace sw {

namespace {

using namespace ctl;

// A plain constexpr array of id and text pairs, not a map. Each lookup scans it from the top, so
// if an id were listed twice the first entry would win. The group comments name the panel area
// each block belongs to.
constexpr std::pair<int, const char*> kToolTips[] = {
    // File and view commands.
    {OpenLayout, "Open a layout package, a TV image of a saved layout or a layout of the older folder format"},
    {SaveLayout, "Save the layout package and the full-size TV image side by side (Ctrl+S)"},
    {Print, "Print the menu board, fitted to the page"},
    {WhitePrint, "Show and save the board on a white background, for printing on paper"},
    {VerticalGrid, "Show lines between the columns of the board"},
    {HelpVideos, "Open the guide to editing a board"},
    {Exit, "Close the editor; unsaved changes are offered to be saved first"},

    // Text entry.
    {MainItemEdit, "The name of the menu item selected on the board"},
    {SubItemEdit, "The description of the menu item selected on the board"},
    {PricesEdit, "Prices and calories, at most two lines: ^ ends a price column, < and > mark the calories "
                 "(Tab Instructions explains them)"},
    {MainItemActive, "The text controls act on this text"},
    {SubItemActive, "The text controls act on this text"},
    {PricesActive, "The text controls act on this text"},
    {TabSpacingValue, "The space between the price columns of this menu item"},
    {CalSpacingValue, "The space between a price and its calories"},
    {TabInstructions, "How to write prices in columns and mark their calories"},
    {ModeLabel, "What a click on the board selected for editing"},

    // "Size and Move".
    {SizeValue, "The size of the selected text"},
    {Micro, "Small steps when moving a group"},
    {Macro, "Large steps for every move and size arrow, as when Ctrl is held"},

    // "Edit Text".
    {SelectedText, "The move arrows move the selected text only"},
    {AllText, "The move arrows move all the texts of the menu item together"},
    {Bold, "Bold text"},
    {Italics, "Italic text"},
    {AlignLeftCheck, "Line the selected text up on the left"},
    {AlignCenterCheck, "Centre the lines of the selected text"},
    {AlignRightCheck, "Line the selected text up on the right"},
    {DropShadowColor, "While ticked, a palette colour sets the shadow behind the text (Clear takes it away)"},
    {CenterInStrip, "Centre the selected text across its menu item"},
    {FontCombo, "The font of the selected text"},

    // "Edit Picture".
    {FrameCombo, "The frame around the picture or the colour box"},
    {LoadPicture, "Put a picture from a file on the selected menu item"},
    {DeletePicture, "Take the picture off the menu item"},
    {PhotoEditor, "Edit the picture in your photo editor; the board shows the result when it closes"},

    // Below the panels.
    {EditBackground, "Edit the colour box behind the selected menu item"},
    {DeleteStrip, "Empty the selected menu item; Undo brings it back"},
    {Undo, "Undo the last change (Ctrl+Z)"},
    {Redo, "Redo the change Undo took back (Ctrl+Shift+Z or Ctrl+Y)"},

    // The board check's panel.
    {CheckRulesCombo, "The calorie-labelling rules the board is checked against; the choice is remembered"},
    {CheckFindings, "What the check found; choose a line to select that item on the board"},
    {CheckFix, "Fix the chosen finding; Undo takes the fix back"},
    {CheckFixAll, "Fix every finding that can be fixed, as one step Undo takes back"},
    {Palette, "Click a colour for the selected text or colour box"},

    // "Menu Items Group Mode".
    {GroupInstructions, "How to group menu items: Shift+click them on the board"},
    {SpaceEvenly, "Space the grouped menu items evenly between the first and the last one clicked"},
    {MoveGroupButton, "The move arrows then move the whole group"},
    {DeleteGroup, "Empty every menu item of the group"},
};

// The key that does on the board what an arrow of "Size and Move" does.
constexpr std::pair<int, const char*> kBoardKeys[] = {
    {MoveLeft, "Left"},        {MoveRight, "Right"},        {MoveUp, "Up"},        {MoveDown, "Down"},
    {SizeLeft, "Shift+Left"},  {SizeRight, "Shift+Right"},  {SizeUp, "Shift+Up"},  {SizeDown, "Shift+Down"},
};

} // namespace

// Scans the table in order and stops at the first matching id, so the cost grows with the id's
// position in the table.
QString ControlToolTip(int id)
{
    for (const auto& [controlId, tip] : kToolTips)
        if (controlId == id)
            return QString::fromUtf8(tip);
    // An id not in the table gives a null QString, which isEmpty() also reports as empty, so a
    // caller testing either way sees no tip.
    return {};
}

// For MoveLeft named "Move left" the result is "Move left (Left on the board)". For SizeUp the key
// text is "Shift+Up". For any id not in kBoardKeys the name comes back unchanged.
QString StepButtonToolTip(int id, const QString& name)
{
    for (const auto& [buttonId, key] : kBoardKeys)
        if (buttonId == id)
            return QStringLiteral("%1 (%2 on the board)").arg(name, QString::fromUtf8(key));
    return name;
}

} // namespace sw
