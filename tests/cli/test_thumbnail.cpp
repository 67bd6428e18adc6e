/*
 * Tests the thumbnail command. Each test packs a 2 x 4 board whose strips have known colours, runs
 * cli::RunThumbnail in this process and reads the output image. The checks are its size and pixel
 * colours at points inside given strips. Bad arguments, unreadable packages and unwritable outputs
 * must exit 1 with one line on standard error and no file.
 */
#include "cli/cli.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// The background fill. JPEG shifts colours slightly, so pixels are checked with Near.
const QColor kPhoto(30, 60, 90);

bool Near(const QColor& a, const QColor& b, int tolerance = 24)
{
    // Each channel must lie within the tolerance; e.g. (40, 50, 100) is near (30, 60, 90) at the
    // default 24.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

class Thumbnail : public SwTest {
protected:
    // Kept after each run, so a failing check can print the message.
    QString stderrText;

    int run(const QStringList& args)
    {
        QString stdoutText;
        stderrText.clear();
        QTextStream out(&stdoutText), err(&stderrText);
        const int status = cli::RunThumbnail(args, out, err);
        // The thumbnail command must never print to standard output, on success or failure.
        EXPECT_TRUE(stdoutText.isEmpty());
        return status;
    }

    // A 2 x 4 board packed by our own code: a red box in strip (0, 0), a green
    // picture filling strip (1, 1), the photograph elsewhere.
    QString makePackage(const QString& name, int w, int h, bool whitePrint = false)
    {
        const QString src = tempPath("src_" + name);
        QDir().mkpath(src);
        QImage bg(w, h, QImage::Format_RGB32);
        bg.fill(kPhoto);
        EXPECT_TRUE(bg.save(src + "/Background.jpg", "JPEG"));
        QImage pie(16, 16, QImage::Format_RGB32);
        pie.fill(Qt::green);
        EXPECT_TRUE(pie.save(src + "/pie.png", "PNG"));

        MenuBoard board;
        board.NumberOfRows = 4;
        board.WhitePrintBackground = whitePrint;
        board.strip(0, 0).BackGroundColor = Rgb(255, 0, 0);
        board.strip(1, 1).SubImageFileName = src + "/pie.png";
        board.strip(1, 1).SubImageCropPercentageX = 100;
        board.strip(1, 1).SubImageCropPercentageY = 100;

        PackRequest request;
        request.packagePath = tempPath(name);
        request.workFolder = src;
        request.backgroundSource = src + "/Background.jpg";
        // Here the document names the background by its full source path, not a bare name.
        request.documentText = WriteLayoutDocument(board, request.backgroundSource);
        request.picturePaths = {src + "/pie.png"};
        QString error;
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }
};

// The board, scaled so its longer side is SIZE: strips where the composer put
// them, and a package under any name (file managers hand over copies).
TEST_F(Thumbnail, ShowsTheComposedBoardAtTheAskedSize)
{
    const QString package = makePackage("Lunch_LAYOUT.TABLOR", 400, 200);
    ASSERT_TRUE(QFile::copy(package, tempPath("copy of lunch.tablor")));
    // The copy has no _LAYOUT name and contains spaces, yet it must render the same.
    for (const QString& path : {package, tempPath("copy of lunch.tablor")}) {
        SCOPED_TRACE(path.toStdString());
        const QString out = tempPath("thumb.png");
        QFile::remove(out);
        ASSERT_EQ(run({path, out, "100"}), 0) << stderrText.toStdString();
        const QImage thumb(out);
        // 400x200 scaled so the longer side is 100 gives 100x50. Columns are 50 px wide and rows
        // 12.5 px high.
        ASSERT_EQ(thumb.size(), QSize(100, 50));
        // (25, 6) lies in column 0, row 0 (the red box); (75, 19) lies in column 1, row 1 (the
        // picture); (25, 37) lies in column 0, row 2 (plain background).
        EXPECT_TRUE(Near(thumb.pixelColor(25, 6), Qt::red));
        EXPECT_TRUE(Near(thumb.pixelColor(75, 19), Qt::green));
        EXPECT_TRUE(Near(thumb.pixelColor(25, 37), kPhoto));
    }
}

TEST_F(Thumbnail, WhitePrintBoardsShowOnWhite)
{
    const QString package = makePackage("Menu_LAYOUT_WHITE_PRINT_BGND.TABLOR", 200, 400, true);
    ASSERT_EQ(run({package, tempPath("t.png"), "64"}), 0) << stderrText.toStdString();
    const QImage thumb(tempPath("t.png"));
    // A 200x400 portrait with longer side 64 gives 32x64. (8, 56) falls in column 0, row 3, an
    // empty strip, which must show white rather than kPhoto.
    ASSERT_EQ(thumb.size(), QSize(32, 64));
    EXPECT_TRUE(Near(thumb.pixelColor(8, 56), Qt::white));
}

// A small board is never enlarged; a large background is composed on the
// reduced working copy the preview would use.
TEST_F(Thumbnail, SizeIsCappedByTheBoardAndItsWorkingCopy)
{
    // Asking 256 for a 120x60 board still gives 120x60.
    ASSERT_EQ(run({makePackage("Small_LAYOUT.TABLOR", 120, 60), tempPath("s.png"), "256"}), 0);
    EXPECT_EQ(QImage(tempPath("s.png")).size(), QSize(120, 60));
    ASSERT_EQ(run({makePackage("Large_LAYOUT.TABLOR", 3400, 1700), tempPath("l.png"), "4000"}), 0);
    const QImage large(tempPath("l.png"));
    // Asking 4000 for a 3400x1700 background gives 1600x800. (400, 100) is then inside strip (0,
    // 0), which spans 800x200.
    EXPECT_EQ(large.size(), QSize(1600, 800));
    EXPECT_TRUE(Near(large.pixelColor(400, 100), Qt::red));
}

struct BadThumbnail {
    // Also serves as the test's name suffix.
    const char* name;
    QStringList args;
};

class ThumbnailErrors : public Thumbnail, public ::testing::WithParamInterface<BadThumbnail> { };

TEST_P(ThumbnailErrors, StatusOneOneLineAndNoFile)
{
    // Every case gets a non-zip file, a file cut off right after the zip signature, and a good
    // package. An argument starting with '@' becomes a temporary path, and "@" alone becomes the
    // temporary folder itself.
    writeFile("garbage_LAYOUT.TABLOR", "this is not a zip archive");
    writeFile("cut_LAYOUT.TABLOR", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    makePackage("Good_LAYOUT.TABLOR", 100, 50);
    QStringList args;
    for (const QString& a : GetParam().args)
        args << (a.startsWith("@") ? tempPath(a.mid(1)) : a);
    EXPECT_EQ(run(args), 1);
    EXPECT_TRUE(stderrText.startsWith("signwright: ")) << stderrText.toStdString();
    EXPECT_EQ(stderrText.count('\n'), 1) << stderrText.toStdString();
    EXPECT_FALSE(stderrText.contains("Thumbnail_LAYOUT")) << "names our private link";
    EXPECT_FALSE(QFile::exists(tempPath("out.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ThumbnailErrors,
    ::testing::Values(BadThumbnail{"noArguments", {}},
                      BadThumbnail{"noSize", {"@Good_LAYOUT.TABLOR", "@out.png"}},
                      BadThumbnail{"sizeZero", {"@Good_LAYOUT.TABLOR", "@out.png", "0"}},
                      BadThumbnail{"sizeNotANumber", {"@Good_LAYOUT.TABLOR", "@out.png", "large"}},
                      BadThumbnail{"sizeHuge", {"@Good_LAYOUT.TABLOR", "@out.png", "100000"}},
                      BadThumbnail{"missingPackage", {"@nowhere_LAYOUT.TABLOR", "@out.png", "128"}},
                      BadThumbnail{"notAZip", {"@garbage_LAYOUT.TABLOR", "@out.png", "128"}},
                      BadThumbnail{"cutZip", {"@cut_LAYOUT.TABLOR", "@out.png", "128"}},
                      BadThumbnail{"folder", {"@", "@out.png", "128"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Thumbnail, UnwritableOutputIsAnError)
{
    const QString package = makePackage("Lunch_LAYOUT.TABLOR", 100, 50);
    // A plain file named blocker means blocker/t.png cannot be created.
    writeFile("blocker", "a file where a folder should be");
    EXPECT_EQ(run({package, tempPath("blocker/t.png"), "64"}), 1);
    EXPECT_TRUE(stderrText.contains("cannot write")) << stderrText.toStdString();
}

} // namespace
