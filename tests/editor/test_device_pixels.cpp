// The preview on a high-DPI screen: composed at the window's device pixels,
// while every rectangle the editor records and hit-tests stays in window
// pixels, so a click lands on what it lands on at ratio 1.
#include "editor/hit_tests.h"
#include "editor_fixture.h"
#include "render/proxies.h"
#include "support/pixel_blocks.h"
#include "support/texture_image.h"

using namespace sw;
using namespace sw::test;

namespace {

// StripRefs are {Column, Row}: kBurger is column 0, row 2.
constexpr StripRef kBurger{0, 2};
constexpr StripRef kFries{1, 5};
constexpr StripRef kBox{0, 6};
constexpr StripRef kPicture{1, 1};

// What a click did, as far as the user can see it.
struct Selection {
    // Block stays -1 unless a text edit is active, and the defaulted operator== compares every
    // field, so two clicks match only if all of them agree.
    ActiveEdit Edit = ActiveEdit::None;
    StripRef Strip{-1, -1};
    int Block = -1;
    int SelStart = 0;
    int SelEnd = 0;
    QString Label;
    bool operator==(const Selection&) const = default;
};

// gtest calls PrintTo to show a Selection in failure messages.
void PrintTo(const Selection& s, std::ostream* os)
{
    *os << "edit " << int(s.Edit) << " strip " << s.Strip.Column << "," << s.Strip.Row << " block " << s.Block
        << " selection " << s.SelStart << ".." << s.SelEnd << " label " << s.Label.toStdString();
}

} // namespace

class DevicePixelTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        MenuBoard board;
        board.NumberOfColumns = 2;
        // Two columns by 12 rows, the same extent the rectangle loops below walk.
        board.NumberOfRows = 12;
        MenuStrip& burger = board.strip(kBurger);
        burger.MainItem.Text = "Burger";
        burger.MainItem.ScaleFactor = 2.0;
        burger.MainItem.DropShadowColor = Rgb(0, 0, 0);
        burger.SubItems.Text = "with cheese";
        burger.SubItems.Yref = 0.6;
        // Two price lines, aligned right near the strip's right edge, so the left cell, the right
        // cell and the second line each give their own click case.
        burger.Prices.Text = "1.99^2.99^3.99\r\n4.99";
        burger.Prices.Xref = 0.95;
        burger.PriceTabSpacingFactor = 4.0;
        burger.Prices.GroupAlignment = AlignRight;
        board.strip(kFries).MainItem.Text = "Fries";
        // A price with a calorie part; the PricePart and CaloriePart cases click near its left and
        // its right end.
        board.strip(kFries).Prices.Text = "$2.49<250 Cal";
        board.strip(kFries).Prices.Xref = 0.9;
        board.strip(kFries).Prices.GroupAlignment = AlignRight;
        // A palette background with no picture, checked by colour on the composed surface.
        board.strip(kBox).BackGroundColor = PaletteColor(5);
        board.strip(kBox).MainItem.Text = "Specials";
        // A photograph-like background shows whether it was scaled to the screen or doubled.
        package = makePackage("Hidpi", board, TextureImage({960, 540}, 7));
    }

    // A fresh window object at `ratio` on the layout, with a picture placed
    // the way the picture commands place one.
    EditorContext& openAt(double ratio)
    {
        // Fresh controls each time, so the ratio and every caption and selection come from this
        // open alone.
        controls = FakeControls();
        controls.ratio = ratio;
        makeDialog().OnInitDialog();
        openByButton(package);
        EditorContext& ctx = dlg->context();
        const QString picture = workFolder() + "/salad.jpg";
        // The picture file is written again on every open, before the strip names it.
        TextureImage({300, 200}, 8).save(picture, "JPEG", 90);
        MenuStrip& s = ctx.Board.strip(kPicture);
        s.SubImageFileName = picture;
        s.SubImageCropPercentageX = 100;
        s.SubImageCropPercentageY = 100;
        s.XOffsetFactor = 0.5;
        s.XSizeFactor = 0.4;
        s.SubImageFrameIndex = 2;
        // Proxies are built and the preview redrawn after the picture is placed, so the geometry
        // records its hit rectangle.
        BuildProxiesForAllPictures(ctx.Board, ctx.Preview.Flags, prompter);
        dlg->preview().RedrawPreview();
        return ctx;
    }

    Selection clickAt(double ratio, QPoint point)
    {
        EditorContext& ctx = openAt(ratio);
        dlg->OnLButtonDown(point, {});
        const EditorState& st = ctx.State;
        // Everything the user sees after the click: the edit, the strip, the block, the prices
        // selection and the mode label.
        return Selection{st.Edit, st.EditedStrip(), st.TextEditActive() ? st.ActiveBlock : -1,
                         controls.selectionStart(ctl::PricesEdit), controls.selectionEnd(ctl::PricesEdit),
                         controls.caption(ctl::ModeLabel)};
    }

    QString package;
};

