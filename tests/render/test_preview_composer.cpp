// The preview's composer: what it composes again after a change is what a
// whole composition of the same board gives, pixel for pixel, and what it
// cannot account for by strips makes it compose everything. Below it, the
// imaging layer's promise it rests on: a device clip changes no pixel it
// keeps, and a measuring run records where drawing would go.
#include "model/palette.h"
#include "render/preview_composer.h"
#include "support/fixture.h"
#include "support/texture_image.h"
#include "support/pixel_blocks.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace sw;

namespace {

using test::DifferingPixels;

// Wraps the shared test texture in a `Bitmap`, so every call with the same size yields the same
// pixels.
Bitmap Textured(int w, int h) { return Bitmap(test::TextureImage({w, h}, 5)); }

} // namespace

class PreviewComposerTest : public SwTest {
public:
    void SetUp() override
    {
        SwTest::SetUp();
        // Column 0 holds text strips with large, shadowed main items and right-aligned prices.
        // Column 1 holds coloured boxes, so changes in one column can reach into neighbouring
        // strips.
        board.NumberOfColumns = 2;
        board.NumberOfRows = 6;
        for (int r = 0; r < 6; ++r) {
            MenuStrip& s = board.strip(0, r);
            s.MainItem.Text = QStringLiteral("Item %1").arg(r);
            s.MainItem.Font = QStringLiteral("DejaVu Sans");
            s.MainItem.DropShadowColor = Rgb(0, 0, 0);
            s.MainItem.ScaleFactor = 1.6; // tall enough to reach the strip below
            s.Prices.Text = QStringLiteral("1.99^350 Cal<2.99");
            s.Prices.Xref = 0.95;
            s.Prices.GroupAlignment = AlignRight;
            board.strip(1, r).BackGroundColor = PaletteColor(4 + r);
            board.strip(1, r).MainItem.Text = QStringLiteral("Box %1").arg(r);
        }
        place(1.0);
    }
    void place(double ratio)
    {
        // Recomputes the board placement and strip grid from the current row and column counts; a
        // test calls it again after changing the counts.
        PlaceBoard(geometry, {0, 0, 700, 420}, std::nullopt, {640, 360, 96});
        ComputeStripGrid(geometry, board);
        source.background = &background;
        const EdgeRect& b = geometry.BoardRect;
        // The device size follows the board rectangle scaled by `ratio`, so a new ratio changes
        // the target image size.
        source.deviceSize = DeviceRect(QRect(b.left, b.top, b.width(), b.height()), ratio).size();
    }
    // A whole composition of the same board by a composer of its own.
    QImage whole()
    {
        PreviewComposer fresh;
        // Works on a copy so the fixture's geometry, which the tests inspect, is not rewritten by
        // the reference composition.
        BoardGeometry g = geometry;
        EXPECT_TRUE(fresh.ComposeAll(board, g, source));
        // Copied so the image outlives the local composer.
        return fresh.Image().copy();
    }

    MenuBoard board;
    BoardGeometry geometry;
    Bitmap background = Textured(640, 360);
    PreviewComposer::Source source;
    PreviewComposer composer;
};

TEST_F(PreviewComposerTest, AChangedStripIsComposedAgainAloneAndGivesTheWholeCompositionsPixels)
{
    ASSERT_TRUE(composer.ComposeAll(board, geometry, source));
    // Kept to show later that the longer text widened the recorded rectangle.
    const FloatRect before = geometry.TextBlockRect({0, 2}, TextBlockKind::MainItem);
    board.strip(0, 2).MainItem.Text = QStringLiteral("Item 2 renamed");
    board.strip(0, 2).MainItem.Yref = 0.4; // lower, over the strip below
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source));
    EXPECT_FALSE(composer.LastWasWhole());
    // The strip and the neighbours reaching into where it was or is, not the board.
    EXPECT_GE(composer.LastStripsDrawn(), 2);
    // 12 is the board's 2 × 6 strips, so fewer than 12 means not everything was recomposed.
    EXPECT_LT(composer.LastStripsDrawn(), 12);
    ASSERT_FALSE(composer.Damage().empty());
    for (const QRect& d : composer.Damage())
        EXPECT_LT(d.height(), composer.Image().height() / 2);
    // The partial update must match a full composition exactly, with zero differing pixels.
    EXPECT_EQ(DifferingPixels(composer.Image(), whole()), 0);
    EXPECT_GT(geometry.TextBlockRect({0, 2}, TextBlockKind::MainItem).Width, before.Width);
}

