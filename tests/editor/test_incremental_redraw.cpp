// The edits the user makes most (typing, a click on a price, a step, a
// picture's zoom, a colour) compose again only the strips they touched and
// ask the window to repaint only that part of it; what can change more than
// strips (a resize, the white print, fonts) shows the whole board again.
#include "editor/preview_painter.h"
#include "editor_fixture.h"
#include "render/preview_composer.h"
#include "render/proxies.h"

#include <QFile>
#include <QRegion>

using namespace sw;
using namespace sw::test;

namespace {

constexpr StripRef kBurger{0, 2};
constexpr StripRef kBox{1, 4};

} // namespace

class IncrementalRedraw : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString package = makePackage("Lunch", 2, 12, [](MenuBoard& b) {
            for (int r = 0; r < 12; ++r) {
                b.strip(0, r).MainItem.Text = QStringLiteral("Item %1").arg(r);
                b.strip(0, r).Prices.Text = QStringLiteral("1.99^2.99");
                b.strip(0, r).Prices.Xref = 0.9;
                b.strip(0, r).Prices.GroupAlignment = AlignRight;
            }
            b.strip(kBox).BackGroundColor = PaletteColor(7);
        });
        controls.controls[ctl::MainItemEdit].Rect = QRect(220, 10, 200, 60);
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    EditorContext& ctx() { return dlg->context(); }
    // Another program rewrites the background (the file and the reduced copy
    // the preview may read instead) under the same names, or removes it.
    void rewriteBackground(const QImage& image)
    {
        for (const QString& path : {ctx().Board.BackgroundFileName, workFolder() + "/" + kBackgroundProxyFileName})
            if (QFile::exists(path)) {
                QFile::remove(path);
                if (!image.isNull()) {
                    ASSERT_TRUE(image.save(path, "JPEG"));
                }
            }
    }
    QRegion askedToRepaint() const
    {
        QRegion asked;
        for (const QRect& r : controls.invalidatedAreas)
            asked += r;
        return asked;
    }
    const BoardGeometry& geo() { return ctx().Geometry; }
    void clickPrice(StripRef s) { dlg->OnLButtonDown(PointIn(geo().TextBlockRect(s, TextBlockKind::Prices), 0.9, 0.5), {}); }

    // Runs `edit` and checks that it composed no whole board and repainted
    // less than a quarter of it; returns the area it repainted.
    QRegion expectPartial(const std::function<void()>& edit)
    {
        const int whole = dlg->preview().WholeCompositions();
        const int full = controls.invalidations;
        controls.invalidatedAreas.clear();
        edit();
        EXPECT_EQ(dlg->preview().WholeCompositions(), whole);
        EXPECT_EQ(controls.invalidations, full);
        QRegion repainted;
        for (const QRect& r : controls.invalidatedAreas)
            repainted += r;
        const FloatRect& b = geo().PreviewImageRect;
        long area = 0;
        for (const QRect& r : repainted.intersected(QRect(int(b.X), int(b.Y), int(b.Width), int(b.Height))))
            area += long(r.width()) * r.height();
        EXPECT_LT(area, long(b.Width * b.Height) / 4);
        return repainted;
    }
};

TEST_F(IncrementalRedraw, TypingAClickOnAPriceAndAStepRepaintOnlyTheirStrips)
{
    const QRegion click = expectPartial([&] { clickPrice(kBurger); });
    ASSERT_TRUE(ctx().State.TextEditActive());
    EXPECT_TRUE(click.intersects(geo().StripRect(kBurger).toQRectF().toAlignedRect()));
    const QRegion typed = expectPartial([&] {
        controls.setText(ctl::PricesEdit, "1.99^3.49");
        dlg->OnEditChanged(ctl::PricesEdit);
    });
    EXPECT_TRUE(typed.intersects(geo().TextBlockRect(kBurger, TextBlockKind::Prices).toQRectF().toAlignedRect()));
    EXPECT_FALSE(typed.intersects(geo().StripRect({0, 8}).toQRectF().toAlignedRect()));
    expectPartial([&] { dlg->OnCommand(ctl::MoveDown); });
    // A click on another price: the old strip loses its frames, the new one gets them.
    const QRegion other = expectPartial([&] { clickPrice({0, 9}); });
    EXPECT_TRUE(other.intersects(geo().StripRect(kBurger).toQRectF().toAlignedRect()));
    EXPECT_TRUE(other.intersects(geo().StripRect({0, 9}).toQRectF().toAlignedRect()));
}