TEST_F(DevicePixelTest, EveryRecordedRectangleIsTheSameAtRatioOneAndTwo)
{
    // Copied, because the second openAt builds the window again and its geometry with it.
    const BoardGeometry one = openAt(1.0).Geometry;
    const BoardGeometry& two = openAt(2.0).Geometry;
    EXPECT_EQ(one.BoardRect, two.BoardRect);
    // Exact equality: any rounding that depends on the ratio fails here.
    EXPECT_EQ(one.PreviewScale, two.PreviewScale);
    EXPECT_EQ(one.PreviewImageRect, two.PreviewImageRect);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 12; ++r) {
            const StripRef s{c, r};
            SCOPED_TRACE(testing::Message() << c << "," << r);
            EXPECT_EQ(one.StripRect(s), two.StripRect(s));
            EXPECT_EQ(one.PictureHitRect(s), two.PictureHitRect(s));
            EXPECT_EQ(one.PriceColumnWidth(s), two.PriceColumnWidth(s));
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(one.TextBlockRect(s, TextBlockKind(b)), two.TextBlockRect(s, TextBlockKind(b)));
        }
    // Keeps the comparison from passing when every rectangle is empty.
    EXPECT_FALSE(one.TextBlockRect(kFries, TextBlockKind::Prices).isEmpty());
}

struct ClickCase {
    const char* name;
    StripRef strip;
    int target; // a TextBlockKind, 3 for the picture or box
    double fx, fy;
};

class DevicePixelClick : public DevicePixelTest, public testing::WithParamInterface<ClickCase> { };

TEST_P(DevicePixelClick, SelectsWhatItSelectsAtRatioOne)
{
    const ClickCase& c = GetParam();
    const BoardGeometry& g = openAt(1.0).Geometry;
    // Targets 0 to 2 are text blocks, and 3 takes the picture hit rectangle, which also covers the
    // colour box.
    const FloatRect target = c.target < 3 ? g.TextBlockRect(c.strip, TextBlockKind(c.target)) : g.PictureHitRect(c.strip);
    // An empty target would leave the click point meaningless.
    ASSERT_FALSE(target.isEmpty());
    const QPoint point = PointIn(target, c.fx, c.fy);
    const Selection atOne = clickAt(1.0, point);
    // Without this, a click that selected nothing at ratio 1 would match nothing at ratio 2 too.
    EXPECT_NE(atOne.Edit, ActiveEdit::None);
    // The same window-pixel point is used unchanged at ratio 2.
    EXPECT_EQ(clickAt(2.0, point), atOne);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DevicePixelClick,
    testing::Values(ClickCase{"MainItem", kBurger, 0, 0.1, 0.5}, ClickCase{"SubItems", kBurger, 1, 0.1, 0.5},
                    ClickCase{"LeftPriceCell", kBurger, 2, 0.1, 0.25}, ClickCase{"RightPriceCell", kBurger, 2, 0.92, 0.25},
                    ClickCase{"SecondPriceLine", kBurger, 2, 0.92, 0.8}, ClickCase{"CaloriePart", kFries, 2, 0.9, 0.5},
                    ClickCase{"PricePart", kFries, 2, 0.05, 0.5}, ClickCase{"Picture", kPicture, 3, 0.5, 0.5},
                    ClickCase{"ColourBox", kBox, 3, 0.8, 0.8}),
    [](const testing::TestParamInfo<ClickCase>& i) { return i.param.name; });

TEST_F(DevicePixelTest, TheBoardIsComposedAtTheScreensPixels)
{
    const EditorContext& ctx = openAt(2.0);
    const QImage& surface = dlg->surface();
    EXPECT_EQ(surface.devicePixelRatio(), 2.0);
    // The surface is twice the client area in each dimension.
    EXPECT_EQ(surface.size(), controls.client * 2);
    const FloatRect& board = ctx.Geometry.PreviewImageRect;
    // Window coordinates are truncated and then doubled: a board at X 10.6 starts at device pixel
    // 20.
    const QRect device(int(board.X) * 2, int(board.Y) * 2, int(board.Width) * 2, int(board.Height) * 2);
    // Drawn small and doubled, every block would be four equal pixels.
    EXPECT_LT(IdenticalBlockShare(surface, device), 0.5);
    // The colour box is where the window pixels say it is.
    const FloatRect box = ctx.Geometry.PictureHitRect(kBox);
    // The point is taken in window pixels and doubled to index the device-pixel surface.
    const QPoint inside = PointIn(box, 0.9, 0.9) * 2;
    // The expected colour is built from palette colour 5's own red, green and blue parts.
    EXPECT_EQ(surface.pixelColor(inside), QColor(RedOf(PaletteColor(5)), GreenOf(PaletteColor(5)), BlueOf(PaletteColor(5))));
}
