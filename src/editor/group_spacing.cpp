#include "editor/group_spacing.h"

namespace sw {

FloatRect MemberTextRect(const BoardGeometry& g, const GroupMember& member)
{
    const FloatRect now = TextGroupRect(g, StripRef{member.Column, member.Row});
    return now.isEmpty() ? member.ClickedRect : now;
}

std::vector<double> EvenSpacingOffsets(const std::vector<SpacingMember>& members)
{
    const std::size_t n = members.size();
    if (n < 2)
        return {};
    std::vector<double> offsets(n, 0.0);
    const float top = members.front().Text.Y;
    const float bottom = members.back().Text.bottom();
    float heights = 0.0f;
    for (const SpacingMember& m : members)
        heights += m.Text.Height;
    const float gap = (bottom - top - heights) / float(n - 1);
    float y = members.front().Text.bottom();
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const SpacingMember& m = members[k];
        const float target = y + gap;
        if (m.StripHeight > 0.0f)
            offsets[k] = double((target - m.Text.Y) / m.StripHeight);
        y = target + m.Text.Height;
    }
    return offsets;
}

std::optional<double> GroupMoveStep(StepDirection direction, double step, const FloatRect& extent,
                                    const FloatRect& board, const FloatRect& strip)
{
    if (extent.isEmpty() || board.isEmpty())
        return std::nullopt;
    double room = 0.0;
    double unit = double(strip.Width);
    switch (direction) {
    case StepDirection::Left:
        room = double(extent.X) - double(board.X);
        break;
    case StepDirection::Right:
        room = double(board.right()) - double(extent.right());
        break;
    case StepDirection::Up:
        room = double(extent.Y) - double(board.Y);
        unit = double(strip.Height);
        break;
    case StepDirection::Down:
        room = double(board.bottom()) - double(extent.bottom());
        unit = double(strip.Height);
        break;
    }
    if (!(unit > 0.0))
        return std::nullopt;
    const std::optional<ClampedStep> clamped = ClampStep(step, unit, room);
    if (!clamped)
        return std::nullopt;
    const bool back = direction == StepDirection::Left || direction == StepDirection::Up;
    return back ? -clamped->Step : clamped->Step;
}

} // namespace sw
