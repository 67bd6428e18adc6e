#pragma once
// The automatic styling of a text block that receives its first text: it takes
// its look (and, while typing, its place) from a block of the same strip that
// already has text. Pure functions over the strip and the drawn sizes.
#include "model/board.h"

namespace sw {

// The look of a new text when no other block of the strip has one.
inline const QString kNewTextFont = QStringLiteral("Segoe UI Black");

// Entering TEXT mode by typing into `block` of a strip that had no text there.
void ApplyEntryStyling(MenuStrip& strip, int block);

// Sizes of the last redraw, window pixels: the blocks' drawn extents and the
// strip's cell. A size of 0 (nothing drawn yet, a zero-size preview) leaves
// the positions that would divide by it alone.
struct DrawnSizes {
    double BlockWidth[3] = {0, 0, 0};
    double BlockHeight[3] = {0, 0, 0};
    double StripWidth = 0;
    double StripHeight = 0;
};

// The first text typed into `block` while TEXT mode is open; `atEntry` is the
// block that was active when TEXT mode was entered.
void ApplyTypingStyling(MenuStrip& strip, int block, int atEntry, const DrawnSizes& sizes);

} // namespace sw
