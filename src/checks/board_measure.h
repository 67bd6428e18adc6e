#pragma once
// A board measured as it comes out on the TV: the composer draws it with the
// geometry of the full-resolution image (board pixels are TV-image pixels)
// and reports every string, colour box and picture it drew, in order. The
// background is kept for the colours under the texts.
#include "model/board.h"
#include "platform/imaging.h"
#include "render/drawn_items.h"
#include "render/geometry.h"

#include <QColor>
#include <QImage>
#include <map>
#include <tuple>

namespace sw {

struct BoardMeasure {
    int width = 0;  // of the background: the TV image's size before a rotation
    int height = 0;
    bool whitePrint = false;
    double dpiX = 96.0; // the background's resolution, which type sizes in points follow
    double dpiY = 96.0;
    BoardGeometry geometry; // the full-resolution placement the composer drew with
    DrawnBoard drawn;
    QImage background;      // 32-bit, for the mean colour under a text

    // The string the painter drew for one line of a main or sub block, or one
    // part of a price cell; null when it drew none.
    const DrawnText* find(StripRef strip, TextBlockKind block, int line, int column, bool calorie) const;
    // The type size of a block as drawn (em, board pixels); 0 when nothing of it was drawn.
    double emOf(StripRef strip, TextBlockKind block) const;
    // Every string drawn for a block, in drawing order.
    std::vector<const DrawnText*> textsOf(StripRef strip, TextBlockKind block) const;
    // The mean colour of the background image over a box (white in the white print).
    QColor meanBackground(const RectF& box) const;
    RectF boardRect() const { return RectF{0.0f, 0.0f, float(width), float(height)}; }

    // Built by MeasureBoard: where each string and each block's size is found.
    std::map<std::tuple<int, int, int, int, int, bool>, size_t> index;
    std::map<std::tuple<int, int, int>, std::vector<size_t>> blockTexts;
};

// Composes the board on its background's full-resolution geometry and
// records what was drawn. Pixels are not needed for the boxes, only the
// background's size and resolution: the composer lays every string and
// picture out as for the TV image and reports it without painting it, onto a
// surface of one pixel with the background's resolution (paintPixels = true
// paints a full copy instead; the boxes are the same).
// A background that cannot be read gives a measure of size 0.
BoardMeasure MeasureBoard(const MenuBoard& board, const Bitmap& background, bool paintPixels = false);

} // namespace sw
