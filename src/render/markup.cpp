/*
 * Parses the markup of block texts and measures blocks before they are drawn. The splitting
 * helpers return parts or character ranges, so callers can point back into the text.
 * ComputeBlockMetrics joins ComputeSizeMetrics with measurements on the given Graphics in the
 * block font and format; for prices it measures both lines through PricesLineWidths and keeps the
 * widest values.
 */
#include "render/markup.h"

#include "platform/saturate.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr double kEmPerStripHeight = 0.736;
constexpr double kLinePitchPerEm = 1.14;
constexpr double kDefaultBoardDpi = 96.0;
constexpr int kDigitSampleLength = 20;

double Measure(const QString& s, const Font& font, const RectF& box, const StringFormat& format,
               const Graphics& graphics)
{
    return double(graphics.MeasureString(s, font, box, format).Width);
}

// cut(s) of the prices width: the text before the first calorie marker, with
// the calorie spacing added when there was a marker (a marker in front leaves
// nothing but the spacing).
double CutWidth(const QString& s, double calorieSpacing, const Font& font, const RectF& box,
                const StringFormat& format, const Graphics& graphics)
{
    const qsizetype q = FirstCalorieMarker(s);
    if (q < 0) return Measure(s, font, box, format, graphics);
    return Measure(s.left(q), font, box, format, graphics) + calorieSpacing;
}

struct LineWidths {
    double tabs = 0.0;
    double left = 0.0;
    double right = 0.0;
};

// Without "^" only tabs is set: the measured line, plus the calorie spacing when it holds any
// marker. With "^", tabs is the column pitch per marker, and outer cells add their cut widths: the
// last cell when left aligned, the first when right aligned, half of each when centred. With
// ColumnPitch 40, "1.99^2.49" left aligned gives tabs 40 and right the width of "2.49".
LineWidths PricesLineWidths(const QString& line, int alignment, const BlockMetrics& m, const Font& font,
                            const RectF& box, const StringFormat& format, const Graphics& graphics)
{
    LineWidths w;
    const bool hasTab = line.contains(TabMarker);
    if (hasTab) {
        w.tabs = double(line.count(TabMarker)) * m.ColumnPitch;
    } else {
        // A line that starts with its marker is measured whole; only a marker
        // further in cuts the line.
        const qsizetype q = FirstCalorieMarker(line);
        const QString measured = q > 0 ? line.left(q) : line;
        w.tabs = Measure(measured, font, box, format, graphics) + (q >= 0 ? m.CalorieSpacing : 0.0);
    }
    if (!hasTab) return w;
    const double half = alignment == AlignCenter ? 0.5 : 1.0;
    if (alignment == AlignLeft || alignment == AlignCenter)
        w.right = CutWidth(line.mid(line.lastIndexOf(TabMarker) + 1), m.CalorieSpacing, font, box, format, graphics)
            * half;
    if (alignment == AlignRight || alignment == AlignCenter)
        w.left = CutWidth(line.left(line.indexOf(TabMarker)), m.CalorieSpacing, font, box, format, graphics) * half;
    return w;
}

} // namespace

bool IsPlaceholderText(const QString& text) { return text == QLatin1String(kPlaceholderText); }

// The LF is skipped unchecked: "ab\r\ncd" gives {0,2} and {4,2}, while "ab\r\n" gives only {0,2}
// because pos reaches the end.
std::vector<TextRange> LineRanges(const QString& text)
{
    std::vector<TextRange> ranges;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos);
        if (cr < 0) {
            ranges.push_back({pos, text.size() - pos});
            break;
        }
        ranges.push_back({pos, cr - pos});
        pos = cr + 2;
    }
    return ranges;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    for (const TextRange& r : LineRanges(text))
        lines.append(text.mid(r.start, r.length));
    return lines;
}

PricesLines SplitPricesLines(const QString& text)
{
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr < 0) return PricesLines{text, QString()};
    return PricesLines{text.left(cr), text.mid(cr + 2)};
}

// Each cell runs from just after the last "^" before end up to end; end then moves back over that
// run of "^"s. "a^^b" gives "b" then "a"; "a^" gives an empty rightmost cell, then "a"; a leading
// "^" and an empty line yield no empty cell.
std::vector<TextRange> CellRangesFromRight(QStringView line)
{
    std::vector<TextRange> cells;
    qsizetype end = line.size();
    while (end > 0) {
        const qsizetype tab = line.first(end).lastIndexOf(TabMarker);
        cells.push_back({tab + 1, end - tab - 1});
        end = std::max<qsizetype>(tab, 0);
        while (end > 0 && line[end - 1] == TabMarker) --end;
    }
    return cells;
}

QStringList SplitCellsFromRight(const QString& line)
{
    QStringList cells;
    for (const TextRange& r : CellRangesFromRight(line))
        cells.append(line.mid(r.start, r.length));
    return cells;
}

qsizetype FirstCalorieMarker(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i) == CalorieMarkerBefore || s.at(i) == CalorieMarkerAfter) return i;
    return -1;
}

bool HasCalorieMarker(const QString& s) { return FirstCalorieMarker(s) >= 0; }

