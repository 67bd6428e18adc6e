/*
 * Sets the editing panel's controls into the state each edit mode needs and carries out the panel
 * side of entering PICTURE, BACKGROUND and TEXT mode. Every routine reads EditorContext's State
 * and Board and writes controls through ctx_.Controls, and EnablePaletteControl also redraws the
 * swatches through PreviewPainter. The Enter routines combine the bulk enablers, and later calls
 * override earlier ones, so the order of calls inside a routine decides the final panel. Focus
 * moves the editor makes go through GiveFocusTo, so EditBoxUnfocused and EditBoxFocused run just
 * as they do for focus changes the user makes.
 */
#include "editor/panel_routines.h"

#include "editor/preview_painter.h"
#include "editor/undo_ops.h"

#include <initializer_list>

namespace sw {

using namespace ctl;

namespace {

// One decimal place, as the size and spacing captions show them: 1.5 gives "1.5" and 2 gives
// "2.0".
QString FormatValue(double v) { return QString::asprintf("%0.1f", v); }

} // namespace

// Each EditMode has its own label; a value outside the listed enumerators falls out of the switch
// and gets the Start label.
QString EditModeLabel(EditMode mode)
{
    switch (mode) {
    case EditMode::Start:
        return kModeLabelStart;
    case EditMode::Idle:
        return kModeLabelIdle;
    case EditMode::Text:
        return kModeLabelText;
    case EditMode::Picture:
        return kModeLabelPicture;
    case EditMode::Background:
        return kModeLabelBackground;
    case EditMode::Group:
        return kModeLabelGroup;
    case EditMode::CopyingStrip:
        return kModeLabelCopying;
    case EditMode::MovingStrip:
        return kModeLabelMoving;
    }
    return kModeLabelStart;
}

QString ColorNameForIndex(int index)
{
    // Indices 0 to PaletteSize-1 get the palette's own name; any other index, negative or past the
    // palette, shows kCustomColorName.
    return index >= 0 && index < PaletteSize ? PaletteName(index) : kCustomColorName;
}

// Block 0 and every value other than 1 or 2 map to the main item box, so this never returns an id
// outside the three boxes. Callers that must reject a bad block check the range 0..2 themselves,
// as UpdateLineSpacingAvailability and EditBoxFocused do.
int EditBoxOfBlock(int block)
{
    switch (block) {
    case 1:
        return SubItemEdit;
    case 2:
        return PricesEdit;
    default:
        return MainItemEdit;
    }
}

// The inverse of EditBoxOfBlock for the three boxes. The -1 lets GiveFocusTo tell an edit box from
// any other control.
int BlockOfEditBox(int id)
{
    switch (id) {
    case MainItemEdit:
        return 0;
    case SubItemEdit:
        return 1;
    case PricesEdit:
        return 2;
    default:
        return -1;
    }
}

void PanelRoutines::EnableControl(bool on, int id) { ctx_.Controls.enable(id, on); }

// Switches the whole panel on or off, then turns selection-dependent parts back off whatever `on`
// is: picture adjustment and pan, the delete buttons and the text-target choices always end
// disabled, and neither Micro nor Macro is left checked.
void PanelRoutines::EnableEditingPanel(bool on)
{
    auto& c = ctx_.Controls;
    for (int id : {FrameLabel, FrameCombo, LoadPicture, SizeUp, SizeDown, SizeValue, LineSpacingUp, LineSpacingDown,
                   MoveUp, MoveLeft, MoveRight, MoveDown, CenterInStrip, AlignLeftCheck, AlignCenterCheck, AlignRightCheck, Bold,
                   Italics, FontLabel, LineSpacingLabel, MainItemLabel, SubItemLabel, PricesLabel, SizeGroup,
                   MoveGroup, AlignmentGroup, TextStyleGroup, FontCombo, PhotoEditor, SizeMoveGroup, Micro, Macro,
                   EditTextGroup, DropShadowColor, SizeLeft, SizeRight, TabInstructions})
        c.enable(id, on);
    EnableSpacingControls(on);
    EnablePaletteControl(on);
    // The vertical grid needs at least two columns, so with one column it stays disabled even when
    // `on` is true.
    c.enable(VerticalGrid, on && ctx_.Board.NumberOfColumns > 1);
    c.check(Micro, false);
    c.check(Macro, false);
    // This also turns the pan controls off, because EnablePictureAdjustControls passes its flag on
    // to EnablePanControls.
    EnablePictureAdjustControls(false);
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        c.enable(id, false);
}

// The panel is enabled first and the text, frame and style parts are disabled after it. Reversing
// the order would let EnableEditingPanel(true) switch them back on. The palette ends disabled for
// the same reason.
void PanelRoutines::ResetEditingPanel()
{
    EnableEditingPanel(true);
    EnablePaletteControl(false);
    for (int id : {CenterInStrip, EditBackground, FrameLabel, FrameCombo, FontCombo, DropShadowColor, EditTextGroup,
                   TextStyleGroup, Bold, Italics, AlignmentGroup, AlignLeftCheck, AlignCenterCheck, AlignRightCheck, FontLabel,
                   SizeLeft, SizeRight, HiddenValue1061, SizeGroup})
        ctx_.Controls.enable(id, false);
    EnableSpacingControls(false);
}

void PanelRoutines::EnableSpacingControls(bool on)
{
    for (int id : {TabSpacingLabel, TabSpacingValue, TabSpacingDown, TabSpacingUp, CalSpacingLabel, CalSpacingValue,
                   CalSpacingDown, CalSpacingUp})
        ctx_.Controls.enable(id, on);
}

// LoadPicture is disabled, picture adjustment is off and the small step (Micro) is preselected
// whatever `on` is. Only the text group, palette, spacing and size caption follow the flag.
void PanelRoutines::EnableTextControls(bool on)
{
    auto& c = ctx_.Controls;
    for (int id : {MoveGroup, MoveUp, MoveLeft, MoveRight, MoveDown, SizeUp, SizeDown, SizeGroup, SizeMoveGroup, Micro,
                   Macro, FontCombo, CenterInStrip, EditTextGroup, TextStyleGroup, Bold, Italics, DropShadowColor,
                   AlignmentGroup, AlignLeftCheck, AlignCenterCheck, AlignRightCheck, FontLabel})
        c.enable(id, on);
    EnablePaletteControl(on);
    EnableSpacingControls(on);
    // Background editing is offered only when the working strip names no picture file.
    c.enable(EditBackground, on && ctx_.State.WorkingStrip.SubImageFileName.isEmpty());
    c.enable(LoadPicture, false);
    c.check(Micro, true);
    c.check(Macro, false);
    c.show(SizeValue, on);
    c.enable(SizeValue, on);
    EnablePictureAdjustControls(false);
}

// Pan goes with this group, but EnablePanControls may still keep single arrows off according to
// the crop.
void PanelRoutines::EnablePictureControls(bool on)
{
    for (int id : {EditPictureGroup, LoadPicture, PhotoEditor, FrameLabel, FrameCombo, DeletePicture})
        ctx_.Controls.enable(id, on);
    EnablePanControls(on);
}

void PanelRoutines::EnablePictureAdjustControls(bool on)
{
    for (int id : {BrightnessGroup, BrightnessUp, BrightnessDown, ZoomGroup, ZoomFullLabel, ZoomFullUp, ZoomFullDown,
                   ZoomHorizLabel, ZoomHorizRight, ZoomHorizLeft, ZoomVertLabel, ZoomVertUp, ZoomVertDown})
        ctx_.Controls.enable(id, on);
    EnablePanControls(on);
}

// Always reads the strip that PictureStrip names, whatever mode is on. An axis can pan only while
// its stored crop is below 100: with crop X 80 and Y 100, Left and Right are enabled and Up and
// Down stay off. The group frame follows `on` alone.
void PanelRoutines::EnablePanControls(bool on)
{
    const MenuStrip& s = ctx_.Board.strip(ctx_.State.PictureStrip);
    auto& c = ctx_.Controls;
    c.enable(PanGroup, on);
    c.enable(PanLeft, on && s.SubImageCropPercentageX < 100);
    c.enable(PanRight, on && s.SubImageCropPercentageX < 100);
    c.enable(PanUp, on && s.SubImageCropPercentageY < 100);
    c.enable(PanDown, on && s.SubImageCropPercentageY < 100);
}

// This rule only ever disables. A crop above 99 on either axis turns all four pan arrows off, even
// when the other axis is cropped, and it never enables them.
void PanelRoutines::ApplyPanCropRule(StripRef strip)
{
    const MenuStrip& s = ctx_.Board.strip(strip);
    if (s.SubImageCropPercentageX > 99 || s.SubImageCropPercentageY > 99)
        EnablePanControls(false);
}

void PanelRoutines::EnableLineSpacingControls(bool on)
{
    for (int id : {LineSpacingLabel, LineSpacingUp, LineSpacingDown})
        ctx_.Controls.enable(id, on);
}

// Line spacing matters only for text with several lines. The controls are enabled only when the
// selected block's box holds a CRLF break, so "Soup\r\nSalad" enables them and "Soup" does not.
// With no block selected (outside 0..2) they are disabled.
void PanelRoutines::UpdateLineSpacingAvailability()
{
    const int block = ctx_.State.SelectedBlock;
    if (block < 0 || block > 2) {
        EnableLineSpacingControls(false);
        return;
    }
    EnableLineSpacingControls(ctx_.Controls.text(EditBoxOfBlock(block)).contains(QStringLiteral("\r\n")));
}

// The swatches are redrawn after every change to the palette's enabled state.
void PanelRoutines::EnablePaletteControl(bool on)
{
    ctx_.Controls.enable(Palette, on);
    preview_.DrawPaletteSwatches();
}

void PanelRoutines::EnableSizeMoveGroup()
{
    auto& c = ctx_.Controls;
    for (int id : {SizeMoveGroup, Micro, Macro})
        c.enable(id, true);
    c.check(Micro, true);
    c.check(Macro, false);
}

// The first matching mode wins. TEXT mode keeps the text captions, turns the arrows on and hides
// the horizontal size pair. PICTURE or BACKGROUND mode turns on the arrows and the horizontal pair
// and names what they act on. With no mode, the whole size-and-move area is disabled and the text
// captions are restored.
void PanelRoutines::UpdateMoveSizeCaptions()
{
    auto& c = ctx_.Controls;
    const EditorState& st = ctx_.State;
    auto arrows = [&](bool on) {
        for (int id : {MoveUp, MoveLeft, MoveRight, MoveDown, SizeUp, SizeDown})
            c.enable(id, on);
    };
    if (st.TextEditActive()) {
        c.setCaption(SizeGroup, kSizeTextCaption);
        c.setCaption(MoveGroup, kMoveTextCaption);
        arrows(true);
        // Text is sized by SizeUp and SizeDown only, so the horizontal pair is hidden.
        c.show(SizeLeft, false);
        c.show(SizeRight, false);
        return;
    }
    if (st.PictureEditActive() || st.BackgroundEditActive()) {
        arrows(true);
        // The captions name what the arrows act on: shown enabled with them.
        c.enable(SizeGroup, true);
        c.enable(MoveGroup, true);
        for (int id : {SizeLeft, SizeRight}) {
            c.show(id, true);
            c.enable(id, true);
        }
        c.setCaption(SizeGroup, st.PictureEditActive() ? kSizePictureCaption : kSizeBgndCaption);
        c.setCaption(MoveGroup, st.PictureEditActive() ? kMovePictureCaption : kMoveBgndCaption);
        return;
    }
    arrows(false);
    c.show(SizeLeft, false);
    c.show(SizeRight, false);
    for (int id : {SizeMoveGroup, Micro, Macro})
        c.enable(id, false);
    // Micro checked and Macro unchecked, so the pair shows the small-step default even while
    // disabled.
    c.check(Micro, true);
    c.check(Macro, false);
    c.setCaption(SizeGroup, kSizeTextCaption);
    c.setCaption(MoveGroup, kMoveTextCaption);
    c.enable(SizeGroup, false);
    c.enable(MoveGroup, false);
}

void PanelRoutines::ShowActiveMarker(int block)
{
    // The marker itself is derived after the input (mode_display.h); here the
    // outline follows the block the text controls now act on.
    if (ctx_.State.TextEditActive() && block != ctx_.State.SelectedBlock) {
        // The selection is stored before the redraw so the outline follows the new block, and line
        // spacing is then judged on that block's text. Refocusing the block that is already
        // selected does nothing.
        ctx_.State.SelectedBlock = block;
        preview_.RedrawChanged();
        UpdateLineSpacingAvailability();
    }
}

// Both values come from the working copy, not from the board strip.
void PanelRoutines::RefreshSpacingDisplays()
{
    ctx_.Controls.setCaption(TabSpacingValue, FormatValue(ctx_.State.WorkingStrip.PriceTabSpacingFactor));
    ctx_.Controls.setCaption(CalSpacingValue, FormatValue(ctx_.State.WorkingStrip.CaloriesSpacingFactor));
}

// In BACKGROUND mode only the palette highlight (from the background strip's colour) and the
// spacing captions are refreshed. Otherwise the active block drives the captions, treating an
// out-of-range block as 0.
void PanelRoutines::RefreshTextControls()
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    if (st.BackgroundEditActive()) {
        // The highlight follows the background colour the caption names.
        st.CurrentColorIndex = PaletteIndexOf(ctx_.Board.strip(st.BackgroundStrip).BackGroundColor);
        preview_.DrawPaletteSwatches();
        RefreshSpacingDisplays();
        return;
    }
    const int block = (st.ActiveBlock >= 0 && st.ActiveBlock <= 2) ? st.ActiveBlock : 0;
    TextBlock& b = st.WorkingStrip.block(TextBlockKind(block));
    c.setCaption(SizeValue, FormatValue(b.ScaleFactor));
    c.check(Bold, b.Bold);
    c.check(CenterInStrip, b.CenterInStrip);
    c.check(AlignLeftCheck, b.GroupAlignment == GroupAlignmentValue::AlignLeft);
    c.check(AlignCenterCheck, b.GroupAlignment == GroupAlignmentValue::AlignCenter);
    c.check(AlignRightCheck, b.GroupAlignment == GroupAlignmentValue::AlignRight);
    // For the prices block (2) the Italics check is left as it was.
    if (block != 2)
        c.check(Italics, b.Italics);
    st.CurrentColor = b.TextColor;
    // An empty block takes the panel's current font, so the text typed next uses it. A block with
    // text makes its own font the current one and shows it in the combo.
    if (b.Text.isEmpty()) {
        b.Font = st.CurrentFontName;
    } else {
        st.CurrentFontName = b.Font;
        c.setText(FontCombo, b.Font);
    }
    // The highlight follows the text colour that was just copied into CurrentColor.
    st.CurrentColorIndex = PaletteIndexOf(st.CurrentColor);
    preview_.DrawPaletteSwatches();
    RefreshSpacingDisplays();
}

