/*
 * Decides what a right-button strip drag would do if it were released at a point, by running the
 * same hit tests the preview uses for clicks.
 */
#include "editor/drop_target.h"

#include "editor/hit_tests.h"
#include "editor/strip_transfer.h"

namespace sw {

DropTarget DropTargetAt(const MenuBoard& board, const BoardGeometry& geometry, const StripDrag& drag, QPoint point)
{
    using Outcome = DropTarget::Outcome;
    // A release too near its press counts as no drag at all, and the default DropTarget comes
    // back.
    if (!DraggedFarEnough(drag.Press, point))
        return {};
    const double x = point.x();
    const double y = point.y();
    // Where the user lets go, by what the preview shows them.
    StripRef target = HitTextBlock(board, geometry, x, y).Strip;
    if (IsNoStrip(target))
        target = HitStripBackground(board, geometry, x, y);
    // Only a bare-cell hit on the source gives None; a text or box hit on the source shows the
    // source instead.
    if (IsNoStrip(target)) {
        target = HitStripCell(board, geometry, x, y);
        if (target == drag.Source)
            return DropTarget{Outcome::None, target, kNoStrip};
    }
    if (IsNoStrip(target) || target == drag.Source)
        return DropTarget{Outcome::ShowsSource, target, kNoStrip};
    // A format transfer lands on the aimed strip itself. A copy or a move needs a free cell below
    // it and reports ColumnFull when none is left.
    if (drag.Kind == StripDragKind::FormatTransfer)
        return DropTarget{Outcome::Lands, target, target};
    const std::optional<StripRef> free = FindFreeCellBelow(board, target);
    if (!free)
        return DropTarget{Outcome::ColumnFull, target, kNoStrip};
    return DropTarget{Outcome::Lands, target, *free};
}

} // namespace sw
