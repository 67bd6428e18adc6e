/*
 * Paints a board's strips in three passes over the used grid, column by column and row by row. The
 * first pass draws strips with a picture: their colour box, then the picture and texts. The second
 * draws strips without a picture, so these lie above the pictures. The last redraws the content of
 * strips whose picture file is named like a logo or symbol, over everything else. Passes bundles
 * the board, geometry, graphics and context for one composition, recording each strip's extent and
 * reporting drawn areas. MeasureStripPasses runs one strip's colour and content with a single
 * recorder to learn its bounds.
 */
#include "render/compose.h"

#include "render/drawn_items.h"
#include "render/font_collector.h"
#include "render/strip_picture.h"
#include "render/strip_text.h"

namespace sw {

namespace {

bool HasPicture(const MenuStrip& strip) { return !strip.SubImageFileName.isEmpty(); }

struct Passes {
    const MenuBoard& board;
    BoardGeometry& geometry;
    Graphics& graphics;
    const ComposeContext& context;
    ComposeScope scope;

    // Each pass records into its strip's extent.
    void recordFor(StripRef ref)
    {
        // When extents are requested, each strip's drawing grows its own slot, found by GridIndex
        // of its ref; without them this sets no recorder.
        if (scope.extents)
            graphics.SetExtentRecorder(&(*scope.extents)[size_t(GridIndex(ref))]);
    }

    void color(const MenuStrip& strip, StripRef ref)
    {
        recordFor(ref);
        const FloatRect filled =
            DrawStripColorPass(geometry, strip, ref, PictureBoxBoard(geometry, strip, ref), graphics, context.flags);
        // An empty filled rect means nothing was coloured, so no drawn area is reported.
        if (context.drawn && !filled.isEmpty())
            context.drawn->add(DrawnArea{0, ref, DrawnAreaKind::ColourBox, RectF::From(filled)});
    }

    // The texts, with the picture put down under them as the first drawn
    // block is reached (a box of no width shows neither).
    void content(const MenuStrip& strip, StripRef ref)
    {
        recordFor(ref);
        const FloatRect box = PictureBoxBoard(geometry, strip, ref);
        std::function<void()> drawPicture;
        if (HasPicture(strip))
            drawPicture = [&] {
                if (DrawStripPicture(geometry, strip, box, graphics, context.flags) && context.drawn)
                    context.drawn->add(DrawnArea{0, ref, DrawnAreaKind::Picture, RectF::From(box)});
            };
        DrawStripTexts(board, ref, box, geometry, graphics, context, drawPicture);
    }

    template <typename Visit>
    void eachStripInUse(Visit visit)
    {
        for (int c = 0; c < board.usedColumns(); ++c) {
            for (int r = 0; r < board.usedRows(); ++r) {
                const StripRef ref{c, r};
                // A scope mask limits composition to the marked strips; unmarked ones are skipped
                // in every pass.
                if (scope.only && !(*scope.only)[size_t(GridIndex(ref))])
                    continue;
                const MenuStrip& strip = board.strip(ref);
                if (IsStripInUse(strip))
                    visit(strip, ref);
            }
        }
        // Cleared after each pass, so later drawing cannot grow the last strip's extent.
        graphics.SetExtentRecorder(nullptr);
    }
};

} // namespace

bool IsTopLayerPicture(const MenuStrip& strip)
{
    const QString& path = strip.SubImageFileName;
    // Takes the name after the last slash of either kind, so "a\b/Logo.png" gives "Logo.png"; with
    // no slash, cut is -1 and the whole path is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    return name.contains(QStringLiteral("logo")) || name.contains(QStringLiteral("Logo"))
        || name.contains(QStringLiteral("symbol"));
}

bool ComposeBoard(const MenuBoard& board, BoardGeometry& geometry, Graphics& graphics, const ComposeContext& context)
{
    return ComposeBoard(board, geometry, graphics, context, ComposeScope{});
}

bool ComposeBoard(const MenuBoard& board, BoardGeometry& geometry, Graphics& graphics, const ComposeContext& context,
                  const ComposeScope& scope)
{
    // Called before any early return, so the font collector begins a composition even when nothing
    // gets drawn.
    if (context.fonts)
        context.fonts->BeginComposition();
    if (graphics.GetLastStatus() != Status::Ok)
        return false;
    // Without a computed grid there is nothing to place; this counts as success, not failure.
    if (!geometry.gridComputed())
        return true;

    // The copy carries the board's WhitePrintBackground into every pass without changing the
    // caller's context.
    ComposeContext effective = context;
    effective.flags.WhitePrint = board.WhitePrintBackground;
    Passes passes{board, geometry, graphics, effective, scope};

    // Strips with pictures go first, so the texts and colour of strips without one, drawn next,
    // lie above them.
    passes.eachStripInUse([&](const MenuStrip& strip, StripRef ref) {
        passes.color(strip, ref);
        if (HasPicture(strip))
            passes.content(strip, ref);
    });
    passes.eachStripInUse([&](const MenuStrip& strip, StripRef ref) {
        if (HasPicture(strip))
            return;
        passes.color(strip, ref);
        passes.content(strip, ref);
    });
    // Logo and symbol pictures have their content drawn once more, last, over all other strips.
    passes.eachStripInUse([&](const MenuStrip& strip, StripRef ref) {
        if (HasPicture(strip) && IsTopLayerPicture(strip))
            passes.content(strip, ref);
    });
    return true;
}

QRect MeasureStripPasses(const MenuBoard& board, StripRef ref, BoardGeometry& geometry, Graphics& graphics,
                         const ComposeContext& context)
{
    const MenuStrip& strip = board.strip(ref);
    // A strip outside the grid or the used range, or not in use, measures as an empty rect.
    if (!geometry.gridComputed() || !board.isInUsedRange(ref) || !IsStripInUse(strip))
        return {};
    ComposeContext effective = context;
    effective.flags.WhitePrint = board.WhitePrintBackground;
    QRect extent;
    // One recorder collects both passes, so the result is the union of colour box, picture and
    // texts.
    graphics.SetExtentRecorder(&extent);
    Passes passes{board, geometry, graphics, effective, ComposeScope{}};
    passes.color(strip, ref);
    passes.content(strip, ref);
    graphics.SetExtentRecorder(nullptr);
    return extent;
}

} // namespace sw