// The grid's frame goes round the whole board: an outline coming or going
// beside it repaints the outline, not everything the frame surrounds.
TEST_F(IncrementalRedraw, WithTheGridShownTheOutlinesOfAClickRepaintOnlyTheirStrips)
{
    controls.check(ctl::VerticalGrid, true);
    dlg->OnCommand(ctl::VerticalGrid);
    expectPartial([&] { clickPrice(kBurger); });
    expectPartial([&] { clickPrice({0, 9}); });
}

TEST_F(IncrementalRedraw, ABoxStepAndAColourRepaintOnlyTheBox)
{
    expectPartial([&] { dlg->OnLButtonDown(PointIn(geo().PictureHitRect(kBox), 0.5, 0.5), {}); });
    ASSERT_TRUE(ctx().State.BackgroundEditActive());
    expectPartial([&] { dlg->OnCommand(ctl::MoveRight, KeyModifiers{true, false, false}); });
    const EdgeRect& swatch = ctx().Preview.SwatchRects[12];
    expectPartial([&] { dlg->OnLButtonDown(QPoint((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2), {}); });
    EXPECT_EQ(ctx().Board.strip(kBox).BackGroundColor, PaletteColor(12));
}

TEST_F(IncrementalRedraw, AStripDraggedToAnotherCellRepaintsOnlyTheCellsItLeftAndFilled)
{
    const KeyModifiers moving{false, true, false};
    const QPoint from = CentreOf(geo().TextBlockRect(kBurger, TextBlockKind::MainItem));
    const QPoint to = CentreOf(geo().StripRect({1, 8}));
    expectPartial([&] {
        dlg->OnRButtonDown(from, moving);
        dlg->OnMouseMove(to, moving);
        dlg->OnRButtonUp(to, moving);
    });
    EXPECT_EQ(ctx().Board.strip({1, 8}).MainItem.Text, "Item 2");
    EXPECT_FALSE(IsStripInUse(ctx().Board.strip(kBurger)));
}

// The grid is drawn over the board, and a brightness step rewrites a
// picture's working copy, which the composer notices: neither composes the
// whole board again.
TEST_F(IncrementalRedraw, TheGridAndABrightnessStepComposeNoWholeBoard)
{
    const int whole = dlg->preview().WholeCompositions();
    const int full = controls.invalidations;
    for (bool on : {true, false}) {
        controls.check(ctl::VerticalGrid, on);
        dlg->OnCommand(ctl::VerticalGrid);
    }
    EXPECT_EQ(dlg->preview().WholeCompositions(), whole);
    EXPECT_EQ(controls.invalidations, full);

    placePicture(kBox, "salad.jpg", 0.1, 0.5);
    dlg->OnLButtonDown(CentreOf(geo().PictureHitRect(kBox)), {});
    ASSERT_TRUE(ctx().State.PictureEditActive());
    // The first step puts the working copies in use, which changes every picture.
    dlg->OnCommand(ctl::BrightnessUp);
    const FloatRect& box = geo().PictureHitRect(kBox);
    const QPoint inside(int(box.X + box.Width * 0.6), int(box.Y + box.Height / 2));
    const int green = dlg->surface().pixelColor(inside).green();
    expectPartial([&] { dlg->OnCommand(ctl::BrightnessUp); });
    EXPECT_GT(dlg->surface().pixelColor(inside).green(), green);
}

TEST_F(IncrementalRedraw, AResizeTheWhitePrintAndFontChangesShowTheWholeBoard)
{
    const int whole = dlg->preview().WholeCompositions();
    controls.client = QSize(1100, 700);
    dlg->OnSize();
    EXPECT_GT(dlg->preview().WholeCompositions(), whole);
    controls.check(ctl::WhitePrint, true);
    const int beforeWhite = dlg->preview().WholeCompositions();
    dlg->OnCommand(ctl::WhitePrint);
    EXPECT_GT(dlg->preview().WholeCompositions(), beforeWhite);
    // Fonts registered for the layout (a face installed, say): the next
    // redraw of what changed composes all, even with no strip changed.
    const int beforeFonts = dlg->preview().WholeCompositions();
    ClearFontCache();
    paint();
    EXPECT_EQ(dlg->preview().WholeCompositions(), beforeFonts + 1);
}

// Around the board the preview area shows the dialog face only, however the
// window was resized before (the row of edit boxes above the preview grows
// and shrinks with the window, as in the real one).
TEST_F(IncrementalRedraw, AResizedWindowShowsNothingOfTheBoardsOldPlace)
{
    struct Size {
        QSize client;
        int editHeight;
    };
    for (const Size& size : {Size{{1400, 900}, 90}, Size{{900, 560}, 40}, Size{{1300, 820}, 70}, Size{{1000, 600}, 50}}) {
        controls.client = size.client;
        controls.controls[ctl::MainItemEdit].Rect = QRect(220, 10, 200, size.editHeight);
        dlg->OnSize();
        paint();
        const FloatRect& b = geo().PreviewImageRect;
        const QRect frame(int(b.X) - 2, int(b.Y) - 2, int(b.Width) + 4, int(b.Height) + 4);
        const QImage& surface = dlg->surface();
        int stale = 0;
        for (int y = 10 + size.editHeight; y < size.client.height(); ++y)
            for (int x = 220; x < size.client.width(); ++x)
                stale += !frame.contains(x, y) && surface.pixelColor(x, y) != kButtonFaceColor;
        EXPECT_EQ(stale, 0) << size.client.width() << "x" << size.client.height();
    }
}

// The grid's frame lies a pixel outside the board on the right and below;
// switched off, nothing of it stays.
TEST_F(IncrementalRedraw, TheGridSwitchedOffLeavesNoLineBesideTheBoard)
{
    const FloatRect& b = geo().PreviewImageRect;
    const int right = int(b.X + b.Width);
    const int bottom = int(b.Y + b.Height);
    auto besideTheBoard = [&] {
        int lined = 0;
        for (int y = int(b.Y); y < bottom; ++y)
            lined += dlg->surface().pixelColor(right, y) != kButtonFaceColor;
        for (int x = int(b.X); x < right; ++x)
            lined += dlg->surface().pixelColor(x, bottom) != kButtonFaceColor;
        return lined;
    };
    controls.check(ctl::VerticalGrid, true);
    dlg->OnCommand(ctl::VerticalGrid);
    ASSERT_GT(besideTheBoard(), 0);
    controls.check(ctl::VerticalGrid, false);
    dlg->OnCommand(ctl::VerticalGrid);
    EXPECT_EQ(besideTheBoard(), 0);
}

// A paint only shows the surface: when nothing changed since the last one it
// asks for no repaint of its own, or every paint would be followed by another.
TEST_F(IncrementalRedraw, APaintThatChangesNothingAsksForNoRepaint)
{
    paint();
    const int whole = dlg->preview().WholeCompositions();
    const int full = controls.invalidations;
    controls.invalidatedAreas.clear();
    paint();
    EXPECT_EQ(dlg->preview().WholeCompositions(), whole);
    EXPECT_EQ(controls.invalidations, full);
    EXPECT_TRUE(controls.invalidatedAreas.empty());
}

// A background the board cannot be drawn on (a greyscale one is shown bare)
// or that can no longer be read is shown once: the paints after that find
// nothing changed, compose nothing and ask for no repaint.
TEST_F(IncrementalRedraw, ABackgroundShownBareOrGoneAsksForOneRepaintOnly)
{
    QImage grey(800, 600, QImage::Format_Grayscale8);
    grey.fill(128);
    for (const QImage& background : {grey, QImage()}) {
        const char* what = background.isNull() ? "background removed" : "greyscale background";
        rewriteBackground(background);
        paint();
        const int whole = dlg->preview().WholeCompositions();
        const int full = controls.invalidations;
        controls.invalidatedAreas.clear();
        paint();
        EXPECT_EQ(dlg->preview().WholeCompositions(), whole) << what;
        EXPECT_EQ(controls.invalidations, full) << what;
        EXPECT_TRUE(controls.invalidatedAreas.empty()) << what;
    }
}

// A paint may cover only part of the window (a dialog closed over a corner of
// it). When what it finds changed composes the whole board again, it asks for
// the rest of the window too, or that would go on showing the board as it was.
TEST_F(IncrementalRedraw, AWholeCompositionInAPaintAsksForTheWholeWindow)
{
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"fonts installed", [] { ClearFontCache(); }},
        {"the background rewritten",
         [&] {
             QImage other(800, 600, QImage::Format_RGB32);
             other.fill(QColor(120, 40, 20));
             rewriteBackground(other);
         }},
    };
    for (const auto& [what, change] : changes) {
        paint();
        const int whole = dlg->preview().WholeCompositions();
        controls.invalidatedAreas.clear();
        change();
        paint();
        EXPECT_EQ(dlg->preview().WholeCompositions(), whole + 1) << what;
        EXPECT_TRUE((QRegion(QRect(QPoint(0, 0), controls.client)) - askedToRepaint()).isEmpty()) << what;
    }
}
