#pragma once
// Which price cell of a prices block lies under a click, and what of it to
// select in the prices box. Cells are found the way the text painter lays them
// out: lines split at CR LF (at most two), cells split from the right at "^",
// runs of "^" counting as one. The painter reports the line and column it drew
// under the click; these map them back to offsets in the prices text.

#include <QString>
#include <optional>
#include <vector>

namespace sw {

// A run of characters in the prices text: [Start, Start + Length).
struct TextSpan {
    int Start = 0;
    int Length = 0;
    int end() const { return Start + Length; }
    bool operator==(const TextSpan&) const = default;
};

// The span of the cell the painter drew in `column` (0 the rightmost) of
// `line` (0 or 1); nothing when the line has no such cell.
std::optional<TextSpan> PriceCellSpan(const QString& prices, int line, int column);

// The cells of one line from the right (index 0 is the rightmost), as spans
// into the line; the painter draws cell i in column i.
std::vector<TextSpan> PriceCellSpansFromRight(const QString& line);

// What of a cell the prices box selects. The calorie marker itself is never
// selected: a cell starting with it selects what follows; a marker inside it
// selects the part before it, or after it when the painter reported the
// click on the right part. A cell without marker is selected whole.
TextSpan PriceCellSelection(const QString& prices, TextSpan cell, bool rightPartHit);

} // namespace sw
