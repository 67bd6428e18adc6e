#pragma once
// The board changes of a right-button drag, as pure functions over the board
// and the geometry: where a copied or moved strip lands, what a format
// transfer takes over, and how a strip that sticks out is pulled back onto the
// board.
#include "model/board.h"
#include "render/geometry.h"

#include <optional>

namespace sw {

// The cell a copied or moved strip lands in: the first cell from `target`
// downward in its column that is not in use. A column whose cells from the
// target down to the second-to-last row are all in use takes nothing
// (std::nullopt), even when its last row is free.
std::optional<StripRef> FindFreeCellBelow(const MenuBoard& board, StripRef target);

// Shift+drag: the target takes the source's styling and keeps its texts. A
// text block is restyled only when both strips have text in it.
void TransferFormat(const MenuStrip& source, MenuStrip& target);

// What a copied or moved strip becomes in its new cell: the source, except
// that it keeps the cell's own vertical offset, and its horizontal offset
// too when the cell had text before.
MenuStrip StripForTargetCell(const MenuStrip& source, const MenuStrip& oldTarget);

// A prices block dropped to the left of its cell: its anchor is taken down by
// whole strip widths until it is 1 or less (one step, the same result as
// subtracting 1 at a time), then the strip's horizontal offset is folded into
// it. Only for a strip whose one text is its prices.
void FoldPricesIntoCell(MenuStrip& strip);
// The anchor arithmetic alone: x reduced by whole units into (0, 1] when it
// is above 1; anything else unchanged.
double ReducedPricesXref(double xref);

// The offsets that bring `box` (window pixels) back inside `board`, in strip
// widths and heights. Returns false when the box lies inside already.
struct OffsetChange {
    double X = 0.0;
    double Y = 0.0;
};
std::optional<OffsetChange> PullBackOntoBoard(const FloatRect& box, const FloatRect& board, float stripWidth,
                                              float stripHeight);

} // namespace sw
