/*
 * Closes and opens the editor's modes on the shared EditorState, board, geometry and controls.
 * PanelRoutines handles the panel side and PreviewPainter the redraws. CloseCurrentMode dispatches
 * on the open mode: each close clears the edit modes, disables the strip commands and redraws.
 * Entering TEXT mode by a click copies the strip into WorkingStrip and pushes an undo record. For
 * the prices block it probes the click and puts the selection marker into the board's prices text,
 * which TidyAsClosed removes when the mode closes.
 */
#include "editor/mode_routines.h"

#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/price_cell_pick.h"
#include "editor/strip_fit.h"
#include "editor/undo_ops.h"
#include "layout_io/scramble.h"
#include "render/markup.h"

#include <algorithm>

namespace sw {

using namespace ctl;

namespace {

// The order matches the block numbers 0–2 used by TextBlockKind(block).
constexpr TextBlockKind kKinds[] = {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices};

} // namespace

void TidyAsClosed(MenuStrip& strip)
{
    // Markers are removed from the prices only. A block is emptied only when its text is exactly
    // one space; other whitespace stays.
    strip.Prices.Text.remove(SelectionMarker);
    for (TextBlockKind k : kKinds)
        if (strip.block(k).Text == QStringLiteral(" "))
            strip.block(k).Text.clear();
}

ClosedMode ModeRoutines::CloseCurrentMode()
{
    EditorState& st = ctx_.State;
    switch (st.Edit) {
    case ActiveEdit::Text:
        // The result comes from CloseTextMode, because the content may have moved to another cell.
        return ClosedMode{ActiveEdit::Text, CloseTextMode()};
    case ActiveEdit::Picture: {
        // The strip is read before closing, so the result names the strip the mode worked on.
        const StripRef s = st.PictureStrip;
        ClosePictureMode();
        return ClosedMode{ActiveEdit::Picture, s};
    }
    case ActiveEdit::Background: {
        const StripRef s = st.BackgroundStrip;
        CloseBackgroundMode();
        return ClosedMode{ActiveEdit::Background, s};
    }
    case ActiveEdit::None:
        break;
    }
    // With no mode open, the result is None with strip {-1, -1}.
    return {};
}

StripRef ModeRoutines::CloseTextMode()
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    StripRef at = st.TextStrip;
    if (ctx_.Board.isInUsedRange(at)) {
        const StripRef from = at;
        // RelocateOverflowingStrip gives back `from` when the strip stays where it is.
        at = RelocateOverflowingStrip(ctx_.Board, ctx_.Geometry, from);
        if (!(at == from)) {
            // The destination was a free cell: its record restores it empty,
            // in the same step as the strip's own entry record.
            MenuStrip empty;
            ResetStrip(empty);
            PushUndoStrip(ctx_, at, empty, true);
        }
    }
    st.ClearEditModes();
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText})
        c.enable(id, false);
    // WorkingStrip is reset here, so the three boxes set below are filled from the reset strip and
    // not from the strip just edited.
    ResetStrip(st.WorkingStrip);
    if (ctx_.Board.isInUsedRange(at)) {
        MenuStrip& s = ctx_.Board.strip(at);
        // A block emptied while it was edited is drawn no more.
        for (TextBlockKind k : kKinds)
            if (s.block(k).Text == QStringLiteral(" "))
                ctx_.Geometry.TextBlockRect(at, k) = FloatRect{};
        // This must follow the rect loop, which looks for the " " that TidyAsClosed clears.
        TidyAsClosed(s);
    }
    // The redraw comes after tidying, so the board is shown without the marker.
    preview_.RedrawChanged();
    c.setText(MainItemEdit, st.WorkingStrip.MainItem.Text);
    c.setText(SubItemEdit, st.WorkingStrip.SubItems.Text);
    c.setText(PricesEdit, st.WorkingStrip.Prices.Text);
    panel_.EnableTextControls(false);
    panel_.EnableLineSpacingControls(false);
    c.enable(DropShadowColor, false);
    c.check(DropShadowColor, false);
    panel_.UpdateMoveSizeCaptions();
    // TextStrip keeps the cell holding the content after the close, matching the returned value.
    st.TextStrip = at;
    return at;
}

void ModeRoutines::ClosePictureMode()
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    // Closing compares the strip with its entry state before the controls are switched off.
    DropUndoIfUnchanged(ctx_, st.PictureStrip);
    for (int id : {LoadPicture, PhotoEditor})
        c.enable(id, false);
    panel_.EnablePictureAdjustControls(false);
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        c.enable(id, false);
    panel_.EnablePictureControls(false);
    st.ClearEditModes();
    preview_.RedrawChanged();
    panel_.UpdateMoveSizeCaptions();
    panel_.EnableLineSpacingControls(false);
    c.enable(DropShadowColor, false);
}

