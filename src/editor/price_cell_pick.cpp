/*
 * Maps the line and column the painter reports for a click back to a span of the prices text, and
 * chooses what part of that cell the prices box selects. PriceCellSpan finds the cell within its
 * own line, then moves it to the line's place in the whole text. PriceCellSelection then keeps the
 * calorie marker out of the selection.
 */
#include "editor/price_cell_pick.h"

#include "render/markup.h"

#include <algorithm>

namespace sw {

std::vector<TextSpan> PriceCellSpansFromRight(const QString& line)
{
    std::vector<TextSpan> cells;
    for (const TextRange& r : CellRangesFromRight(line))
        cells.push_back(TextSpan{int(r.start), int(r.length)});
    return cells;
}

std::optional<TextSpan> PriceCellSpan(const QString& prices, int line, int column)
{
    const QStringList lines = SplitLines(prices);
    if (line < 0 || line >= std::min<int>(int(lines.size()), kMaxPricesLines) || column < 0)
        return std::nullopt;
    const std::vector<TextSpan> cells = PriceCellSpansFromRight(lines[line]);
    if (column >= int(cells.size()))
        return std::nullopt;
    TextSpan cell = cells[size_t(column)];
    if (line == 1)
        cell.Start += int(prices.indexOf(QLatin1Char('\r'))) + 2;
    return cell;
}

TextSpan PriceCellSelection(const QString& prices, TextSpan cell, bool rightPartHit)
{
    const int size = int(prices.size());
    // Clamping first keeps mid() and the returned span inside the text, even for a span taken from
    // an older text.
    cell.Start = std::clamp(cell.Start, 0, size);
    cell.Length = std::clamp(cell.Length, 0, size - cell.Start);
    const QString text = prices.mid(cell.Start, cell.Length);
    const int marker = int(FirstCalorieMarker(text));
    if (marker < 0)
        return cell;
    // For the cell "2.50<300", the marker is at 4: a right-part click gives Start + 5, length 3
    // ("300"); otherwise the result is Start, length 4 ("2.50").
    if (marker == 0 || rightPartHit)
        return TextSpan{cell.Start + marker + 1, cell.Length - marker - 1};
    return TextSpan{cell.Start, marker};
}

} // namespace sw