// Copies the working copy into the board strip TextStrip names, but only in TEXT mode; in any
// other mode it returns at once.
void PanelRoutines::CommitWorkingStrip()
{
    EditorState& st = ctx_.State;
    if (!st.TextEditActive())
        return;
    CopyStrip(ctx_.Board.strip(st.TextStrip), st.WorkingStrip);
    // CommitInProgress is true only for the duration of this redraw and is false again once the
    // redraw returns.
    st.CommitInProgress = true;
    preview_.RedrawChanged();
    st.CommitInProgress = false;
}

// Ignores blocks outside 0..2. The block's font and style checks are loaded before ActiveBlock
// changes. ShowActiveMarker then moves the selection, and RefreshTextControls updates the rest of
// the panel from the same block.
void PanelRoutines::EditBoxFocused(int block)
{
    if (block < 0 || block > 2)
        return;
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    st.FocusedEditBox = EditBoxOfBlock(block);
    const TextBlock& b = st.WorkingStrip.block(TextBlockKind(block));
    c.setText(FontCombo, b.Font);
    st.CurrentFontName = b.Font;
    c.check(Italics, b.Italics);
    c.check(Bold, b.Bold);
    c.check(CenterInStrip, b.CenterInStrip);
    st.ActiveBlock = block;
    ShowActiveMarker(block);
    RefreshTextControls();
    // In BACKGROUND mode RefreshTextControls returns before it sets CurrentColor, so this line is
    // what gives the block's text colour then.
    st.CurrentColor = st.WorkingStrip.block(TextBlockKind(block)).TextColor;
}

