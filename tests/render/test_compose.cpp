/*
 * Tests ComposeBoard, which draws a board's strips onto a graphics target in layers. Also tests
 * RenderTvImage, which composes over a background picture and saves a JPEG, turned or as a white
 * print on request. The fixture places the board 1:1, computes the strip grid, fills the image
 * with kPhoto and composes, so a pixel still kPhoto shows nothing was drawn there.
 * AskRotationChoice stores a rotation choice in a file and ReadRotationChoice reads it back.
 */
#include "render/compose.h"
#include "render/font_collector.h"
#include "render/rotation_choice.h"
#include "render/tv_image.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <gtest/gtest.h>

using namespace sw;

namespace {

const QColor kPhoto(30, 60, 90);

// Compares channel by channel within a tolerance, so antialiasing and JPEG loss do not fail colour
// checks.
bool Near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

class Compose : public SwTest {
protected:
    MenuBoard board;
    BoardGeometry geometry;

    QString solidImage(const QString& name, int w, int h, const QColor& c, const char* format = "PNG")
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString path = tempPath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    // Places the board 1:1 as in a preview area larger than the image.
    void place(int w, int h)
    {
        PlaceBoard(geometry, {0, 0, w + 100, h + 100}, std::nullopt, {std::uint32_t(w), std::uint32_t(h), 96});
        ComputeStripGrid(geometry, board);
    }
    QImage compose(int w, int h, const ComposeContext& context = {})
    {
        Bitmap image(w, h);
        Graphics g(image);
        g.FillRectangle(kPhoto, RectF{0, 0, float(w), float(h)});
        EXPECT_TRUE(ComposeBoard(board, geometry, g, context));
        // The copy detaches the result from the Bitmap, which goes out of scope on return.
        return image.image().copy();
    }
};

// Strip (0, 0) carries a picture over its whole cell; strip (1, 0) has only a
// red box, shifted half a cell left so that it covers the picture's right half.
TEST_F(Compose, LayersDecideWhatCoversWhat)
{
    board.NumberOfRows = 4;
    board.strip(0, 0).SubImageFileName = solidImage("dish.png", 10, 10, Qt::green);
    board.strip(1, 0).BackGroundColor = Rgb(255, 0, 0);
    board.strip(1, 0).XOffsetFactor = -0.5;
    // With four rows on a 400 × 200 image the checks assume 200 × 50 cells, so the box moves from
    // x 200–400 to 100–300.
    place(400, 200);

    QImage image = compose(400, 200);
    EXPECT_TRUE(Near(image.pixelColor(50, 25), Qt::green));
    EXPECT_TRUE(Near(image.pixelColor(150, 25), Qt::red));  // the box lies over the picture
    // At x 350 the shifted box has moved away and the picture never reached, so the photo shows.
    EXPECT_TRUE(Near(image.pixelColor(350, 25), kPhoto));

    // A logo is drawn once more at the end, over the neighbour's box.
    const QString logo = tempPath("Logo_1.png");
    ASSERT_TRUE(QFile::copy(board.strip(0, 0).SubImageFileName, logo));
    board.strip(0, 0).SubImageFileName = logo;
    // Logo_1.png counts as a top-layer picture and is drawn again after every box: x 150 turns
    // green while x 250, beyond the picture, stays red.
    image = compose(400, 200);
    EXPECT_TRUE(Near(image.pixelColor(150, 25), Qt::green));
    EXPECT_TRUE(Near(image.pixelColor(250, 25), Qt::red));
}

// The picture is put down first and the strip's texts over it; a picture-less
// strip's texts lie over a neighbour's picture they reach into.
TEST_F(Compose, TextsLieOverPictures)
{
    board.NumberOfRows = 4;
    MenuStrip& pictured = board.strip(0, 0);
    pictured.SubImageFileName = solidImage("dish.png", 10, 10, Qt::green);
    pictured.MainItem.Text = "MMMMMMMM";
    pictured.MainItem.Xref = 0.05;
    pictured.MainItem.Yref = 0.05;
    MenuStrip& neighbour = board.strip(0, 1);
    neighbour.SubItems.Text = "MMMMMMMM";
    neighbour.SubItems.Xref = 0.05;
    neighbour.SubItems.Yref = -0.9;  // up into the pictured strip's lower half
    place(400, 200);

    const QImage image = compose(400, 200);
    // Counts near-white pixels with a wide tolerance, since glyph edges are blended with what lies
    // beneath.
    auto whiteIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Near(image.pixelColor(x, y), Qt::white, 40);
        return n;
    };
    EXPECT_GT(whiteIn(QRect(0, 0, 200, 25)), 20);
    // This band is the pictured strip's lower half, where the neighbour's raised text must show
    // over the picture.
    EXPECT_GT(whiteIn(QRect(0, 25, 200, 25)), 20);
    // The picture itself must still show where no text falls.
    EXPECT_TRUE(Near(image.pixelColor(195, 3), Qt::green));
}

