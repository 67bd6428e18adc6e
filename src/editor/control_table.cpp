/*
 * Holds the main window's controls as one compile-time table and answers lookups into it. A few
 * small constexpr builders fill the ten fields of ControlSpec in declaration order (id, kind,
 * caption, section, parent, visible, enabled, checked, image, scroll bar), so each row states only
 * what differs from its kind's defaults. The table lists every control section by section, each
 * group box ahead of the controls that name it as parent. ControlTable hands the table out as a
 * span, FindControl searches it by id, and ComboItems supplies the fixed entries of the combo
 * boxes from the frame style names, fixed number ranges and the rule sets.
 */
#include "editor/control_table.h"

#include "checks/jurisdictions.h"

#include <array>

namespace sw {

namespace {

using K = ControlKind;
using S = ControlSection;
using I = StepImage;

// The general builder: the control starts visible and unchecked, with no vertical scroll bar, and
// is enabled unless `enabled` says otherwise. A parent of 0 puts it in no group box, and the image
// stays None unless one is given, so the caption is what shows.
constexpr ControlSpec C(int id, K kind, const char* caption, S section, int parent = 0, bool enabled = true,
                        I image = I::None)
{
    return {id, kind, caption, section, parent, true, enabled, false, image, false};
}
// Every hidden row lands in the Hidden section whatever the caller passes as kind. It starts
// invisible but enabled, with no image, so hidden rows differ only by id, kind, caption and
// parent.
constexpr ControlSpec Hidden(int id, K kind, const char* caption, int parent = 0)
{
    return {id, kind, caption, S::Hidden, parent, false, true, false, I::None, false};
}
// Edit boxes are always visible, enabled and captionless in the text-entry section; only the
// scroll bar varies: true for the main and sub item boxes, false for the prices box.
constexpr ControlSpec Edit(int id, bool scroll)
{
    return {id, K::EditBox, "", S::TextEntry, 0, true, true, false, I::None, scroll};
}
// An "ACTIVE" marker: hidden until its block becomes the active one.
constexpr ControlSpec Marker(int id)
{
    // Starts invisible and enabled in the text-entry section, with the fixed caption "ACTIVE" and
    // no parent.
    return {id, K::Static, "ACTIVE", S::TextEntry, 0, false, true, false, I::None, false};
}
// A control of a panel that is disabled until something is selected.
constexpr ControlSpec Off(int id, K kind, const char* caption, S section, int parent = 0, I image = I::None)
{
    // Goes through C with enabled forced to false, so the control starts visible but greyed. The
    // parameters differ from C's: there is no enabled flag, so the image follows the parent
    // directly, as in Off(SizeUp, ..., SizeGroup, I::ArrowUp).
    return C(id, kind, caption, section, parent, false, image);
}

using namespace ctl;

// std::array deduces both the element type and the count from the initializers, so adding or
// removing a row needs no size change. Rows written as a full ControlSpec{...} are those no
// builder can express. SizeLeft and SizeRight start invisible and disabled yet carry an arrow
// image. CheckPanel starts invisible while its own children are built visible; the Fix buttons
// among them start disabled.
constexpr std::array kTable{
    // File and view commands.
    C(OpenLayout, K::PushButton, "Open Tablor Layout File", S::FileCommands),
    C(SaveLayout, K::PushButton, "Save Layout && TV Image Files", S::FileCommands),
    Off(Print, K::PushButton, "Print", S::FileCommands),
    Off(WhitePrint, K::CheckBox, "White Bgnd Print Menu Format", S::FileCommands),
    Off(VerticalGrid, K::CheckBox, "Display Vertical Grid", S::FileCommands),
    C(HelpVideos, K::PushButton, "Help Videos", S::FileCommands),
    C(Exit, K::PushButton, "Exit", S::FileCommands),

    // Text entry: the "ACTIVE" marker above each label, the label, the box.
    Marker(MainItemActive),
    C(MainItemLabel, K::Static, "Main Item", S::TextEntry),
    Edit(MainItemEdit, true),
    Marker(SubItemActive),
    C(SubItemLabel, K::Static, "SubItem", S::TextEntry),
    Edit(SubItemEdit, true),
    Marker(PricesActive),
    C(PricesLabel, K::Static, "Prices/Cals", S::TextEntry),
    Edit(PricesEdit, false),
    C(TabSpacingLabel, K::Static, "Tab Spacing", S::TextEntry),
    C(TabSpacingValue, K::Static, "", S::TextEntry),
    C(TabSpacingDown, K::PushButton, "D", S::TextEntry, 0, true, I::ArrowDown),
    C(TabSpacingUp, K::PushButton, "U", S::TextEntry, 0, true, I::ArrowUp),
    C(CalSpacingLabel, K::Static, "Cal Spacing", S::TextEntry),
    C(CalSpacingValue, K::Static, "", S::TextEntry),
    C(CalSpacingDown, K::PushButton, "D", S::TextEntry, 0, true, I::ArrowDown),
    C(CalSpacingUp, K::PushButton, "U", S::TextEntry, 0, true, I::ArrowUp),
    C(TabInstructions, K::PushButton, "Tab Instructions", S::TextEntry),
    C(ModeLabel, K::Static, "EDIT MODE:", S::TextEntry),

    // "Size and Move".
    Off(SizeMoveGroup, K::GroupBox, "Size and Move", S::SizeAndMove),
    Off(SizeGroup, K::GroupBox, "Size Text", S::SizeAndMove, SizeMoveGroup),
    Off(SizeUp, K::PushButton, "U", S::SizeAndMove, SizeGroup, I::ArrowUp),
    Off(SizeDown, K::PushButton, "D", S::SizeAndMove, SizeGroup, I::ArrowDown),
    // L and R show only in PICTURE and BACKGROUND mode.
    ControlSpec{SizeLeft, K::PushButton, "L", S::SizeAndMove, SizeGroup, false, false, false, I::ArrowLeft, false},
    ControlSpec{SizeRight, K::PushButton, "R", S::SizeAndMove, SizeGroup, false, false, false, I::ArrowRight, false},
    Off(SizeValue, K::Static, "", S::SizeAndMove, SizeGroup),
    Off(MoveGroup, K::GroupBox, "Move Text", S::SizeAndMove, SizeMoveGroup),
    Off(MoveUp, K::PushButton, "U", S::SizeAndMove, MoveGroup, I::ArrowUp),
    Off(MoveLeft, K::PushButton, "L", S::SizeAndMove, MoveGroup, I::ArrowLeft),
    Off(MoveRight, K::PushButton, "R", S::SizeAndMove, MoveGroup, I::ArrowRight),
    Off(MoveDown, K::PushButton, "D", S::SizeAndMove, MoveGroup, I::ArrowDown),
    Off(Micro, K::CheckBox, "Micro", S::SizeAndMove, SizeMoveGroup),
    Off(Macro, K::CheckBox, " Macro", S::SizeAndMove, SizeMoveGroup),

    // "Edit Text".
    Off(EditTextGroup, K::GroupBox, "Edit Text", S::EditText),
    Off(TextToMoveGroup, K::GroupBox, "Menu Item Text to be Moved", S::EditText, EditTextGroup),
    Off(SelectedText, K::CheckBox, "Selected Text", S::EditText, TextToMoveGroup),
    Off(AllText, K::CheckBox, "All Text", S::EditText, TextToMoveGroup),
    Off(TextStyleGroup, K::GroupBox, "Text Style", S::EditText, EditTextGroup),
    Off(Bold, K::CheckBox, "Bold", S::EditText, TextStyleGroup),
    Off(Italics, K::CheckBox, "Italics", S::EditText, TextStyleGroup),
    Off(AlignmentGroup, K::GroupBox, "Text Alignment", S::EditText, EditTextGroup),
    Off(AlignLeftCheck, K::CheckBox, "Left", S::EditText, AlignmentGroup),
    Off(AlignCenterCheck, K::CheckBox, "Center", S::EditText, AlignmentGroup),
    Off(AlignRightCheck, K::CheckBox, "Right", S::EditText, AlignmentGroup),
    Off(DropShadowColor, K::CheckBox, "Edit Drop Shadow Color", S::EditText, EditTextGroup),
    Off(CenterInStrip, K::CheckBox, "Center Text in Menu Strip", S::EditText, EditTextGroup),
    Off(LineSpacingLabel, K::Static, "Line Spacing", S::EditText, EditTextGroup),
    Off(LineSpacingDown, K::PushButton, "D", S::EditText, EditTextGroup, I::ArrowDown),
    Off(LineSpacingUp, K::PushButton, "U", S::EditText, EditTextGroup, I::ArrowUp),
    Off(FontLabel, K::Static, "Font", S::EditText, EditTextGroup),
    Off(FontCombo, K::FontComboBox, "", S::EditText, EditTextGroup),

    // "Edit Picture".
    Off(EditPictureGroup, K::GroupBox, "Edit Picture", S::EditPicture),
    Off(PanGroup, K::GroupBox, "Pan", S::EditPicture, EditPictureGroup),
    Off(PanUp, K::PushButton, "U", S::EditPicture, PanGroup, I::ArrowDown),
    Off(PanDown, K::PushButton, "D", S::EditPicture, PanGroup, I::ArrowUp),
    Off(PanLeft, K::PushButton, "L", S::EditPicture, PanGroup, I::ArrowRight),
    Off(PanRight, K::PushButton, "R", S::EditPicture, PanGroup, I::ArrowLeft),
    Off(ZoomGroup, K::GroupBox, "Zoom", S::EditPicture, EditPictureGroup),
    Off(ZoomFullLabel, K::Static, "Full", S::EditPicture, ZoomGroup),
    Off(ZoomFullUp, K::PushButton, "U", S::EditPicture, ZoomGroup, I::Plus),
    Off(ZoomFullDown, K::PushButton, "D", S::EditPicture, ZoomGroup, I::Minus),
    Off(ZoomHorizLabel, K::Static, "Horiz", S::EditPicture, ZoomGroup),
    Off(ZoomHorizRight, K::PushButton, "R", S::EditPicture, ZoomGroup, I::Plus),
    Off(ZoomHorizLeft, K::PushButton, "L", S::EditPicture, ZoomGroup, I::Minus),
    Off(ZoomVertLabel, K::Static, "Vert", S::EditPicture, ZoomGroup),
    Off(ZoomVertUp, K::PushButton, "U", S::EditPicture, ZoomGroup, I::Plus),
    Off(ZoomVertDown, K::PushButton, "D", S::EditPicture, ZoomGroup, I::Minus),
    Off(BrightnessGroup, K::GroupBox, "Brightness", S::EditPicture, EditPictureGroup),
    Off(BrightnessUp, K::PushButton, "U", S::EditPicture, BrightnessGroup, I::Plus),
    Off(BrightnessDown, K::PushButton, "D", S::EditPicture, BrightnessGroup, I::Minus),
    Off(FrameLabel, K::GroupBox, "Picture Frame", S::EditPicture, EditPictureGroup),
    Off(FrameCombo, K::ComboBox, "", S::EditPicture, FrameLabel),
    Off(LoadPicture, K::PushButton, "Load New Picture", S::EditPicture, EditPictureGroup),
    Off(DeletePicture, K::PushButton, "Delete Picture", S::EditPicture, EditPictureGroup),
    Off(PhotoEditor, K::PushButton, "Photo Editor", S::EditPicture, EditPictureGroup),

    // Below the panels.
    Off(EditBackground, K::PushButton, "Edit Menu Item Background", S::Bottom),
    Off(DeleteStrip, K::PushButton, "Delete Menu Item", S::Bottom),
    Off(Undo, K::PushButton, "Undo", S::Bottom),
    Off(Redo, K::PushButton, "Redo", S::Bottom),
    Off(Palette, K::PaletteBox, "Palette Color", S::Bottom),

    // "Menu Items Group Mode".
    C(GroupModeBox, K::GroupBox, "Menu Items Group Mode", S::GroupMode),
    C(GroupInstructions, K::PushButton, " Instructions", S::GroupMode, GroupModeBox),
    Off(SpaceEvenly, K::PushButton, "Vertically Space Evenly", S::GroupMode, GroupModeBox),
    Off(MoveGroupButton, K::PushButton, "Move Group", S::GroupMode, GroupModeBox),
    Off(DeleteGroup, K::PushButton, "Delete Group", S::GroupMode, GroupModeBox),

    // The board check: the chooser of rules, the findings, their fixes.
    ControlSpec{CheckPanel, K::GroupBox, "Check Board", S::CheckPanel, 0, false, true, false, I::None, false},
    C(CheckRulesLabel, K::Static, "Rules:", S::CheckPanel, CheckPanel),
    C(CheckRulesCombo, K::ComboBox, "", S::CheckPanel, CheckPanel),
    C(CheckFindings, K::ListBox, "", S::CheckPanel, CheckPanel),
    C(CheckSummary, K::Static, "", S::CheckPanel, CheckPanel),
    Off(CheckFix, K::PushButton, "Fix", S::CheckPanel, CheckPanel),
    Off(CheckFixAll, K::PushButton, "Fix All", S::CheckPanel, CheckPanel),

    // Kept for the numbering; no reachable command.
    Hidden(LoadBackground, K::PushButton, "Load New Background Image"),
    Hidden(RowsLabel, K::Static, "Rows"),
    Hidden(RowsCombo, K::ComboBox, ""),
    Hidden(ColumnsLabel, K::Static, "Columns"),
    Hidden(ColumnsCombo, K::ComboBox, ""),
    Hidden(EnterGroupMode, K::PushButton, "ENTER GROUP MODE"),
    Hidden(GroupActionHelp, K::Static, "Help"),
    Hidden(GroupActionCombo, K::ComboBox, ""),
    Hidden(GroupMenuItems, K::PushButton, "Group Menu Items"),
    Hidden(CenterTextHidden, K::PushButton, "Center Text"),
    Hidden(CopyMoveInstructions, K::PushButton, "Copy or Move Menu Item\nInstructions"),
    Hidden(UndoMoveCopy, K::PushButton, "UNDO Move/Copy"),
    Hidden(AddTextToSubImage, K::PushButton, "Add Text To SubImage"),
    Hidden(InstructionsVideo, K::PushButton, "View Edit Instructions Video"),
    Hidden(PositionLabel, K::Static, "Position"),
    Hidden(SizeTextHiddenA, K::Static, "Size Text"),
    Hidden(SizeTextHiddenB, K::Static, "Size Text"),
    Hidden(InstructionsHidden, K::Static, "Instructions"),
    Hidden(LayoutGridGroup, K::GroupBox, "Menu Layout Grid"),
    Hidden(1037, K::PushButton, "", LayoutGridGroup),
    Hidden(1038, K::PushButton, "", LayoutGridGroup),
    Hidden(1039, K::PushButton, "", LayoutGridGroup),
    Hidden(1041, K::PushButton, "", LayoutGridGroup),
    Hidden(1127, K::PushButton, "", LayoutGridGroup),
    Hidden(1128, K::PushButton, "", LayoutGridGroup),
    Hidden(1129, K::PushButton, "", LayoutGridGroup),
    Hidden(1130, K::PushButton, "", LayoutGridGroup),
    Hidden(HiddenValue1057, K::Static, ""),
    Hidden(HiddenValue1058, K::Static, ""),
    Hidden(HiddenValue1061, K::Static, ""),
    Hidden(HiddenValue1062, K::Static, ""),
    Hidden(DialogOk, K::PushButton, "OK"),
    Hidden(DialogCancel, K::PushButton, "Cancel"),
};

} // namespace

// The span views the namespace-scope array, which has static storage, so the span and any pointer
// taken from it stay valid for the whole run. No entry is copied.
std::span<const ControlSpec> ControlTable()
{
    return kTable;
}

// Scans the table in order and returns the first row with a matching id. If two rows ever shared
// an id, the later one could never be found. The pointer points into the static table, so callers
// may keep it.
const ControlSpec* FindControl(int id)
{
    for (const ControlSpec& c : ControlTable())
        if (c.Id == id)
            return &c;
    return nullptr;
}

// Builds a new list on every call. The font combo, any other control and any unknown id fall to
// the default case and get an empty list.
QStringList ComboItems(int id)
{
    QStringList items;
    switch (id) {
    case ctl::FrameCombo:
        // One entry per name, in the table's order, so a selection index is a position in
        // kFrameStyleNames. The names are read as Latin-1 text.
        for (const char* name : kFrameStyleNames)
            items << QString::fromLatin1(name);
        break;
    // The list starts at 4, so index 0 means 4 rows and index 196 means 200 rows, which makes 197
    // entries in all.
    case ctl::RowsCombo: // index = rows - 4
        for (int rows = 4; rows <= 200; ++rows)
            items << QString::number(rows);
        break;
    // Index 0 means 1 column and index 7 means 8 columns, which makes 8 entries in all.
    case ctl::ColumnsCombo: // index = columns - 1
        for (int columns = 1; columns <= 8; ++columns)
            items << QString::number(columns);
        break;
    case ctl::CheckRulesCombo: // in the order of AllJurisdictions(), "None" first
        // Each caption is decoded as UTF-8, unlike the frame style names above. A selection index
        // maps back to its rule set only while this loop keeps the order of AllJurisdictions().
        for (const JurisdictionRules& r : AllJurisdictions())
            items << QString::fromUtf8(r.caption);
        break;
    default:
        break;
    }
    return items;
}

} // namespace sw
