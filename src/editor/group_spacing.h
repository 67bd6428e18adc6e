#pragma once
// "Vertically Space Evenly": the first and the last member clicked stay; the
// members between them are placed, in click order, with equal gaps between
// the text groups. Pure arithmetic over the members' rectangles.
#include "render/geometry.h"

#include <vector>

namespace sw {

struct SpacingMember {
    FloatRect Text;     // the member's text group as drawn now (window pixels)
    float StripHeight;  // height of its cell, the unit of its YOffsetFactor
};

// The change of each member's YOffsetFactor, in click order (0 for the first
// and the last). Fewer than two members: an empty list, nothing moves. The
// arithmetic is single precision, as the layouts were tuned with it.
std::vector<double> EvenSpacingOffsets(const std::vector<SpacingMember>& members);

} // namespace sw