TEST_F(Compose, TopLayerNamesAreCaseSensitiveAndOnlyInTheFileName)
{
    MenuStrip s;
    for (const char* name : {"/w/Logo_1.png", "/w/mylogo.jpg", "C:\\x\\symbol.gif"}) {
        s.SubImageFileName = name;
        // "logo" or "symbol" in lower case within the file name part marks a top-layer picture,
        // and backslash paths are split the same way.
        EXPECT_TRUE(IsTopLayerPicture(s)) << name;
    }
    // Upper case, a match only in a folder name, or an empty name do not count.
    for (const char* name : {"/w/LOGO.png", "/logo/pie.jpg", "/w/Symbol.png", ""}) {
        s.SubImageFileName = name;
        EXPECT_FALSE(IsTopLayerPicture(s)) << name;
    }
}

TEST_F(Compose, MissingPictureLeavesTheRestDrawnAndOldCellsLeaveNoTrace)
{
    board.NumberOfRows = 4;
    board.strip(0, 0).SubImageFileName = tempPath("gone.jpg");
    board.strip(0, 0).SubImageFrameIndex = 3;
    board.strip(1, 1).BackGroundColor = Rgb(0, 0, 255);
    // Left over from a larger grid: outside the used range.
    board.strip(2, 0).BackGroundColor = Rgb(255, 0, 0);
    board.strip(0, 5).BackGroundColor = Rgb(255, 0, 0);
    place(400, 200);
    const QImage image = compose(400, 200);
    // The missing picture leaves its cell's photo showing, while the blue box of strip (1, 1) is
    // still drawn.
    EXPECT_TRUE(Near(image.pixelColor(100, 25), kPhoto));
    EXPECT_TRUE(Near(image.pixelColor(300, 75), Qt::blue));
    EXPECT_TRUE(Near(image.pixelColor(0, 25), Qt::black));  // the missing picture's frame
    // Every seventh pixel is scanned: no red from the out-of-range strips may appear anywhere.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_FALSE(Near(image.pixelColor(x, y), Qt::red)) << x << "," << y;
}

TEST_F(Compose, NothingIsDrawnBeforeTheGridExists)
{
    board.strip(0, 0).BackGroundColor = Rgb(255, 0, 0);
    const QImage image = compose(100, 100);
    // Without place the strip grid was never computed, so even a coloured strip draws nothing.
    EXPECT_TRUE(Near(image.pixelColor(10, 10), kPhoto));
}

TEST_F(Compose, BoardImageThatCannotBeDrawnOnIsReportedNotCrashed)
{
    board.strip(0, 0).BackGroundColor = Rgb(255, 0, 0);
    place(100, 100);
    Bitmap empty;
    Graphics g(empty);
    // An empty Bitmap has no pixels to draw on; ComposeBoard must report that by returning false.
    EXPECT_FALSE(ComposeBoard(board, geometry, g, ComposeContext{}));
}

struct CountingCollector : FontCollector {
    int begun = 0;
    void BeginComposition() override { ++begun; }
};

TEST_F(Compose, EveryCompositionStartsTheFontListAfresh)
{
    CountingCollector fonts;
    ComposeContext context;
    context.fonts = &fonts;
    // This first composition runs before any grid exists and must still begin a font list, so the
    // count reaches 2 after the second.
    compose(50, 50, context);
    place(50, 50);
    compose(50, 50, context);
    EXPECT_EQ(fonts.begun, 2);
}