TEST_F(PreviewComposerTest, ChangesAtBothEndsDamageTwoRegionsNotAllBetween)
{
    ASSERT_TRUE(composer.ComposeAll(board, geometry, source));
    board.strip(0, 0).Prices.Text = QStringLiteral("9.99");
    board.strip(0, 5).Prices.Text = QStringLiteral("8.88");
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source));
    // Rows 0 and 5 are far apart, so the damage stays as two regions rather than one span over
    // rows 1 to 4.
    EXPECT_EQ(composer.Damage().size(), 2u);
    EXPECT_EQ(DifferingPixels(composer.Image(), whole()), 0);
}

TEST_F(PreviewComposerTest, MeasuredChangesArePaintedByTheNextCallThatPaints)
{
    ASSERT_TRUE(composer.ComposeAll(board, geometry, source));
    const QImage before = composer.Image().copy();
    board.strip(1, 3).BackGroundColor = PaletteColor(20);
    board.strip(1, 3).XOffsetFactor = 0.2;
    // Passing false measures the change without painting, so the image stays as before while the
    // geometry already reflects the new offset.
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source, false));
    EXPECT_EQ(DifferingPixels(composer.Image(), before), 0); // measured, not painted
    // The hit rectangle starts one preview-scale unit left of the picture box mapped to window
    // coordinates.
    EXPECT_EQ(geometry.PictureHitRect({1, 3}).X, BoardToWindow(geometry, PictureBoxBoard(geometry, board, {1, 3})).X - geometry.PreviewScale);
    board.strip(1, 3).XOffsetFactor = 0.1; // and changed again before the paint
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source, false));
    // This painting call must draw both measured changes, including the second offset.
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source));
    EXPECT_EQ(DifferingPixels(composer.Image(), whole()), 0);
}

TEST_F(PreviewComposerTest, RectanglesClearedByTheEditorComeBackAsAWholeCompositionWritesThem)
{
    ASSERT_TRUE(composer.ComposeAll(board, geometry, source));
    const BoardGeometry drawn = geometry;
    // Rectangles drawn by untouched strips must be written back by the next composition, just as a
    // whole composition would write them.
    ClearStripRects(geometry);
    // A strip whose prices are emptied no longer writes that rectangle: it stays cleared.
    board.strip(0, 4).Prices.Text.clear();
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source));
    EXPECT_EQ(geometry.TextBlockRect({0, 1}, TextBlockKind::Prices), drawn.TextBlockRect({0, 1}, TextBlockKind::Prices));
    EXPECT_EQ(geometry.PictureHitRect({1, 5}), drawn.PictureHitRect({1, 5}));
    EXPECT_TRUE(geometry.TextBlockRect({0, 4}, TextBlockKind::Prices).isEmpty());
}

struct WholeCause {
    const char* name;
    // Changes something outside the strip texts, so the next `ComposeChanged` cannot limit itself
    // to strips.
    std::function<void(PreviewComposerTest&)> change;
};

class ComposesEverything : public PreviewComposerTest, public testing::WithParamInterface<WholeCause> { };