void PanelRoutines::EditBoxUnfocused(int block)
{
    // The working copy never holds the selection marker; a prices text read
    // from the box while a cell was marked must not keep one either.
    if (block == 2)
        ctx_.State.WorkingStrip.Prices.Text.remove(QLatin1Char('~'));
}

// The focused control is read before the focus moves, so the box that had it is unfocused first.
// Giving focus again to the box that already has it skips the unfocus but still runs
// EditBoxFocused.
void PanelRoutines::GiveFocusTo(int id)
{
    const int before = ctx_.Controls.focusedControl();
    ctx_.Controls.setFocus(id);
    if (before != id && BlockOfEditBox(before) >= 0)
        EditBoxUnfocused(BlockOfEditBox(before));
    if (BlockOfEditBox(id) >= 0)
        EditBoxFocused(BlockOfEditBox(id));
}

void PanelRoutines::OnMicroClicked() { ctx_.Controls.check(Macro, !ctx_.Controls.isChecked(Micro)); }
void PanelRoutines::OnMacroClicked() { ctx_.Controls.check(Micro, !ctx_.Controls.isChecked(Macro)); }
void PanelRoutines::OnSelectedTextClicked()
{
    ctx_.Controls.check(AllText, !ctx_.Controls.isChecked(SelectedText));
}
void PanelRoutines::OnAllTextClicked() { ctx_.Controls.check(SelectedText, !ctx_.Controls.isChecked(AllText)); }