// The quantisation tables libjpeg writes for a quality, sorted: enough to tell
// quality 84 from its neighbours without trusting any encoder's file size.
std::vector<int> ExpectedLumaTable(int quality)
{
    static const int kStd[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                 14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                 18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    // For quality 84 the scale is 200 − 168 = 32, so a base value of 16 becomes (16 × 32 + 50) /
    // 100 = 5; each result is kept within 1 to 255.
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::vector<int> t;
    for (int v : kStd)
        t.push_back(std::clamp((v * scale + 50) / 100, 1, 255));
    // Sorting makes the comparison independent of the order in which the file stores the values.
    std::sort(t.begin(), t.end());
    return t;
}

std::vector<int> FirstJpegTable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const int dqt = b.indexOf("\xFF\xDB");
    // The 64 one-byte values follow five header bytes after the first match of the searched byte
    // pair. A file that is unreadable or too short gives an empty list, which cannot match.
    if (dqt < 0 || dqt + 5 + 64 > b.size())
        return {};
    std::vector<int> t;
    for (int i = 0; i < 64; ++i)
        t.push_back(std::uint8_t(b[dqt + 5 + i]));
    std::sort(t.begin(), t.end());
    return t;
}

TEST_F(Compose, TvImageIsTheComposedBackgroundAsJpegQuality84)
{
    board.NumberOfRows = 4;
    board.strip(1, 1).BackGroundColor = Rgb(255, 0, 0);
    const QString background = solidImage("Background.jpg", 640, 360, kPhoto, "JPEG");
    place(640, 360);
    TvImageRequest request;
    request.outputPath = tempPath("Lunch_TV.jpg");
    request.backgroundPath = background;
    int asked = 0;
    // The comma operator counts the call and still returns choice 1.
    request.chooseRotation = [&] { return ++asked, 1; };

    const QString out = RenderTvImage(board, geometry, request, ComposeContext{});
    EXPECT_EQ(out, tempPath("Lunch_TV.jpg"));
    EXPECT_EQ(asked, 0);  // a landscape board is never turned
    QImageReader reader(out);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage tv = reader.read();
    ASSERT_EQ(tv.size(), QSize(640, 360));
    // Four rows of 90 pixels and columns of 320 put strip (1, 1) at x 320–640, y 90–180, with
    // (480, 135) at its centre.
    EXPECT_TRUE(Near(tv.pixelColor(480, 135), Qt::red, 12));
    // This point lies in no coloured strip, so the background picture shows there.
    EXPECT_TRUE(Near(tv.pixelColor(100, 300), kPhoto, 12));
    EXPECT_EQ(FirstJpegTable(out), ExpectedLumaTable(84));
    // Guards the check above: if qualities 83 and 84 gave the same sorted table, it would prove
    // nothing.
    EXPECT_NE(ExpectedLumaTable(84), ExpectedLumaTable(83));
}

TEST_F(Compose, WhitePrintShowsStripsOnWhite)
{
    board.NumberOfRows = 4;
    board.WhitePrintBackground = true;
    board.strip(0, 0).SubImageFileName = solidImage("dish.png", 10, 10, Qt::green);
    board.strip(1, 1).BackGroundColor = Rgb(255, 0, 0);  // colour boxes are not printed
    const QString background = solidImage("Background.jpg", 400, 200, kPhoto, "JPEG");
    place(400, 200);
    TvImageRequest request;
    request.outputPath = tempPath("Menu_TV_WHITE_PRINT_BGND.jpg");
    request.backgroundPath = background;
    const QString out = RenderTvImage(board, geometry, request, ComposeContext{});
    EXPECT_EQ(out, tempPath("Menu_TV_WHITE_PRINT_BGND.jpg"));
    const QImage tv(out);
    EXPECT_TRUE(Near(tv.pixelColor(100, 25), Qt::green, 12));
    // Strip (1, 1) with its colour box and strip (1, 3) with nothing both come out white instead
    // of the background photo.
    EXPECT_TRUE(Near(tv.pixelColor(300, 75), Qt::white, 12));
    EXPECT_TRUE(Near(tv.pixelColor(300, 175), Qt::white, 12));
}

struct RotationCase {
    const char* name;
    int choice;
    bool print;
    QSize size;
    bool asked;
};

// Reuses the Compose fixture with a portrait 108 × 192 board. Each case gives the dialog's answer,
// whether to print, the expected output size and whether the dialog is asked.
class TvRotation : public Compose, public ::testing::WithParamInterface<RotationCase> { };

