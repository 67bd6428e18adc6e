/*
 * Builds the shared input for the board checks and answers the questions those checks ask about
 * it. The constructor walks every used column and, within it, every used row, keeping each strip
 * in use together with the calorie declarations found in its text. The query methods look those
 * declarations up in the board measure to get their ink box, type size and the colour beneath.
 * Free helpers compute WCAG contrast from relative luminance, test boxes against each other and
 * against the board edges with a half-pixel tolerance, and phrase wording for findings.
 */
#include "checks/check_input.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// The overlap or overhang a box may have before it counts: antialiased
// edges of glyphs that only touch are not a problem anyone sees.
constexpr double kSliver = 0.5;

// Converts an 8-bit sRGB channel to linear light on the sRGB transfer curve: 0 gives 0.0 and 255
// gives 1.0, with small values on the straight segment.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    // Relative luminance, where white gives 1.0 and black 0.0; green weighs most.
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

QString FirstLine(const QString& text)
{
    // Only the text up to the first carriage return counts; text without one is used whole,
    // trimmed.
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    return (cr < 0 ? text : text.left(cr)).trimmed();
}

} // namespace

CheckInput::CheckInput(const MenuBoard& b, const BoardMeasure& m, const JurisdictionRules& r)
    : board(b)
    , measure(m)
    , rules(r)
{
    // Columns outer and rows inner, so strips and firstDeclaration follow this order.
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int row = 0; row < board.usedRows(); ++row) {
            const StripRef ref{c, row};
            if (IsStripInUse(board.strip(ref)))
                strips.push_back(StripFacts{ref, FindDeclarations(board.strip(ref), ref)});
        }
}

const DrawnText* CheckInput::drawnOf(const Declaration& d) const
{
    return measure.find(d.strip, d.block, d.line, d.column, d.caloriePart);
}

RectF CheckInput::inkOf(const Declaration& d) const
{
    const DrawnText* t = drawnOf(d);
    if (!t)
        return RectF{};
    // The painter draws a calorie part with a ">" cell's "<"s removed; such
    // a cell is measured whole rather than guessed at.
    const qsizetype from = d.range.start - d.partStart;
    if (from < 0 || from + d.range.length > t->text.size() || t->text.mid(from, d.range.length) != d.text)
        return t->ink;
    return InkOfPart(*t, from, d.range.length);
}

RectF CheckInput::inkOf(StripRef strip, TextBlockKind block) const
{
    RectF ink;
    for (const DrawnText* t : measure.textsOf(strip, block))
        ink = RectF::Union(ink, t->ink);
    return ink;
}

QColor CheckInput::colourUnder(StripRef strip, const RectF& box) const
{
    const MenuStrip& s = board.strip(strip);
    // A flat colour is used only when not printing white, the strip has a colour other than
    // ClearColor and it has no sub-image; otherwise the drawing under the box is averaged.
    if (!measure.whitePrint && s.BackGroundColor != ClearColor && s.SubImageFileName.isEmpty())
        return QColor(RedOf(s.BackGroundColor), GreenOf(s.BackGroundColor), BlueOf(s.BackGroundColor));
    return measure.meanBackground(box);
}

QString CheckInput::itemName(StripRef strip) const
{
    const MenuStrip& s = board.strip(strip);
    QString name = FirstLine(s.MainItem.Text);
    if (name.isEmpty())
        name = FirstLine(s.SubItems.Text);
    if (!name.isEmpty())
        return Quoted(name);
    // Shown 1-based to the owner.
    return QStringLiteral("the item in column %1, row %2").arg(strip.Column + 1).arg(strip.Row + 1);
}

double CheckInput::smallestDeclarationEm() const
{
    double smallest = 0.0;
    for (const StripFacts& s : strips)
        for (const Declaration& d : s.declarations)
            if (const DrawnText* t = drawnOf(d))
                smallest = smallest > 0.0 ? std::min(smallest, t->emPixels) : t->emPixels;
    return smallest;
}

const Declaration* CheckInput::firstDeclaration() const
{
    for (const StripFacts& s : strips)
        for (const Declaration& d : s.declarations)
            if (drawnOf(d))
                return &d;
    return nullptr;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 offsets keep black from dividing by zero: white against black gives 1.05 / 0.05 =
    // 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool BoxesOverlap(const RectF& a, const RectF& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    const double w = std::min(double(a.Right()), double(b.Right())) - std::max(double(a.X), double(b.X));
    const double h = std::min(double(a.Bottom()), double(b.Bottom())) - std::max(double(a.Y), double(b.Y));
    // Both shared extents must exceed the sliver: boxes sharing 0.4 pixels of width do not
    // overlap, whatever their shared height.
    return w > kSliver && h > kSliver;
}

bool BoxLeavesBoard(const RectF& box, const BoardMeasure& measure)
{
    if (box.IsEmpty())
        return false;
    // A box 0.3 pixels past an edge still counts as on the board; an empty box never leaves it.
    return double(box.X) < -kSliver || double(box.Y) < -kSliver || double(box.Right()) > measure.width + kSliver
        || double(box.Bottom()) > measure.height + kSliver;
}

QString Quoted(const QString& text) { return QStringLiteral("\u201C%1\u201D").arg(text); }

QString BlockNoun(TextBlockKind kind)
{
    switch (kind) {
    case TextBlockKind::MainItem: return QStringLiteral("name");
    case TextBlockKind::SubItems: return QStringLiteral("description");
    // Any other kind, Prices included, is "prices".
    default: return QStringLiteral("prices");
    }
}

} // namespace sw
