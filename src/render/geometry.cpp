/*
 * Places the board image in the editor's window and splits it into the strip grid, keeping the
 * rectangles that drawing and hit testing share. PlaceBoard must run first: it sets BoardRect and
 * PreviewScale, which ComputeStripGrid and the conversions between board pixels and window pixels
 * (windowToBoard, PictureBoxBoard, BoardToWindow) read. Text block and picture hit rectangles are
 * stored per cell; ClearStripRects empties them, and TextGroupRect unites a cell's text blocks.
 */
#include "render/geometry.h"

#include "platform/saturate.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
constexpr int kCells = MenuBoard::GridColumns * MenuBoard::GridRows;
}

// Empty rectangles are skipped rather than stretching the result to their origin; two non-empty
// ones give their bounding box, e.g. {0,0,10,10} and {20,5,5,5} give {0,0,25,10}.
FloatRect FloatRect::united(const FloatRect& other) const
{
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    const float l = std::min(X, other.X);
    const float t = std::min(Y, other.Y);
    const float r = std::max(right(), other.right());
    const float b = std::max(bottom(), other.bottom());
    return {l, t, r - l, b - t};
}

// One strip rectangle, one picture hit rectangle and one price column width per grid cell, and
// three text rectangles per cell, one per text block kind.
BoardGeometry::BoardGeometry()
    : stripRects_(kCells)
    , textRects_(kCells * 3)
    , pictureHitRects_(kCells)
    , priceColumnWidths_(kCells, 0)
{
}

// For example Column -1 becomes 0 and a Row past the grid becomes GridRows - 1, so two stray
// references can land on the same slot.
int BoardGeometry::index(StripRef ref)
{
    // Same clamping as the strip grid: a stray reference must not run off the arrays.
    const int c = std::clamp(ref.Column, 0, MenuBoard::GridColumns - 1);
    const int r = std::clamp(ref.Row, 0, MenuBoard::GridRows - 1);
    return c * MenuBoard::GridRows + r;
}

// Board coordinates are measured from the top-left of strip (0, 0), one pixel inside BoardRect,
// and divided by the preview scale; without a positive scale the result is (0, 0).
QPoint BoardGeometry::windowToBoard(double x, double y) const
{
    const FloatRect& origin = StripRect({0, 0});
    if (PreviewScale <= 0.0)
        return {};
    return QPoint(ToDeviceCoordinate((x - double(origin.X)) / PreviewScale),
                  ToDeviceCoordinate((y - double(origin.Y)) / PreviewScale));
}

EdgeRect PreviewArea(const EdgeRect& clientRect, const std::optional<EdgeRect>& mainEditBox)
{
    EdgeRect area = clientRect;
    // With the main edit box shown, the preview starts 24 pixels below it at its left edge and
    // keeps 20 pixels free at the bottom.
    if (mainEditBox) {
        area.top = mainEditBox->bottom + 24;
        area.left = mainEditBox->left;
        area.bottom -= 20;
    }
    return area;
}

void PlaceBoard(BoardGeometry& g, const EdgeRect& clientRect, const std::optional<EdgeRect>& mainEditBox,
                const BoardImageInfo& image)
{
    const EdgeRect area = PreviewArea(clientRect, mainEditBox);
    const std::uint32_t W = image.width;
    const std::uint32_t H = image.height;
    g.BoardImageSize[0] = W;
    g.BoardImageSize[1] = H;
    g.BoardDpi = ToInt(image.dpiY);

    const int Aw = area.width();
    const int Ah = area.height();
    EdgeRect board = area;
    if (W == 0 || H == 0 || Aw <= 0 || Ah <= 0) {
        // An unreadable image or a window squeezed to nothing: nothing to show,
        // and the scale stays finite so later divisions cannot blow up.
        board.right = board.left;
        board.bottom = board.top;
        g.BoardRect = board;
        g.PreviewScale = 1.0;
        return;
    }
    // An image smaller than the area on both sides is shown at its own size in the area's top-left
    // corner, so PreviewScale becomes 1.
    if (W < std::uint32_t(Aw) && H < std::uint32_t(Ah)) {
        board.right = board.left + int(W);
        board.bottom = board.top + int(H);
    } else {
        // Otherwise the image is fitted keeping its aspect ratio: an image 1000 wide and 2000 high
        // in a 1000 x 500 area has ri 2 > ra 0.5, so the board is 250 wide and 500 high, giving
        // PreviewScale 0.25.
        const double ri = double(H) / double(W);
        const double ra = double(Ah) / double(Aw);
        if (ri > ra) {
            // Relatively taller: full height, flush left.
            board.right = area.right - (Aw - int(Ah / ri));
        } else {
            // Relatively wider: full width, the leftover height split above and below; an odd
            // leftover of 5 gives d 2, so the board is one pixel taller than the scaled image.
            const int d = (Ah - int(Aw * ri)) >> 1;
            board.top = area.top + d;
            board.bottom = area.bottom - d;
        }
    }
    g.BoardRect = board;
    g.PreviewScale = double(board.width()) / double(W);
}