// With kTextColorCaption and an index outside the palette the caption reads "Text Color: Custom".
void PanelRoutines::setPaletteCaption(const QString& prefix, int index)
{
    ctx_.Controls.setCaption(Palette, prefix + ColorNameForIndex(index));
}

void PanelRoutines::ShowFrameControls(const QString& caption, const MenuStrip& strip)
{
    ctx_.Controls.setCaption(FrameLabel, caption);
    ctx_.Controls.setComboSelection(FrameCombo, strip.SubImageFrameIndex);
}

// An undo record is pushed before anything changes. The strip's three texts are then loaded, and
// the main box is focused through GiveFocusTo so the focus routines run. Picture controls and
// adjustment follow, and they also set pan by crop. Brightness is then taken away for GIF files,
// and the captions come last.
void PanelRoutines::EnterPictureMode(StripRef strip)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    // The mode is set first because the focus routines and UpdateMoveSizeCaptions read it.
    st.SetEditMode(ActiveEdit::Picture);
    PushUndo(ctx_, strip.Column, strip.Row, false);
    st.PictureStrip = strip;
    const MenuStrip& s = ctx_.Board.strip(strip);
    c.setText(MainItemEdit, s.MainItem.Text);
    c.setText(SubItemEdit, s.SubItems.Text);
    c.setText(PricesEdit, s.Prices.Text);
    GiveFocusTo(MainItemEdit);
    c.enable(LoadPicture, true);
    for (int id : {SizeLeft, SizeRight, SizeUp, SizeDown}) {
        c.show(id, true);
        c.enable(id, true);
    }
    c.enable(DeleteStrip, true);
    c.enable(DeletePicture, true);
    ShowFrameControls(kPictureFrameCaption, s);
    EnableSizeMoveGroup();
    c.show(SizeGroup, true);
    c.enable(SizeGroup, true);
    EnablePictureControls(true);
    c.enable(PhotoEditor, true);
    EnablePictureAdjustControls(true);
    // Uses the same test as BrightnessAdjustable: any name containing ".gif" keeps only the
    // brightness buttons off, while zoom and pan stay on.
    if (s.SubImageFileName.contains(QStringLiteral(".gif")))
        for (int id : {BrightnessGroup, BrightnessUp, BrightnessDown})
            c.enable(id, false);
    UpdateMoveSizeCaptions();
    EnableLineSpacingControls(false);
    preview_.RedrawChanged();
}

