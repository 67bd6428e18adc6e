#pragma once
// What one composition drew, in the order it drew it: every string with the
// box its glyphs cover, every colour box and every picture. The board check
// measures a board on this record of the full-resolution composition rather
// than on the preview; nothing records unless a composition is handed a
// DrawnBoard (ComposeContext::drawn).
#include "model/board.h"
#include "platform/imaging.h"

#include <QColor>
#include <QString>
#include <vector>

namespace sw {

struct DrawnText {
    int order = 0; // position in the drawing sequence of the composition
    StripRef strip;
    TextBlockKind block = TextBlockKind::MainItem;
    // The line of the block (from 0) and, in the prices block, the price
    // cell's column counted from the right as the painter lays them out
    // (0 the rightmost); -1 outside the prices block.
    int line = 0;
    int column = -1;
    bool calorie = false; // the calorie part of a price cell
    QString text;         // the string drawn: a whole line, or one part of a price cell
    // The font as the painter made it: family, em size in points, style bits.
    QString fontFamily;
    float fontPoints = 0.0f;
    int fontStyle = FontStyleRegular;
    double emPixels = 0.0; // the type size, in pixels of the board image
    RectF layout;          // the layout rectangle it was drawn in (and clipped to)
    StringFormat format;
    QColor color;
    RectF ink; // what its glyphs cover; empty for a string of blanks
};

enum class DrawnAreaKind { ColourBox, Picture };

struct DrawnArea {
    int order = 0;
    StripRef strip;
    DrawnAreaKind kind = DrawnAreaKind::ColourBox;
    RectF box;
};

struct DrawnBoard {
    std::vector<DrawnText> texts;
    std::vector<DrawnArea> areas;
    int nextOrder = 0;

    void clear()
    {
        texts.clear();
        areas.clear();
        nextOrder = 0;
    }
    void add(DrawnText text)
    {
        text.order = nextOrder++;
        texts.push_back(std::move(text));
    }
    void add(DrawnArea area)
    {
        area.order = nextOrder++;
        areas.push_back(area);
    }
};

// The ink box of the characters [from, from + length) of a drawn string, as
// the composition placed it.
inline RectF InkOfPart(const DrawnText& t, qsizetype from, qsizetype length)
{
    return MeasureStringInk(t.text, Font(t.fontFamily, t.fontPoints, t.fontStyle), t.emPixels, t.layout, t.format,
                            from, length);
}

} // namespace sw