int ComputeStripGrid(BoardGeometry& g, const MenuBoard& board)
{
    // Every cell is emptied first, so cells outside the used range keep empty rectangles.
    for (int c = 0; c < MenuBoard::GridColumns; ++c)
        for (int r = 0; r < MenuBoard::GridRows; ++r)
            g.StripRect({c, r}) = FloatRect{};

    const int columns = board.usedColumns();
    const int rows = board.usedRows();
    if (columns <= 0 || rows <= 0)
        return 0;
    // Cells share the board evenly in floating point: a board 900 wide with 3 used columns gives
    // cells 300 wide starting at left + 1, left + 301 and left + 601.
    const double w = double(g.BoardRect.width()) / columns;
    const double h = double(g.BoardRect.height()) / rows;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Each cell starts where its left or upper neighbour ends, so the cells tile without
            // gaps; this is why lower columns and rows must be filled first.
            const float x = c == 0 ? float(g.BoardRect.left + 1.0) : g.StripRect({c - 1, r}).right();
            const float y = r == 0 ? float(g.BoardRect.top + 1.0) : g.StripRect({c, r - 1}).bottom();
            g.StripRect({c, r}) = FloatRect{x, y, float(w), float(h)};
        }
    }
    return columns * rows;
}

// The factors are fractions of the cell: XOffsetFactor 0.5 with XSizeFactor 0.25 puts the box in
// the cell's right half, a quarter of the cell wide.
FloatRect PictureBoxWindow(const MenuStrip& strip, const FloatRect& cell)
{
    return {float(double(cell.X) + double(cell.Width) * strip.XOffsetFactor),
            float(double(cell.Y) + double(cell.Height) * strip.YOffsetFactor), float(double(cell.Width) * strip.XSizeFactor),
            float(double(cell.Height) * strip.YSizeFactor)};
}

// Board pixels come from the grid position times the window cell size, divided by the preview
// scale, rather than from the cell's window X and Y; a scale that is not positive, or NaN, gives
// an empty rectangle.
FloatRect PictureBoxBoard(const BoardGeometry& g, const MenuStrip& strip, StripRef ref)
{
    const double s = g.PreviewScale;
    if (!(s > 0.0))
        return {};
    const FloatRect& cell = g.StripRect(ref);
    const double w = cell.Width;
    const double h = cell.Height;
    return {float((ref.Column * w + w * strip.XOffsetFactor) / s), float((ref.Row * h + h * strip.YOffsetFactor) / s),
            float((w * strip.XSizeFactor) / s), float((h * strip.YSizeFactor) / s)};
}

FloatRect PictureBoxBoard(const BoardGeometry& g, const MenuBoard& board, StripRef ref)
{
    return PictureBoxBoard(g, board.strip(ref), ref);
}

// Scales board pixels by PreviewScale and shifts them by BoardRect's top-left corner.
FloatRect BoardToWindow(const BoardGeometry& g, const FloatRect& r)
{
    const float s = float(g.PreviewScale);
    return {s * r.X + float(g.BoardRect.left), s * r.Y + float(g.BoardRect.top), s * r.Width, s * r.Height};
}

// Blocks whose width is not positive are skipped; when none is left the result is a default
// FloatRect.
FloatRect TextGroupRect(const BoardGeometry& g, StripRef ref)
{
    FloatRect group;
    bool any = false;
    for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices}) {
        const FloatRect& r = g.TextBlockRect(ref, kind);
        if (!(r.Width > 0.0f))
            continue;
        if (!any) {
            group = r;
            any = true;
        } else {
            const float l = std::min(group.X, r.X);
            const float t = std::min(group.Y, r.Y);
            const float rr = std::max(group.right(), r.right());
            const float b = std::max(group.bottom(), r.bottom());
            group = {l, t, rr - l, b - t};
        }
    }
    return group;
}

// Empties a cell's three text rectangles and its picture hit rectangle; the strip rectangle is
// left to ComputeStripGrid.
void ClearStripRects(BoardGeometry& g, StripRef ref)
{
    for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
        g.TextBlockRect(ref, kind) = FloatRect{};
    g.PictureHitRect(ref) = FloatRect{};
}

void ClearStripRects(BoardGeometry& g)
{
    for (int c = 0; c < MenuBoard::GridColumns; ++c)
        for (int r = 0; r < MenuBoard::GridRows; ++r)
            ClearStripRects(g, {c, r});
}

} // namespace sw
