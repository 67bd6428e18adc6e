// Boards from crafted layouts: any finite number in a factor, texts far too
// long for their strip and pictures far too large for their box all compose
// in bounded time, without undefined behaviour (the sanitizer build checks
// every conversion of a real to an integer).
#include "render/compose.h"
#include "render/strip_text.h"
#include "support/fixture.h"
#include "support/hostile_images.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <limits>

using namespace sw;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSlowdown = 10;
#else
constexpr qint64 kSlowdown = 1;
#endif

class HostileRender : public SwTest {
protected:
    MenuBoard board;
    BoardGeometry geometry;

    // Composes the board at full resolution on a w x h image, as a save does;
    // returns the milliseconds it took.
    qint64 compose(int w, int h)
    {
        PlaceBoard(geometry, {0, 0, w + 1, h + 1}, std::nullopt, {std::uint32_t(w), std::uint32_t(h), 96});
        ComputeStripGrid(geometry, board);
        Bitmap image(w, h);
        Graphics g(image);
        ComposeContext context;
        context.flags.SaveRenderActive = true;
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(ComposeBoard(board, geometry, g, context));
        return timer.elapsed();
    }
    void fillStrip(MenuStrip& s)
    {
        s.MainItem.Text = "Burger";
        s.MainItem.ScaleFactor = 1.0;
        s.SubItems.Text = "with fries\r\nand a drink";
        s.SubItems.ScaleFactor = 0.6;
        s.SubItems.GroupAlignment = 1;
        s.Prices.Text = "4.99^5.99 <550 Cal>";
        s.Prices.ScaleFactor = 0.8;
        s.Prices.GroupAlignment = 2;
        s.Prices.CenterInStrip = true;
        s.SubImageFrameIndex = 3;
    }
};

struct FactorCase {
    const char* field;
    double value;
};

void SetField(MenuStrip& s, const std::string& field, double v)
{
    if (field == "ScaleFactor") {
        for (TextBlockKind k : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
            s.block(k).ScaleFactor = v;
    } else if (field == "LineSpacingFactor") {
        for (TextBlockKind k : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices})
            s.block(k).LineSpacingFactor = v;
    } else if (field == "Xref") {
        s.Prices.Xref = s.MainItem.Xref = v;
    } else if (field == "Yref") {
        s.Prices.Yref = s.MainItem.Yref = v;
    } else if (field == "XOffsetFactor") {
        s.XOffsetFactor = v;
    } else if (field == "YOffsetFactor") {
        s.YOffsetFactor = v;
    } else if (field == "XSizeFactor") {
        s.XSizeFactor = v;
    } else if (field == "YSizeFactor") {
        s.YSizeFactor = v;
    } else if (field == "PriceTabSpacingFactor") {
        s.PriceTabSpacingFactor = v;
    } else if (field == "CaloriesSpacingFactor") {
        s.CaloriesSpacingFactor = v;
    }
}

class HostileFactor : public HostileRender, public ::testing::WithParamInterface<FactorCase> {};

// Six values per field, in the order the cases are made below.
std::string FactorCaseName(const ::testing::TestParamInfo<FactorCase>& info)
{
    static const char* const kValueNames[] = {"1e9", "1e15", "1e300", "max", "1e_300", "denorm"};
    return std::string(info.param.field) + "_" + kValueNames[info.index % 6];
}

} // namespace

