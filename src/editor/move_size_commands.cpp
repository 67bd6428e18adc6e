// The "Size and Move" arrows: one step of the selected text block in TEXT
// mode, of the picture or colour box in PICTURE and BACKGROUND mode. The step
// itself is step_arithmetic's; here it is applied, committed and redrawn.
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/status_texts.h"
#include "editor/step_arithmetic.h"
#include "editor/strip_fit.h"
#include "editor/text_commands.h"

#include <algorithm>

namespace sw {

using namespace ctl;

namespace {

StepModifiers ModifiersOf(const EditorContext& ctx, const CommandEvent& event)
{
    return StepModifiers{event.Keys.AltOrControl(), event.Keys.Shift, ctx.Controls.isChecked(Macro),
                         ctx.Controls.isChecked(Micro)};
}

TextBlockKind ActiveKind(const EditorState& st) { return TextBlockKind(std::clamp(st.ActiveBlock, 0, 2)); }

// A step that was cut short or could not go at all says where it stopped.
void ReportStop(EditorContext& ctx, StepOutcome outcome, const QString& where)
{
    if (outcome != StepOutcome::Stepped)
        ctx.Controls.showStatus(where);
}

// Fitting changed the grid strip's box and texts; the working copy follows, or
// the next commit would undo the fit. Only the geometry is taken: the grid's
// prices may carry the selection marker, which the working copy never holds.
void TakeFitIntoWorkingStrip(EditorState& st, const MenuStrip& grid)
{
    MenuStrip& w = st.WorkingStrip;
    w.XOffsetFactor = grid.XOffsetFactor;
    w.YOffsetFactor = grid.YOffsetFactor;
    w.XSizeFactor = grid.XSizeFactor;
    w.YSizeFactor = grid.YSizeFactor;
    for (TextBlockKind k : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices}) {
        w.block(k).Xref = grid.block(k).Xref;
        w.block(k).Yref = grid.block(k).Yref;
    }
}

enum class FitOrder { HorizontalFirst, VerticalFirst, VerticalOnly };

void FitAfterTextStep(EditorServices& e, FitOrder order)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!IsFittingStrip(ctx.Board.strip(st.TextStrip)))
        return;
    // A lone price moved a whole column over is carried into that cell: the
    // cells it fills are recorded with this step, and the edit follows it, so
    // the item never stands in two cells.
    const StripRef at = FitStripToTextRecorded(ctx, st.TextStrip, true, order != FitOrder::VerticalOnly,
                                               order == FitOrder::HorizontalFirst);
    st.TextStrip = at;
    TakeFitIntoWorkingStrip(st, ctx.Board.strip(at));
    e.Preview.RedrawChanged();
}

void FinishTextStep(EditorServices& e)
{
    e.Ctx.Controls.setFocus(e.Ctx.State.FocusedEditBox);
    e.Panel.RefreshTextControls();
}

StepOutcome TextStepMove(EditorServices& e, StepDirection d, const StepModifiers& m)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    BoardGeometry& g = ctx.Geometry;
    const StripRef ref = st.TextStrip;
    const TextBlockKind active = ActiveKind(st);
    const bool horizontal = IsHorizontal(d);
    bool released = false;
    if (horizontal) {
        // A centred block is placed by its strip; moving it sideways first
        // makes it a positioned block, where it is drawn now.
        TextBlock& w = st.WorkingStrip.block(active);
        w.CenterInStrip = w.CenterInStrip || ctx.Board.strip(ref).block(active).CenterInStrip;
        // The box the texts are laid out in (the hit rectangle is a pixel larger).
        const FloatRect box = PictureBoxWindow(st.WorkingStrip, g.StripRect(ref));
        released = ReleaseCenteredBlock(w, active, g.TextBlockRect(ref, active), box, g.StripRect(ref));
        if (released) {
            TextBlock& grid = ctx.Board.strip(ref).block(active);
            grid.CenterInStrip = false;
            grid.Xref = w.Xref;
        }
    }
    const bool allText = ctx.Controls.isChecked(AllText);
    TextStepFrame frame{g.PreviewImageRect, g.StripRect(ref), {}};
    if (allText) {
        // The texts with text and the box: an empty block is laid out but shows nothing.
        const BoxStepFrame content = BoxFrameOf(g, ctx.Board.strip(ref), ref);
        frame.Reference = content.Box.united(content.Texts);
    }
    else if (st.SelectedBlock >= 0 && st.SelectedBlock <= 2)
        frame.Reference = g.TextBlockRect(ref, TextBlockKind(st.SelectedBlock));
    const double step = StepLength(horizontal ? StepKind::MoveHorizontal : StepKind::MoveVertical, StepTarget::Text, m);
    const StepOutcome outcome = StepMoveText(st.WorkingStrip, active, d, step, frame, allText, st.TextEditActive());
    if (!Changed(outcome) && !released)
        return outcome;
    e.Panel.CommitWorkingStrip();
    FitAfterTextStep(e, horizontal ? FitOrder::HorizontalFirst : FitOrder::VerticalFirst);
    FinishTextStep(e);
    return outcome;
}

