/*
 * Computes the YOffsetFactor changes that give equal gaps between consecutive text rectangles,
 * with the first and last member staying put.
 */
#include "editor/group_spacing.h"

namespace sw {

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
    // Texts at 0–10, 50–70 and 90–100 with strip height 100: gap = (100-0-40)/2 = 30, the middle
    // target is 40, offset (40-50)/100 = -0.1.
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

} // namespace sw
