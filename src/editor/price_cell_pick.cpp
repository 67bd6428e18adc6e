#include "editor/price_cell_pick.h"

#include "render/markup.h"

#include <algorithm>

namespace sw {

std::vector<TextSpan> PriceCellSpansFromRight(const QString& line)
{
    // The same walk as SplitCellsFromRight, keeping where each cell starts.
    std::vector<TextSpan> cells;
    qsizetype restLength = line.size();
    while (restLength > 0) {
        const qsizetype tab = line.lastIndexOf(TabMarker, restLength - 1);
        cells.push_back(TextSpan{int(tab + 1), int(restLength - (tab + 1))});
        restLength = std::max<qsizetype>(tab, 0);
        while (restLength > 0 && line.at(restLength - 1) == TabMarker)
            --restLength;
    }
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
    cell.Start = std::clamp(cell.Start, 0, size);
    cell.Length = std::clamp(cell.Length, 0, size - cell.Start);
    const QString text = prices.mid(cell.Start, cell.Length);
    const int marker = int(FirstCalorieMarker(text));
    if (marker < 0)
        return cell;
    if (marker == 0 || rightPartHit)
        return TextSpan{cell.Start + marker + 1, cell.Length - marker - 1};
    return TextSpan{cell.Start, marker};
}

} // namespace sw
