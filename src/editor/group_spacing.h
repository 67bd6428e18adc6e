#pragma once
// "Vertically Space Evenly": the first and the last member clicked stay; the
// members between them are placed, in click order, with equal gaps between
// the text groups. Pure arithmetic over the members' rectangles.
#include "editor/editor_state.h"
#include "editor/step_arithmetic.h"
#include "render/geometry.h"

#include <optional>
#include <vector>

namespace sw {

// A member's text group as drawn by the last redraw; the one recorded when it
// was clicked while nothing is drawn (the rectangles were just cleared).
FloatRect MemberTextRect(const BoardGeometry& g, const GroupMember& member);

struct SpacingMember {
    FloatRect Text;     // the member's text group as drawn now (window pixels)
    float StripHeight;  // height of its cell, the unit of its YOffsetFactor
};

// The change of each member's YOffsetFactor, in click order (0 for the first
// and the last). Fewer than two members: an empty list, nothing moves. The
// arithmetic is single precision, as the layouts were tuned with it.
std::vector<double> EvenSpacingOffsets(const std::vector<SpacingMember>& members);

// One Move arrow for the whole group: `step` (strip units) cut to the room
// the members' texts together (`extent`) leave before the board's edge, as a
// single block's step is. The signed change of every member's offset; none
// when the texts already reach the edge.
std::optional<double> GroupMoveStep(StepDirection direction, double step, const FloatRect& extent,
                                    const FloatRect& board, const FloatRect& strip);

} // namespace sw
