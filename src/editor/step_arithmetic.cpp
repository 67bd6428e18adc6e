#include "editor/step_arithmetic.h"

#include <algorithm>
#include <array>

namespace sw {

namespace {

// One row of the step table. `small` applies with Shift; where Shift has no
// effect it equals `base`. Alt (or Macro) wins over Shift except where
// `shiftWins` says otherwise (Size R keeps its fine step).
struct StepRow {
    StepKind kind;
    StepTarget target;
    double base;
    double large;
    double small;
    bool shiftWins;
};

constexpr std::array<StepRow, 8> kStepTable{{
    {StepKind::MoveHorizontal, StepTarget::Text, 0.01, 0.1, 0.001, false},
    {StepKind::MoveVertical, StepTarget::Text, 0.1, 1.0, 0.1, false},
    {StepKind::SizeVertical, StepTarget::Text, 0.1, 1.0, 0.1, false},
    {StepKind::MoveHorizontal, StepTarget::Box, 0.01, 0.1, 0.001, false},
    {StepKind::MoveVertical, StepTarget::Box, 0.1, 1.0, 0.01, false},
    {StepKind::SizeVertical, StepTarget::Box, 0.1, 1.0, 0.01, false},
    {StepKind::SizeLeft, StepTarget::Box, 0.01, 0.1, 0.001, false},
    {StepKind::SizeRight, StepTarget::Box, 0.01, 0.1, 0.001, true},
}};

// A group moves by whole rows; Micro (not Alt or Shift) picks the fine step.
struct GroupRow {
    StepKind kind;
    double base;
    double micro;
};
constexpr std::array<GroupRow, 2> kGroupStepTable{{
    {StepKind::MoveHorizontal, 0.01, 0.001},
    {StepKind::MoveVertical, 1.0, 0.1},
}};

double RoomBefore(StepDirection d, const FloatRect& moving, const FloatRect& board)
{
    switch (d) {
    case StepDirection::Left:
        return double(moving.X) - double(board.X);
    case StepDirection::Right:
        return double(board.right()) - double(moving.right());
    case StepDirection::Up:
        return double(moving.Y) - double(board.Y);
    case StepDirection::Down:
        return double(board.bottom()) - double(moving.bottom());
    }
    return 0.0;
}

double Sign(StepDirection d) { return d == StepDirection::Left || d == StepDirection::Up ? -1.0 : 1.0; }

StepOutcome OutcomeOf(const ClampedStep& c) { return c.Shortened ? StepOutcome::Limited : StepOutcome::Stepped; }

// A size grown towards the board's edge: the step is cut to the room, and a
// box already past the edge is brought back to it; never below zero.
StepOutcome GrowTowardsEdge(double& factor, double step, double extent, double room)
{
    const double p = extent * step;
    bool limited = false;
    if (room <= p) {
        step = p > 0.0 ? step * room / p : 0.0;
        limited = true;
    }
    const double grown = std::max(0.0, factor + step);
    if (grown == factor)
        return StepOutcome::Unchanged;
    factor = grown;
    return limited ? StepOutcome::Limited : StepOutcome::Stepped;
}

StepOutcome Shrink(double& factor, double step)
{
    if (factor <= 0.0)
        return StepOutcome::Unchanged;
    const double shrunk = factor - step;
    if (shrunk <= 0.0) {
        factor = 0.0;
        return StepOutcome::Limited;
    }
    factor = shrunk;
    return StepOutcome::Stepped;
}

} // namespace

double StepLength(StepKind kind, StepTarget target, const StepModifiers& m)
{
    if (target == StepTarget::Group) {
        for (const GroupRow& row : kGroupStepTable)
            if (row.kind == kind)
                return m.Micro ? row.micro : row.base;
        return 0.0;
    }
    for (const StepRow& row : kStepTable) {
        if (row.kind != kind || row.target != target)
            continue;
        const bool large = m.Alt || m.Macro;
        if (m.Shift && (row.shiftWins || !large))
            return row.small;
        return large ? row.large : row.base;
    }
    return 0.0;
}

std::optional<ClampedStep> ClampStep(double step, double stripExtent, double room)
{
    if (room <= 0.0)
        return std::nullopt;
    const double p = stripExtent * step;
    if (room <= p)
        return ClampedStep{step * room / p, true};
    return ClampedStep{step, false};
}

BoxStepFrame BoxFrameOf(const BoardGeometry& g, const MenuStrip& strip, StripRef ref)
{
    BoxStepFrame f;
    f.Board = g.PreviewImageRect;
    f.Strip = g.StripRect(ref);
    f.Box = g.PictureHitRect(ref);
    if (f.Box.isEmpty())
        f.Box = PictureBoxWindow(strip, f.Strip);
    if (StripHasText(strip))
        f.Texts = TextGroupRect(g, ref);
    return f;
}

StepOutcome StepMoveBox(MenuStrip& strip, StepDirection d, double step, const BoxStepFrame& f)
{
    // The texts ride on the box, so both together must stay on the board.
    const FloatRect content = f.Box.united(f.Texts);
    const bool horizontal = IsHorizontal(d);
    const auto clamped = ClampStep(step, horizontal ? f.Strip.Width : f.Strip.Height, RoomBefore(d, content, f.Board));
    if (!clamped)
        return StepOutcome::Unchanged;
    (horizontal ? strip.XOffsetFactor : strip.YOffsetFactor) += Sign(d) * clamped->Step;
    return OutcomeOf(*clamped);
}

StepOutcome StepSizeBox(MenuStrip& strip, bool up, double step, const BoxStepFrame& f)
{
    if (!up)
        return Shrink(strip.YSizeFactor, step);
    return GrowTowardsEdge(strip.YSizeFactor, step, f.Strip.Height, RoomBefore(StepDirection::Down, f.Box, f.Board));
}

StepOutcome StepWidthBox(MenuStrip& strip, bool right, double step, const BoxStepFrame& f)
{
    if (!right)
        return Shrink(strip.XSizeFactor, step);
    return GrowTowardsEdge(strip.XSizeFactor, step, f.Strip.Width, RoomBefore(StepDirection::Right, f.Box, f.Board));
}

StepOutcome StepMoveText(MenuStrip& strip, TextBlockKind active, StepDirection d, double step,
                         const TextStepFrame& f, bool allText, bool textMode)
{
    const bool horizontal = IsHorizontal(d);
    ClampedStep s{step, false};
    // A block that was not drawn has no rectangle to measure: it moves freely.
    if (f.Reference.Height > 0.0f) {
        const auto clamped =
            ClampStep(step, horizontal ? f.Strip.Width : f.Strip.Height, RoomBefore(d, f.Reference, f.Board));
        if (!clamped)
            return StepOutcome::Unchanged;
        s = *clamped;
    }
    const double delta = Sign(d) * s.Step;
    if (!allText) {
        TextBlock& b = strip.block(active);
        (horizontal ? b.Xref : b.Yref) += delta;
    } else if (horizontal) {
        for (TextBlockKind k : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
            strip.block(k).Xref += delta;
    } else if (textMode) {
        for (TextBlockKind k : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
            strip.block(k).Yref += delta;
    } else {
        strip.YOffsetFactor += delta;
    }
    return OutcomeOf(s);
}

StepOutcome StepSizeText(TextBlock& block, bool up, double step)
{
    double& v = block.ScaleFactor;
    if (up) {
        if (v >= kMaxScaleFactor)
            return StepOutcome::Unchanged;
        v += step;
        if (v > kMaxScaleFactor) {
            v = kMaxScaleFactor;
            return StepOutcome::Limited;
        }
        return StepOutcome::Stepped;
    }
    if (v <= kMinScaleFactor)
        return StepOutcome::Unchanged;
    v -= step;
    if (v < kMinScaleFactor) {
        v = kMinScaleFactor;
        return StepOutcome::Limited;
    }
    return StepOutcome::Stepped;
}

bool ReleaseCenteredBlock(TextBlock& block, TextBlockKind kind, const FloatRect& blockRect, const FloatRect& box,
                          const FloatRect& cell)
{
    if (!block.CenterInStrip)
        return false;
    block.CenterInStrip = false;
    if (cell.Width <= 0.0f)
        return true;
    if (!(blockRect.Width > 0.0f)) {
        // Never drawn: it was centred in its box, so its anchor sits there.
        block.Xref = double(box.Width) / double(cell.Width) / 2.0;
        return true;
    }
    // Xref is the anchor of the block's alignment, measured in strip widths
    // from the box's left edge; the drawn rectangle tells where that anchor is.
    double anchor = blockRect.X;
    if (kind != TextBlockKind::Prices) {
        if (block.GroupAlignment == AlignCenter)
            anchor = double(blockRect.X) + double(blockRect.Width) / 2.0;
        else if (block.GroupAlignment == AlignRight)
            anchor = blockRect.right();
    }
    block.Xref = (anchor - double(box.X)) / double(cell.Width);
    return true;
}

} // namespace sw
