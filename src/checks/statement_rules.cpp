// The statements a board must carry (the daily-intake statement of the
// jurisdiction, and in the US that more information is available), their
// size, and the fix that writes a missing one into a free strip.
#include "checks/check_input.h"

#include "render/compose.h"
#include "render/markup.h"
#include "render/strip_text.h"

#include <array>
#include <cmath>

namespace sw {

namespace {

// Without any declaration to follow, a written statement takes this size.
constexpr double kFallbackScale = 0.3;
constexpr double kMargin = 0.02;
// The room kept clear around a written statement, in ems.
constexpr double kClearanceEm = 0.5;
// The wrapping widths tried, in parts of the strip's width.
constexpr std::array kWidths{0.96, 0.72, 0.48};

Finding OnBoard(const QString& text, const QString& message)
{
    Finding f;
    f.block = FindingBlock::Board;
    f.text = text;
    f.message = message;
    return f;
}

bool BoardHolds(const CheckInput& in, const char* statement)
{
    for (const StripFacts& s : in.strips)
        for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
            if (HoldsStatement(in.board.strip(s.ref).block(kind).Text, statement))
                return true;
    return false;
}

// Searching the last column from its last row upwards, then the column before it.
std::optional<StripRef> FirstFreeStrip(const MenuBoard& board)
{
    for (int c = board.usedColumns() - 1; c >= 0; --c)
        for (int r = board.usedRows() - 1; r >= 0; --r)
            if (!IsStripInUse(board.strip(c, r)))
                return StripRef{c, r};
    return std::nullopt;
}

// Draws one strip alone at the board's full-resolution geometry, for trying
// where a statement could go. One scratch copy of the board serves every try.
class TrialDrawing {
public:
    TrialDrawing(const CheckInput& in, StripRef ref)
        : board_(in.board)
        , geometry_(in.measure.geometry)
        , surface_(1, 1)
        , ref_(ref)
    {
        surface_.SetResolution(in.measure.dpiX, in.measure.dpiY);
    }