void PanelRoutines::EnterBackgroundMode(StripRef strip)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    // The mode is set before UpdateMoveSizeCaptions, which needs it to pick the background
    // captions.
    st.SetEditMode(ActiveEdit::Background);
    EnableSizeMoveGroup();
    PushUndo(ctx_, strip.Column, strip.Row, false);
    st.BackgroundStrip = strip;
    const MenuStrip& s = ctx_.Board.strip(strip);
    // The boxes show this strip's texts: typing now edits them, never the
    // texts of the strip selected before.
    c.setText(MainItemEdit, s.MainItem.Text);
    c.setText(SubItemEdit, s.SubItems.Text);
    c.setText(PricesEdit, s.Prices.Text);
    for (int id : {SizeLeft, SizeRight, SizeUp, SizeDown}) {
        c.show(id, true);
        c.enable(id, true);
    }
    for (int id : {DeleteStrip, FrameCombo, FrameLabel})
        c.enable(id, true);
    ShowFrameControls(kBgndFrameCaption, s);
    c.show(SizeGroup, true);
    // The numeric size caption is hidden while a background is edited.
    c.show(SizeValue, false);
    // The palette highlight and caption show the strip's background colour, not a text colour.
    st.CurrentColorIndex = PaletteIndexOf(s.BackGroundColor);
    EnablePaletteControl(true);
    c.enable(LoadPicture, true);
    setPaletteCaption(kBgndColorCaption, st.CurrentColorIndex);
    UpdateMoveSizeCaptions();
    EnableLineSpacingControls(false);
    for (int id : {CenterInStrip, EditBackground, TextToMoveGroup, AllText, SelectedText})
        c.enable(id, false);
    preview_.RedrawChanged();
}