StepOutcome TextStepSize(EditorServices& e, bool up, const StepModifiers& m)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    WaitCursor wait(ctx.Ask);
    TextBlock& block = st.WorkingStrip.block(ActiveKind(st));
    const StepOutcome outcome = StepSizeText(block, up, StepLength(StepKind::SizeVertical, StepTarget::Text, m));
    ctx.Controls.setCaption(SizeValue, QString::asprintf("%0.1f", block.ScaleFactor));
    if (!Changed(outcome))
        return outcome;
    // A step cut to the limit is committed like any other, so the board and
    // the size shown always agree.
    e.Panel.CommitWorkingStrip();
    FitAfterTextStep(e, FitOrder::VerticalOnly);
    FinishTextStep(e);
    return outcome;
}

// The strip of the open PICTURE or BACKGROUND mode.
StripRef BoxStrip(const EditorState& st)
{
    return st.PictureEditActive() ? st.PictureStrip : st.BackgroundStrip;
}

void FinishBoxStep(EditorServices& e)
{
    // The redraw recomputes the grid, clears the area and draws the outline again.
    e.Preview.RedrawChanged(true);
    e.Ctx.Controls.setFocus(e.Ctx.State.FocusedEditBox);
}

template <typename Step>
StepOutcome BoxStep(EditorServices& e, Step&& step)
{
    EditorContext& ctx = e.Ctx;
    const StripRef ref = BoxStrip(ctx.State);
    MenuStrip& strip = ctx.Board.strip(ref);
    const BoxStepFrame frame = BoxFrameOf(ctx.Geometry, strip, ref);
    const StepOutcome outcome = step(strip, frame);
    if (Changed(outcome))
        FinishBoxStep(e);
    return outcome;
}

bool BoxMode(const EditorState& st) { return st.PictureEditActive() || st.BackgroundEditActive(); }

void Move(EditorServices& e, const CommandEvent& event, StepDirection d)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    // The group move belongs to the group commands, which arm the arrows for it.
    if (st.MoveGroupArmed)
        return;
    const StepModifiers m = ModifiersOf(ctx, event);
    if (BoxMode(st)) {
        const StepKind kind = IsHorizontal(d) ? StepKind::MoveHorizontal : StepKind::MoveVertical;
        const double s = StepLength(kind, StepTarget::Box, m);
        ReportStop(ctx, BoxStep(e, [&](MenuStrip& strip, const BoxStepFrame& f) { return StepMoveBox(strip, d, s, f); }),
                   kStatusBoardEdge);
    } else if (st.TextEditActive()) {
        ReportStop(ctx, TextStepMove(e, d, m), kStatusBoardEdge);
    }
    // Clicks that piled up on the arrow during a slow redraw are not steps.
    ctx.Controls.discardQueuedClicks();
}

void Size(EditorServices& e, const CommandEvent& event, bool up)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    const StepModifiers m = ModifiersOf(ctx, event);
    if (BoxMode(st)) {
        const double s = StepLength(StepKind::SizeVertical, StepTarget::Box, m);
        ReportStop(ctx, BoxStep(e, [&](MenuStrip& strip, const BoxStepFrame& f) { return StepSizeBox(strip, up, s, f); }),
                   up ? kStatusBoardEdge : kStatusSizeZero);
    } else if (st.TextEditActive()) {
        ReportStop(ctx, TextStepSize(e, up, m), up ? kStatusLargestText : kStatusSmallestText);
    }
    ctx.Controls.discardQueuedClicks();
}

void Width(EditorServices& e, const CommandEvent& event, bool right)
{
    EditorContext& ctx = e.Ctx;
    if (BoxMode(ctx.State)) {
        const double s = StepLength(right ? StepKind::SizeRight : StepKind::SizeLeft, StepTarget::Box,
                                    ModifiersOf(ctx, event));
        ReportStop(ctx,
                   BoxStep(e, [&](MenuStrip& strip, const BoxStepFrame& f) { return StepWidthBox(strip, right, s, f); }),
                   right ? kStatusBoardEdge : kStatusSizeZero);
    }
    ctx.Controls.discardQueuedClicks();
}

} // namespace

std::span<const CommandRoute> MoveSizeCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {MoveLeft, [](EditorServices& e, const CommandEvent& ev) { Move(e, ev, StepDirection::Left); }},
        {MoveRight, [](EditorServices& e, const CommandEvent& ev) { Move(e, ev, StepDirection::Right); }},
        {MoveUp, [](EditorServices& e, const CommandEvent& ev) { Move(e, ev, StepDirection::Up); }},
        {MoveDown, [](EditorServices& e, const CommandEvent& ev) { Move(e, ev, StepDirection::Down); }},
        {SizeUp, [](EditorServices& e, const CommandEvent& ev) { Size(e, ev, true); }},
        {SizeDown, [](EditorServices& e, const CommandEvent& ev) { Size(e, ev, false); }},
        {SizeLeft, [](EditorServices& e, const CommandEvent& ev) { Width(e, ev, false); }},
        {SizeRight, [](EditorServices& e, const CommandEvent& ev) { Width(e, ev, true); }},
    };
    return routes;
}

} // namespace sw