TEST_P(TvRotation, PortraitBoardsTurnOnRequest)
{
    const RotationCase& c = GetParam();
    board.NumberOfRows = 4;
    board.strip(0, 0).BackGroundColor = Rgb(255, 0, 0);  // marks the top-left corner
    const QString background = solidImage("Background.jpg", 108, 192, kPhoto, "JPEG");
    place(108, 192);
    TvImageRequest request;
    request.outputPath = tempPath("Menu_TV.jpg");
    request.backgroundPath = background;
    request.print = c.print;
    request.programDataFolder = tempPath("data");
    bool asked = false;
    request.chooseRotation = [&] { return asked = true, c.choice; };

    const QString out = RenderTvImage(board, geometry, request, ComposeContext{});
    // A print goes to print.jpg in the program data folder, is never turned and never asks.
    EXPECT_EQ(out, c.print ? tempPath("data/print.jpg") : tempPath("Menu_TV.jpg"));
    EXPECT_EQ(asked, c.asked);
    const QImage tv(out);
    ASSERT_EQ(tv.size(), c.size);
    // Where the red top-left strip ends up.
    const QPoint corner = c.choice == 1 && !c.print ? QPoint(tv.width() - 10, 10)
        : c.choice == 2 && !c.print                 ? QPoint(10, tv.height() - 10)
                                                    : QPoint(10, 10);
    // Choice 1 turns clockwise, moving the top-left corner to the top right; choice 2 turns the
    // other way, moving it to the bottom left.
    EXPECT_TRUE(Near(tv.pixelColor(corner), Qt::red, 16));
}

INSTANTIATE_TEST_SUITE_P(Compose, TvRotation,
                         ::testing::Values(RotationCase{"none", 0, false, {108, 192}, true},
                                           RotationCase{"clockwise", 1, false, {192, 108}, true},
                                           RotationCase{"counterClockwise", 2, false, {192, 108}, true},
                                           RotationCase{"printNeverAsks", 1, true, {108, 192}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Compose, BackgroundThatCannotBeReadGivesNoImage)
{
    place(100, 100);
    TvImageRequest request;
    request.outputPath = tempPath("Menu_TV.jpg");
    request.backgroundPath = writeFile("Background.jpg", "garbage");
    EXPECT_TRUE(RenderTvImage(board, geometry, request, ComposeContext{}).isEmpty());
    // No output file may be left behind when the background cannot be read.
    EXPECT_FALSE(QFile::exists(tempPath("Menu_TV.jpg")));
}

TEST(TvImageNames, PrintImageLivesInTheProgramDataFolder)
{
    EXPECT_EQ(PrintImagePath("/d"), "/d/print.jpg");
}

TEST_F(Compose, RotationChoiceIsRememberedAsOneUtf16Digit)
{
    const QString folder = tempPath("Moru Design");
    // A folder with no stored choice reads as 0, the choice that leaves the board unturned.
    EXPECT_EQ(ReadRotationChoice(folder), 0);

    test::ScriptedPrompter prompter;
    // Each AskRotationChoice call takes the next scripted answer: 2, then a dismissal, then an
    // out-of-range 7.
    prompter.rotations = {2, std::nullopt, 7};
    EXPECT_EQ(AskRotationChoice(prompter, folder), 2);
    QFile f(folder + "/RotationData.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The choice is stored as one UTF-16 little-endian digit: the character 2 followed by a zero
    // byte.
    EXPECT_EQ(f.readAll(), QByteArray("2\0", 2));
    f.close();

    // Dismissed: the stored choice stays and was preselected.
    EXPECT_EQ(AskRotationChoice(prompter, folder), 2);
    // The dialog is preselected with the stored choice: 0 before anything was stored, 2 on the
    // second call.
    EXPECT_EQ(prompter.rotationPreselected, (std::vector<int>{0, 2}));
    // Nonsense from the dialog counts as none.
    EXPECT_EQ(AskRotationChoice(prompter, folder), 0);
    EXPECT_EQ(ReadRotationChoice(folder), 0);

    // Only the two-byte forms of 1 and 2 read back. An out-of-range digit, a one-byte file, other
    // bytes ahead of the digit or an empty file all give 0.
    for (const auto& [bytes, expected] : std::vector<std::pair<QByteArray, int>>{
             {QByteArray("1\0", 2), 1}, {QByteArray("2\0", 2), 2}, {QByteArray("3\0", 2), 0},
             {QByteArray("1"), 0}, {QByteArray("\xFF\xFE" "1\0", 4), 0}, {QByteArray(), 0}}) {
        writeFile("Moru Design/RotationData.txt", bytes);
        EXPECT_EQ(ReadRotationChoice(folder), expected) << bytes.toHex().toStdString();
    }
}

} // namespace