    std::vector<DrawnText> draw(const MenuStrip& strip)
    {
        board_.strip(ref_) = strip;
        Graphics graphics(surface_);
        DrawnBoard drawn;
        ComposeContext context;
        context.flags.SaveRenderActive = true;
        context.flags.MeasureOnly = true;
        context.flags.WhitePrint = board_.WhitePrintBackground;
        context.drawn = &drawn;
        DrawStripTexts(board_, ref_, PictureBoxBoard(geometry_, strip, ref_), geometry_, graphics, context);
        return std::move(drawn.texts);
    }

private:
    MenuBoard board_;
    BoardGeometry geometry_;
    Bitmap surface_;
    StripRef ref_;
};

// Nothing of the written strip comes near the board's edge, another strip's
// text, or another strip's picture or colour box: a statement squeezed
// against them would read as part of them.
bool FitsInPlace(const CheckInput& in, StripRef ref, const std::vector<DrawnText>& texts)
{
    if (texts.empty())
        return false;
    for (const DrawnText& t : texts) {
        if (t.ink.IsEmpty())
            continue;
        const float room = float(kClearanceEm * t.emPixels);
        const RectF near{t.ink.X - room, t.ink.Y - room, t.ink.Width + 2 * room, t.ink.Height + 2 * room};
        if (BoxLeavesBoard(near, in.measure))
            return false;
        for (const DrawnText& other : in.measure.drawn.texts)
            if (!(other.strip == ref) && BoxesOverlap(other.ink, near))
                return false;
        for (const DrawnArea& a : in.measure.drawn.areas)
            if (!(a.strip == ref) && BoxesOverlap(a.box, near))
                return false;
    }
    return true;
}

QString Wrapped(const QString& statement, const Font& font, double em, const StringFormat& format, double width)
{
    QStringList lines;
    QString current;
    for (const QString& word : statement.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && double(MeasureStringInk(candidate, font, em, RectF{}, format).Width) > width) {
            lines << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines.join(QStringLiteral("\r\n"));
}

// The sizes the painter gives the strip's main item: its strip height, type
// size (board pixels) and line pitch.
BlockMetrics SizesOf(const CheckInput& in, const MenuStrip& strip, StripRef ref)
{
    BlockMetrics m;
    ComputeSizeMetrics(m, strip, strip.MainItem, RectF::From(PictureBoxBoard(in.measure.geometry, strip, ref)),
                       in.measure.geometry.BoardDpi);
    m.EmSize *= in.measure.dpiY / 72.0;
    return m;
}

std::optional<Fix> WriteStatementFix(const CheckInput& in, const QString& statement)
{
    const std::optional<StripRef> free = FirstFreeStrip(in.board);
    if (!free)
        return std::nullopt;
    MenuStrip strip;
    ResetStrip(strip);
    TextBlock& block = strip.MainItem;
    // In the font and colour of the board's first declaration, no smaller
    // than its smallest one.
    double em = in.smallestDeclarationEm();
    if (const Declaration* first = in.firstDeclaration()) {
        const DrawnText* t = in.drawnOf(*first);
        block.Font = in.board.strip(first->strip).block(first->block).Font;
        block.Bold = (t->fontStyle & FontStyleBold) != 0;
        block.Italics = (t->fontStyle & FontStyleItalic) != 0;
        block.TextColor = Rgb(t->color.red(), t->color.green(), t->color.blue());
    }
    block.ScaleFactor = 1.0;
    const double perScale = SizesOf(in, strip, *free).EmSize;
    if (!(perScale > 0.0))
        return std::nullopt;
    if (!(em > 0.0))
        em = kFallbackScale * perScale;
    // Rounded up, so the size drawn is never a hair below the declaration's
    // (the float noise of a drawn size is not rounded up).
    block.ScaleFactor = std::ceil(em / perScale * 10000.0 - 1e-3) / 10000.0;
    const BlockMetrics sizes = SizesOf(in, strip, *free);
    em = sizes.EmSize;

    const FloatRect box = PictureBoxBoard(in.measure.geometry, strip, *free);
    const Font font = BlockFont(block, float(em * 72.0 / in.measure.dpiY));
    const StringFormat format = BlockStringFormat(AlignLeft);
    TrialDrawing trial(in, *free);
    for (const double width : kWidths) {
        block.Text = Wrapped(statement, font, em, format, double(box.Width) * width);
        const double height = double(SplitLines(block.Text).size()) * sizes.LinePitch;
        for (const double x : {kMargin, 1.0 - kMargin - width}) {
            for (const double y : {0.0, (sizes.StripHeight - height) / sizes.StripHeight}) {
                block.Xref = x;
                block.Yref = y;
                if (!FitsInPlace(in, *free, trial.draw(strip)))
                    continue;
                StripEdit e;
                e.strip = *free;
                e.newStrip = strip;
                Fix fix;
                fix.description = QStringLiteral("write the statement into the free strip in column %1, row %2")
                                      .arg(free->Column + 1)
                                      .arg(free->Row + 1);
                fix.edits.push_back(std::move(e));
                return fix;
            }
        }
    }
    return std::nullopt;
}

void CheckStatement(const CheckInput& in, const char* statement, std::vector<Finding>& out)
{
    if (!statement || BoardHolds(in, statement))
        return;
    const QString text = QString::fromUtf8(statement);
    Finding f = OnBoard(text, QStringLiteral("The board does not say %1").arg(Quoted(text)));
    f.fix = WriteStatementFix(in, text);
    out.push_back(std::move(f));
}

} // namespace

void CheckStatementMissing(const CheckInput& in, std::vector<Finding>& out)
{
    CheckStatement(in, in.rules.statement, out);
}

void CheckAvailabilityStatementMissing(const CheckInput& in, std::vector<Finding>& out)
{
    CheckStatement(in, kAvailabilityStatement, out);
}

void CheckStatementSize(const CheckInput& in, std::vector<Finding>& out)
{
    const double smallest = in.smallestDeclarationEm();
    if (!(smallest > 0.0))
        return;
    for (const StripFacts& s : in.strips)
        for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices}) {
            const TextBlock& block = in.board.strip(s.ref).block(kind);
            if (!HoldsStatement(block.Text, in.rules.statement) && !HoldsStatement(block.Text, kAvailabilityStatement))
                continue;
            const double em = in.measure.emOf(s.ref, kind);
            if (!(em > 0.0) || em >= smallest * (1.0 - 1e-6))
                continue;
            Finding f;
            f.strip = s.ref;
            f.block = FindingBlockOf(kind);
            f.text = block.Text;
            f.message = QStringLiteral("The statement in %1 is written smaller than the smallest calories on the "
                                       "board (%2 against %3 pixels).")
                            .arg(in.itemName(s.ref))
                            .arg(em, 0, 'f', 0)
                            .arg(smallest, 0, 'f', 0);
            f.where = in.inkOf(s.ref, kind);
            StripEdit e;
            e.strip = s.ref;
            e.scale = std::pair{kind, std::ceil(block.ScaleFactor * smallest / em * 10000.0 - 1e-3) / 10000.0};
            Fix fix;
            fix.description = QStringLiteral("raise its size to that of the smallest calories");
            fix.edits.push_back(std::move(e));
            f.fix = std::move(fix);
            out.push_back(std::move(f));
        }
}

} // namespace sw