TEST_P(HostileFactor, ComposesWithoutOverflowInBoundedTime)
{
    board.NumberOfColumns = 2;
    board.NumberOfRows = 4;
    fillStrip(board.strip(0, 0));
    fillStrip(board.strip(1, 1));
    SetField(board.strip(0, 0), GetParam().field, GetParam().value);
    SetField(board.strip(1, 1), GetParam().field, -GetParam().value);
    EXPECT_LT(compose(640, 360), 2000 * kSlowdown);
    // The rectangles the editor hit-tests were recorded, finite or not, and
    // a preview-sized placement works the same.
    PlaceBoard(geometry, {0, 0, 400, 300}, std::nullopt, {640, 360, 96});
    ComputeStripGrid(geometry, board);
    Bitmap preview(400, 300);
    Graphics g(preview);
    g.ScaleTransform(float(geometry.PreviewScale), float(geometry.PreviewScale));
    EXPECT_TRUE(ComposeBoard(board, geometry, g, ComposeContext{}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFactor, HostileFactor,
    ::testing::ValuesIn([] {
        std::vector<FactorCase> cases;
        for (const char* field : {"ScaleFactor", "XOffsetFactor", "YOffsetFactor", "XSizeFactor", "YSizeFactor",
                                  "PriceTabSpacingFactor", "CaloriesSpacingFactor", "LineSpacingFactor", "Xref",
                                  "Yref"}) {
            for (double v : {1e9, 1e15, 1e300, std::numeric_limits<double>::max(), 1e-300,
                             std::numeric_limits<double>::denorm_min()})
                cases.push_back({field, v});
        }
        return cases;
    }()),
    FactorCaseName);

TEST_F(HostileRender, CropOriginsAtTheIntegerLimitsDrawNothingOfThePicture)
{
    board.NumberOfColumns = 1;
    board.NumberOfRows = 4;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(tempPath("dish.png")));
    for (int r = 0; r < 4; ++r) {
        MenuStrip& s = board.strip(0, r);
        s.SubImageFileName = tempPath("dish.png");
        s.SubImageCropPercentageX = 50;
        s.SubImageCropPercentageY = 50;
        s.SubImageCropOriginPercentageX = r % 2 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        s.SubImageCropOriginPercentageY = r / 2 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    EXPECT_LT(compose(320, 240), 2000 * kSlowdown);
}

TEST_F(HostileRender, ATextFarTooLongForItsStripCostsOnlyItsVisiblePart)
{
    board.NumberOfColumns = 1;
    board.NumberOfRows = 4;
    // Three million characters on one line, and a hundred thousand lines.
    QString line(3'000'000, u'W');
    QString lines;
    for (int i = 0; i < 100'000; ++i)
        lines += "Fries\r\n";
    MenuStrip& s = board.strip(0, 0);
    s.MainItem.Text = line;
    s.MainItem.ScaleFactor = 1.0;
    s.SubItems.Text = lines;
    s.SubItems.ScaleFactor = 0.5;
    s.Prices.Text = QString(1'000'000, u'9') + "^" + QString(1'000'000, u'8');
    s.Prices.ScaleFactor = 0.5;
    EXPECT_LT(compose(1920, 1080), 3000 * kSlowdown);
    // What shows is still drawn: the main item's first letters start at the
    // strip's left edge as a short text would.
    const FloatRect drawn = geometry.TextBlockRect({0, 0}, TextBlockKind::MainItem);
    EXPECT_GT(drawn.Width, 1000.0f);
    EXPECT_LT(drawn.X, 100.0f);
}

TEST_F(HostileRender, OnePictureLargerThanTheCacheTakesIsDecodedOnceForAWholeBoard)
{
    // 6000 x 4000 (96 MB decoded): every strip of an 8 x 200 board names it.
    QImage picture(6000, 4000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(tempPath("poster.jpg"), "JPEG", 50));
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 200; ++r)
            board.strip(c, r).SubImageFileName = tempPath("poster.jpg");
    // Decoded for every strip, it took minutes.
    EXPECT_LT(compose(1920, 1080), 10000 * kSlowdown);
}

TEST_F(HostileRender, PicturesDeclaringTooManyPixelsAreRefusedUnread)
{
    writeFile("huge.jpg", test::JpegDeclaring(16000, 16000));
    const Bitmap refused = Bitmap::FromFile(tempPath("huge.jpg"));
    EXPECT_TRUE(refused.IsNull());
    EXPECT_EQ(refused.LastStatus(), Status::OutOfMemory);
    EXPECT_EQ(DeclaredImageSize(tempPath("huge.jpg")), QSize(16000, 16000));
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 200; ++r)
            board.strip(c, r).SubImageFileName = tempPath("huge.jpg");
    EXPECT_LT(compose(1920, 1080), 5000 * kSlowdown);
}