void PanelRoutines::EnterTextModeByTyping(int block)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    // The mode that is on picks the strip. When PICTURE mode is not on, BackgroundStrip is used.
    st.TextStrip = st.PictureEditActive() ? st.PictureStrip : st.BackgroundStrip;
    PushUndo(ctx_, st.TextStrip.Column, st.TextStrip.Row, false);
    st.ActiveBlock = block;
    st.ActiveBlockAtEntry = block;
    // ActiveBlock, ActiveBlockAtEntry and SelectedBlock all start at the block typed into.
    st.SelectedBlock = block;
    // DeleteStrip and DeletePicture are disabled with the others and then enabled again, so both
    // end enabled.
    for (int id : {LoadPicture, PhotoEditor, DeleteStrip, DeletePicture, DropShadowColor})
        c.enable(id, false);
    c.enable(DeleteStrip, true);
    c.enable(DeletePicture, true);
    for (int id : {AllText, SelectedText, TextToMoveGroup})
        c.enable(id, false);
    // This still runs under the old PICTURE or BACKGROUND mode, so it shows picture or background
    // captions and the horizontal size pair. The text captions set next, and the hiding of
    // SizeLeft and SizeRight at the end, put the text state back.
    UpdateMoveSizeCaptions();
    EnablePictureAdjustControls(false);
    c.setCaption(SizeGroup, kSizeTextCaption);
    c.setCaption(MoveGroup, kMoveTextCaption);
    EnablePictureControls(false);
    EnableLineSpacingControls(false);
    EnableTextControls(true);
    UpdateLineSpacingAvailability();
    RefreshSpacingDisplays();
    // The mode switches to TEXT before RefreshTextControls, so that routine takes its text branch
    // instead of the background one.
    st.SetEditMode(ActiveEdit::Text);
    RefreshTextControls();
    c.show(SizeLeft, false);
    c.show(SizeRight, false);
    preview_.RedrawChanged();
}

void PanelRoutines::ApplyTextEntryByClickPanel(StripRef strip)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    c.enable(DropShadowColor, true);
    // TEXT mode is set before the refreshes below, so RefreshTextControls reads the working copy's
    // block.
    st.SetEditMode(ActiveEdit::Text);
    preview_.DrawPaletteSwatches();
    // An active block outside 0..2 falls back to the main item for the caption colour.
    const int block = (st.ActiveBlock >= 0 && st.ActiveBlock <= 2) ? st.ActiveBlock : 0;
    st.CurrentColorIndex = PaletteIndexOf(st.WorkingStrip.block(TextBlockKind(block)).TextColor);
    setPaletteCaption(kTextColorCaption, st.CurrentColorIndex);
    st.TextStrip = strip;
    EnableTextControls(true);
    // The frame list loses its selection and is disabled, and its label goes back to the picture
    // caption, because a text strip has no frame choice here.
    c.setComboSelection(FrameCombo, -1);
    RefreshTextControls();
    UpdateLineSpacingAvailability();
    RefreshSpacingDisplays();
    c.enable(LoadPicture, true);
    c.enable(FrameCombo, false);
    c.enable(FrameLabel, false);
    c.setCaption(FrameLabel, kPictureFrameCaption);
    c.setComboSelection(FrameCombo, -1);
    preview_.RedrawChanged();
}

} // namespace sw
