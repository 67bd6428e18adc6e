/*
 * Splits a prices text into "^" cells on at most two lines and records, per cell, text spans for
 * the price and calorie sides of its "<" or ">" marker. FindPriceCells cuts the lines, AddLine
 * cuts the cells and SplitCell splits each cell.
 */
#include "items/price_cells.h"

namespace sw {

namespace {

const QChar kTab = QLatin1Char('^');
const QChar kBefore = QLatin1Char('<');
const QChar kAfter = QLatin1Char('>');

// The span with the blanks at both ends left out; an all-blank span becomes
// an empty span at its start.
TextSpan Trimmed(const QString& text, TextSpan span)
{
    qsizetype b = span.start;
    qsizetype e = span.start + span.length;
    // For a span over "  5.49 ", b and e close in on "5.49", giving start+2 and length 4.
    while (b < e && text[b].isSpace())
        ++b;
    while (e > b && text[e - 1].isSpace())
        --e;
    if (b == e)
        return TextSpan{span.start, 0};
    return TextSpan{b, e - b};
}

QString Of(const QString& text, TextSpan span) { return text.mid(span.start, span.length); }

void SplitCell(const QString& text, PriceCell& c)
{
    const QString cell = Of(text, c.whole);
    const qsizetype after = cell.indexOf(kAfter);
    const qsizetype before = cell.indexOf(kBefore);
    const qsizetype markers = cell.count(kAfter) + cell.count(kBefore);
    c.hasMarker = markers > 0;
    c.irregular = markers > 1;
    const qsizetype s = c.whole.start;
    // A ">" is split on even when a "<" also occurs, so ">" wins in a cell that has both.
    if (after >= 0) {
        // "a>b": the calorie part follows; any "<" of the cell is dropped when drawn.
        c.caloriesBefore = false;
        c.pricePart = TextSpan{s, after};
        c.caloriesPart = TextSpan{s + after + 1, c.whole.length - after - 1};
    } else if (before >= 0) {
        c.caloriesBefore = true;
        c.caloriesPart = TextSpan{s, before};
        c.pricePart = TextSpan{s + before + 1, c.whole.length - before - 1};
    } else {
        c.pricePart = c.whole;
        c.caloriesPart = TextSpan{s + c.whole.length, 0};
    }
    c.price = Trimmed(text, c.pricePart);
    c.calories = Trimmed(text, c.caloriesPart);
    c.priceText = Of(text, c.price);
    c.caloriesText = Of(text, c.calories);
    // Trimmed spans alone would keep stray markers in the texts: for "4.99>380<" the calorie part
    // is "380<", and dropping "<" gives "380", as drawn.
    if (c.irregular) {
        QString p = Of(text, c.pricePart);
        QString k = Of(text, c.caloriesPart);
        if (after >= 0) {
            p.remove(kBefore);
            k.remove(kBefore);
        }
        c.priceText = p.trimmed();
        c.caloriesText = k.trimmed();
    }
}

void AddLine(const QString& text, int lineNumber, qsizetype start, qsizetype end, std::vector<PriceCell>& cells)
{
    if (start >= end)
        return;
    int number = 1;
    qsizetype cellStart = start;
    while (true) {
        qsizetype tab = text.indexOf(kTab, cellStart);
        // With no further "^" before the end of the line, the cell runs to the line's end. So "a^"
        // gives cell 1 "a" and an empty cell 2.
        if (tab < 0 || tab >= end)
            tab = end;
        PriceCell c;
        c.line = lineNumber;
        c.cell = number++;
        c.whole = TextSpan{cellStart, tab - cellStart};
        SplitCell(text, c);
        cells.push_back(c);
        if (tab == end)
            break;
        cellStart = tab + 1;
    }
}

} // namespace

std::vector<PriceCell> FindPriceCells(const QString& text)
{
    std::vector<PriceCell> cells;
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr < 0) {
        AddLine(text, 1, 0, text.size(), cells);
    } else {
        AddLine(text, 1, 0, cr, cells);
        AddLine(text, 2, std::min(cr + 2, text.size()), text.size(), cells);
    }
    return cells;
}

} // namespace sw
