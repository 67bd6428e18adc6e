#pragma once
// Where a right-button drag would put its strip if it were released now: the
// strip the release aims at and the cell the strip lands in. The release
// itself asks this same function, so what the preview outlines during the
// drag is what the drop does.
#include "editor/strip_drag_state.h"
#include "render/geometry.h"

#include <QPoint>

namespace sw {

// The release's own decisions at `point`: its hit tests (text block, then
// box, then cell), the 4-pixel click rule and, for a copy or a move, the first
// free cell from the aimed strip down its column (FindFreeCellBelow).
DropTarget DropTargetAt(const MenuBoard& board, const BoardGeometry& geometry, const StripDrag& drag, QPoint point);

} // namespace sw