void ModeRoutines::CloseBackgroundMode()
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    DropUndoIfUnchanged(ctx_, st.BackgroundStrip);
    for (int id : {LoadPicture, PhotoEditor, DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        c.enable(id, false);
    // The frame list belongs to the closed box.
    for (int id : {FrameCombo, FrameLabel})
        c.enable(id, false);
    st.ClearEditModes();
    preview_.RedrawChanged();
    panel_.UpdateMoveSizeCaptions();
    panel_.EnableLineSpacingControls(false);
    c.enable(DropShadowColor, false);
    panel_.EnablePaletteControl(false);
}

void ModeRoutines::EnterGroupMode()
{
    // Closing first keeps group mode from ever sharing the screen with an edit mode, which
    // DerivedEditMode would rank above GROUP.
    CloseCurrentMode();
    ctx_.State.GroupModeActive = true;
}

void ModeRoutines::LeaveGroupMode()
{
    EditorState& st = ctx_.State;
    st.GroupModeActive = false;
    st.GroupMembers.clear();
    for (int id : {SpaceEvenly, MoveGroupButton, DeleteGroup})
        ctx_.Controls.enable(id, false);
    preview_.RedrawChanged();
}

void ModeRoutines::Escape()
{
    // With no edit mode open, Escape does nothing; group mode is left as it is.
    if (ctx_.State.AnyEditMode())
        CloseCurrentMode();
}

void ModeRoutines::EnterPictureMode(StripRef strip)
{
    panel_.EnterPictureMode(strip);
    // The pan and crop rule runs after entry, on the strip the panel has just taken up.
    panel_.ApplyPanCropRule(strip);
}

void ModeRoutines::EnterBackgroundMode(StripRef strip) { panel_.EnterBackgroundMode(strip); }

ProbeResult ModeRoutines::ProbeClick(StripRef strip, QPointF click)
{
    ClickProbe& probe = ctx_.Preview.Probe;
    // The window point is converted to board coordinates before arming. ProbeStrip draws this
    // strip with the probe armed, and the hit fields are copied out before Disarm.
    probe.Arm(strip, ctx_.Geometry.windowToBoard(click.x(), click.y()));
    preview_.ProbeStrip(strip);
    const ProbeResult result{probe.RightPartHit, probe.LeftPartHit, probe.HitLine, probe.HitColumn};
    probe.Disarm();
    return result;
}

void ModeRoutines::EnterTextModeByClick(StripRef strip, int block, QPointF click)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    c.check(AllText, false);
    c.check(SelectedText, true);
    // For the prices block, old markers are cleared board-wide before the copy, so neither
    // WorkingStrip nor the undo record holds one.
    if (block == 2)
        RemoveSelectionMarkers(ctx_.Board);
    const MenuStrip& s = ctx_.Board.strip(strip);
    CopyStrip(st.WorkingStrip, s);
    PushUndo(ctx_, strip.Column, strip.Row, false);
    st.ActiveBlockAtEntry = block;
    st.SelectedBlock = block;
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        c.enable(id, true);
    panel_.EnablePictureControls(false);
    c.setText(MainItemEdit, s.MainItem.Text);
    c.setText(SubItemEdit, s.SubItems.Text);
    c.setText(PricesEdit, s.Prices.Text);
    st.TextStrip = strip;
    // This assumes `block` is 0–2, the order of TextBlockKind.
    const TextBlock& b = s.block(TextBlockKind(block));
    st.CurrentFontName = b.Font;
    st.CurrentColor = b.TextColor;
    if (block == 2) {
        SelectPriceCell(strip, click);
    } else {
        const int box = EditBoxOfBlock(block);
        // Placeholder text is not offered for editing: the box starts empty.
        if (IsPlaceholderText(b.Text))
            c.setText(box, QString());
        panel_.GiveFocusTo(box);
    }
    panel_.ApplyTextEntryByClickPanel(strip);
}

void ModeRoutines::SelectPriceCell(StripRef strip, QPointF click)
{
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    const QString prices = ctx_.Board.strip(strip).Prices.Text;
    if (IsPlaceholderText(prices))
        c.setText(PricesEdit, QString());
    // The probe measures the strip as it is drawn now, without its old
    // markers; the panel's redraw that ends the entry shows the new one.
    const ProbeResult probe = ProbeClick(strip, click);
    // Whatever part was hit, the prices block is the one outlined: the panel
    // and the focus follow it.
    st.ActiveBlock = 2;
    // A miss or placeholder prices leaves the cell unselected, though block 2 stays active.
    if (probe.hit() && !IsPlaceholderText(prices)) {
        if (const auto cell = PriceCellSpan(prices, probe.Line, probe.Column)) {
            const TextSpan sel = PriceCellSelection(prices, *cell, probe.RightPartHit);
            c.setSelection(PricesEdit, sel.Start, sel.end());
            st.PriceSelectionStart = sel.Start;
            QString& text = ctx_.Board.strip(strip).Prices.Text;
            // The marker goes at the selection start, clamped to the text. For example, a Start of
            // 12 on a 10-character text puts it at the end.
            text.insert(std::clamp(sel.Start, 0, int(text.size())), SelectionMarker);
        }
    }
    panel_.GiveFocusTo(PricesEdit);
}

} // namespace sw