TEST_P(ComposesEverything, WhenAnythingButTheStripsChanged)
{
    ASSERT_TRUE(composer.ComposeAll(board, geometry, source));
    GetParam().change(*this);
    ASSERT_TRUE(composer.ComposeChanged(board, geometry, source));
    EXPECT_TRUE(composer.LastWasWhole());
    EXPECT_EQ(DifferingPixels(composer.Image(), whole()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ComposesEverything,
    testing::Values(WholeCause{"WhitePrint", [](PreviewComposerTest& t) { t.board.WhitePrintBackground = true; }},
                    WholeCause{"Counts",
                               [](PreviewComposerTest& t) {
                                   t.board.NumberOfRows = 5;
                                   // Placement is redone so the grid matches the new row count.
                                   t.place(1.0);
                               }},
                    WholeCause{"DeviceRatio", [](PreviewComposerTest& t) { t.place(2.0); }},
                    WholeCause{"Background", [](PreviewComposerTest& t) { t.background = Textured(640, 360); }},
                    WholeCause{"Fonts", [](PreviewComposerTest&) { ClearFontCache(); }},
                    WholeCause{"ProxyFlags",
                               [](PreviewComposerTest& t) { t.source.context.flags.PictureProxiesInUse = true; }}),
    [](const testing::TestParamInfo<WholeCause>& i) { return i.param.name; });

// The imaging layer: whatever is drawn, a device clip leaves the pixels it
// keeps exactly as without it, and a measuring run records an extent that
// holds every pixel the drawing changes.
struct DrawingCase {
    const char* name;
    std::function<void(Graphics&)> draw;
};

class ClipAndExtent : public SwTest, public testing::WithParamInterface<DrawingCase> { };

TEST_P(ClipAndExtent, ClippedPixelsAreTheUnclippedOnesAndTheExtentHoldsThemAll)
{
    // Draws onto a fresh textured target under a fractional scale, with the given device clip and
    // optional extent recorder, and returns a copy of the result.
    auto render = [&](const QRect& clip, QRect* extent) {
        Bitmap target = Textured(300, 200);
        target.image().convertTo(QImage::Format_ARGB32_Premultiplied);
        Graphics g(target);
        g.SetClipInvariantImages(true);
        g.ScaleTransform(1.37f, 1.21f);
        g.SetDeviceClip(clip);
        g.SetExtentRecorder(extent);
        GetParam().draw(g);
        return target.image().copy();
    };
    // Converted to the same premultiplied format as the render target, so pixel values compare
    // directly.
    const QImage untouched = Textured(300, 200).image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect extent;
    // An empty clip rectangle is the unclipped reference; its extent is recorded for comparison
    // with the measuring run.
    const QImage full = render({}, &extent);
    QRect measured;
    {
        // A measuring context with no target must record the same extent as the real drawing.
        Graphics m(Graphics::MeasureOnly{}, 96, 96);
        m.ScaleTransform(1.37f, 1.21f);
        m.SetExtentRecorder(&measured);
        GetParam().draw(m);
    }
    EXPECT_EQ(measured, extent);
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (full.pixel(x, y) != untouched.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(extent.contains(x, y)) << x << "," << y;
            }
    // Guards against a drawing that changes nothing, which would make every check pass trivially.
    ASSERT_GT(changed, 0);
    // Three clips: a left band, an interior window and a top-right block.
    for (const QRect& clip : {QRect(0, 0, 97, 200), QRect(61, 33, 80, 51), QRect(150, 0, 150, 113)}) {
        const QImage clipped = render(clip, nullptr);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                // Inside the clip, pixels must match the unclipped drawing; outside it, the target
                // must be left untouched.
                const QRgb expected = clip.contains(x, y) ? full.pixel(x, y) : untouched.pixel(x, y);
                ASSERT_EQ(clipped.pixel(x, y), expected) << GetParam().name << " at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ClipAndExtent,
    testing::Values(
        DrawingCase{"Fill", [](Graphics& g) { g.FillRectangle(QColor(200, 30, 30), RectF{10.3f, 20.6f, 150.2f, 90.9f}); }},
        DrawingCase{"DashedFrame",
                    [](Graphics& g) {
                        Pen pen(QColor(250, 250, 250), 3.3f);
                        pen.SetDashPattern({2, 1});
                        g.DrawRectangle(pen, RectF{20.5f, 15.2f, 120.7f, 70.1f});
                    }},
        DrawingCase{"Text",
                    [](Graphics& g) {
                        StringFormat f;
                        f.SetAlignment(StringAlignment::Center);
                        g.DrawString(QStringLiteral("Cheeseburger 4.99"), Font(QStringLiteral("DejaVu Sans"), 21.5f,
                                                                               FontStyleBoldItalic),
                                     RectF{12.4f, 30.7f, 170.0f, 40.0f}, f, QColor(255, 220, 0));
                    }},
        DrawingCase{"Picture", [](Graphics& g) { g.DrawImage(Textured(97, 61), RectF{33.3f, 21.7f, 140.6f, 88.2f}); }}),
    [](const testing::TestParamInfo<DrawingCase>& i) { return i.param.name; });
