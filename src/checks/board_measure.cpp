/*
 * Builds a BoardMeasure by having the composer draw the board onto a surface with the background's
 * size and resolution, recording each drawn string into m.drawn. It then indexes those records so
 * rule code can look strings up. find looks up one string by strip, block, line, column and
 * calorie flag. emOf and textsOf use a per-block list of indices in drawing order, and
 * meanBackground averages the kept background pixels under a box. MeasureBoard must run first,
 * because every lookup reads the two maps it fills.
 */
#include "checks/board_measure.h"

#include "render/compose.h"

#include <algorithm>
#include <cmath>

namespace sw {

const DrawnText* BoardMeasure::find(StripRef strip, TextBlockKind block, int line, int column, bool calorie) const
{
    const auto it = index.find({strip.Column, strip.Row, int(block), line, column, calorie});
    return it == index.end() ? nullptr : &drawn.texts[it->second];
}

double BoardMeasure::emOf(StripRef strip, TextBlockKind block) const
{
    const auto it = blockTexts.find({strip.Column, strip.Row, int(block)});
    // Takes the em of the block's first drawn string; a blockTexts list is never empty, because
    // MeasureBoard creates each one by pushing an index.
    return it == blockTexts.end() ? 0.0 : drawn.texts[it->second.front()].emPixels;
}

std::vector<const DrawnText*> BoardMeasure::textsOf(StripRef strip, TextBlockKind block) const
{
    std::vector<const DrawnText*> out;
    const auto it = blockTexts.find({strip.Column, strip.Row, int(block)});
    if (it != blockTexts.end())
        for (size_t i : it->second)
            out.push_back(&drawn.texts[i]);
    return out;
}

QColor BoardMeasure::meanBackground(const RectF& box) const
{
    if (whitePrint || background.isNull())
        return QColor(255, 255, 255);
    // The box is clamped to the image; a box wholly outside it gives x1 <= x0, and black is
    // returned instead of dividing by zero.
    const int x0 = std::clamp(int(std::floor(box.X)), 0, background.width());
    const int y0 = std::clamp(int(std::floor(box.Y)), 0, background.height());
    const int x1 = std::clamp(int(std::ceil(box.X + box.Width)), 0, background.width());
    const int y1 = std::clamp(int(std::ceil(box.Y + box.Height)), 0, background.height());
    if (x1 <= x0 || y1 <= y0)
        return QColor(0, 0, 0);
    double r = 0.0, g = 0.0, b = 0.0;
    for (int y = y0; y < y1; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = x0; x < x1; ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    // n is at least 1 here; for example, a 2 by 2 box with reds 10, 20, 30 and 40 gives a mean red
    // of 25.
    const double n = double(x1 - x0) * double(y1 - y0);
    return QColor(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
}

BoardMeasure MeasureBoard(const MenuBoard& board, const Bitmap& background, bool paintPixels)
{
    BoardMeasure m;
    if (background.IsNull())
        return m;
    m.width = background.Width();
    m.height = background.Height();
    m.whitePrint = board.WhitePrintBackground;
    m.dpiX = background.HorizontalResolution();
    m.dpiY = background.VerticalResolution();
    const BoardImageInfo info{std::uint32_t(m.width), std::uint32_t(m.height), background.VerticalResolution()};
    PlaceBoard(m.geometry, {0, 0, m.width + 1, m.height + 1}, std::nullopt, info);
    ComputeStripGrid(m.geometry, board);

    Bitmap surface;
    if (paintPixels) {
        surface = Bitmap(background.image().convertToFormat(QImage::Format_ARGB32));
        surface.SetResolution(background.HorizontalResolution(), background.VerticalResolution());
    } else {
        // Measuring needs only a surface that carries the background's resolution, since type
        // sizes in points follow it.
        surface = Bitmap(1, 1);
        surface.SetResolution(background.HorizontalResolution(), background.VerticalResolution());
    }
    {
        Graphics graphics(surface);
        ComposeContext context;
        context.flags.SaveRenderActive = true;
        context.flags.MeasureOnly = !paintPixels;
        context.drawn = &m.drawn;
        ComposeBoard(board, m.geometry, graphics, context);
    }
    // The background is kept only outside the white print; without it, meanBackground returns
    // white.
    if (!m.whitePrint)
        m.background = background.image().convertToFormat(QImage::Format_RGB32);

    for (size_t i = 0; i < m.drawn.texts.size(); ++i) {
        const DrawnText& t = m.drawn.texts[i];
        // A strip redrawn in the top layer draws the same strings again, last.
        m.index[{t.strip.Column, t.strip.Row, int(t.block), t.line, t.column, t.calorie}] = i;
        m.blockTexts[{t.strip.Column, t.strip.Row, int(t.block)}].push_back(i);
    }
    return m;
}

} // namespace sw