// A ">" anywhere decides the split: all "<" are removed and the cell is cut at the first ">",
// further ">" staying in the right part, so "<1>2" gives left "1" and right "2". Without a marker
// the left part is empty.
CalorieParts SplitCalorieParts(const QString& cell)
{
    CalorieParts parts;
    if (cell.contains(CalorieMarkerAfter)) {
        QString c = cell;
        c.remove(CalorieMarkerBefore);
        const qsizetype g = c.indexOf(CalorieMarkerAfter);
        parts.left = c.left(g);
        parts.right = c.mid(g + 1);
        parts.calorieSide = CalorieSide::Right;
        return parts;
    }
    const qsizetype l = cell.indexOf(CalorieMarkerBefore);
    if (l >= 0) {
        parts.left = cell.left(l);
        parts.right = cell.mid(l + 1);
    } else {
        parts.right = cell;
    }
    parts.calorieSide = CalorieSide::Left;
    return parts;
}

Font BlockFont(const TextBlock& block, float emPoints)
{
    const int style = (block.Bold ? FontStyleBold : 0) | (block.Italics ? FontStyleItalic : 0);
    return Font(block.Font, emPoints, style);
}

Font CalorieFont(const TextBlock& block, float emPoints, bool caloriesItalics)
{
    int style = (block.Bold ? FontStyleBold : 0) | (block.Italics ? FontStyleItalic : 0);
    // Only the italic bit follows CaloriesItalics; bold always comes from the block.
    style = caloriesItalics ? (style | FontStyleItalic) : (style & ~FontStyleItalic);
    return Font(block.Font, emPoints, style);
}

StringFormat BlockStringFormat(int groupAlignment)
{
    StringFormat format;
    format.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap);
    format.SetAlignment(groupAlignment == AlignLeft     ? StringAlignment::Near
                            : groupAlignment == AlignCenter ? StringAlignment::Center
                                                            : StringAlignment::Far);
    return format;
}

void ComputeSizeMetrics(BlockMetrics& m, const MenuStrip& strip, const TextBlock& block, const RectF& pictureBox,
                        int boardDpi)
{
    // A strip squeezed to no height has no text size rather than an infinite one.
    m.StripHeight = strip.YSizeFactor != 0.0 ? double(pictureBox.Height) / strip.YSizeFactor : 0.0;
    const double pointsPerPixel = 72.0 / (boardDpi > 0 ? double(boardDpi) : kDefaultBoardDpi);
    // A picture box 50 high with YSizeFactor 0.5 gives StripHeight 100; at 96 dpi and ScaleFactor
    // 1 the em is 0.736 x 0.75 x 100 = 55.2 points, and the pitch divides the points back out:
    // 1.14 / 0.75 x 55.2 = 83.9 board pixels.
    m.EmSize = kEmPerStripHeight * pointsPerPixel * block.ScaleFactor * m.StripHeight;
    m.LinePitch = kLinePitchPerEm / pointsPerPixel * block.LineSpacingFactor * m.EmSize;
}

BlockMetrics ComputeBlockMetrics(const MenuStrip& strip, TextBlockKind kind, const RectF& pictureBox, int boardDpi,
                                 const Graphics& graphics)
{
    const TextBlock& block = strip.block(kind);
    BlockMetrics m;
    ComputeSizeMetrics(m, strip, block, pictureBox, boardDpi);
    // An empty text keeps only the size metrics; every measured field stays 0.
    if (block.Text.isEmpty()) return m;

    const Font font = BlockFont(block, float(m.EmSize));
    const StringFormat format = BlockStringFormat(block.GroupAlignment);
    m.DigitWidth = Measure(QString(kDigitSampleLength, QLatin1Char('0')), font, pictureBox, format, graphics)
        / kDigitSampleLength;
    if (kind != TextBlockKind::Prices) {
        // Other blocks measure their whole text from a point, so no layout box cuts it.
        m.BlockWidth = ToInt(graphics.MeasureString(block.Text, font, QPointF(0, 0), format).Width);
        return m;
    }
    // Price columns are multiples of the digit width: cw 10 and PriceTabSpacingFactor 4 give a
    // pitch of 40.
    m.ColumnPitch = strip.PriceTabSpacingFactor * m.DigitWidth;
    m.PriceColumnWidth = ToInt(m.ColumnPitch);
    m.CalorieSpacing = strip.CaloriesSpacingFactor * m.DigitWidth;

    const PricesLines lines = SplitPricesLines(block.Text);
    const LineWidths a = PricesLineWidths(lines.line1, block.GroupAlignment, m, font, pictureBox, format, graphics);
    const LineWidths b = PricesLineWidths(lines.line2, block.GroupAlignment, m, font, pictureBox, format, graphics);
    m.MaxLeft = std::max(a.left, b.left);
    m.MaxRight = std::max(a.right, b.right);
    m.MaxTabs = std::max(a.tabs, b.tabs);
    m.HasTabMarker = lines.line1.contains(TabMarker) || lines.line2.contains(TabMarker);
    // The widest tab run, left part and right part may come from different lines; their sum is the
    // block width.
    m.BlockWidth = ToInt(m.MaxTabs + m.MaxLeft + m.MaxRight);
    return m;
}

RectF MeasureFirstCharacter(const QString& text, const Font& font, const RectF& pictureBox,
                            const StringFormat& format, const Graphics& graphics)
{
    qsizetype n = text.isEmpty() ? 0 : 1;
    // A surrogate pair is kept whole, so the first character is never half of one.
    if (n == 1 && text.at(0).isHighSurrogate() && text.size() > 1) n = 2;
    RectF layout = pictureBox;
    // The taller box keeps the measured line box from being cut at the picture box height.
    layout.Height *= 10.0f;
    return graphics.MeasureString(text.left(n), font, layout, format);
}

} // namespace sw
