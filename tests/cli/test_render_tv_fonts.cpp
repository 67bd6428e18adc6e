/*
 * Checks that rendering a TV image uses a font carried inside the package when this computer lacks
 * the family. makePackage packs a dark 800 by 400 background and a four-row board whose strip (0,
 * 0) is written in the given family. When font bytes are given, it adds them as pkgfont.ttf,
 * listed in the package's font list. render runs the render command into package + ".tv.jpg" and
 * loads the result, so images can be compared pixel for pixel.
 */
#include "cli/cli.h"
#include "fonts/font_maker.h"
#include "layout_io/document_writer.h"
#include "layout_io/font_list_file.h"
#include "layout_io/package.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace sw;

namespace {

class RenderTvFonts : public SwTest {
protected:
    // A package whose main item of strip (0, 0) is written in `family`;
    // `fontFile` (when given) travels in the package as pkgfont.ttf.
    QString makePackage(const QString& name, const QString& family, const QByteArray& fontFile)
    {
        const QString src = tempPath("src_" + name);
        QDir().mkpath(src);
        QImage bg(800, 400, QImage::Format_RGB32);
        bg.fill(QColor(20, 20, 20));
        EXPECT_TRUE(bg.save(src + "/Background.jpg", "JPEG"));
        MenuBoard board;
        board.NumberOfRows = 4;
        // Wide and narrow letters side by side make a change of font show up in the rendered
        // pixels.
        board.strip(0, 0).MainItem.Text = "WWW iii Fish 4.99";
        board.strip(0, 0).MainItem.Font = family;

        PackRequest request;
        request.packagePath = tempPath(name);
        request.workFolder = src;
        request.backgroundSource = src + "/Background.jpg";
        request.documentText = WriteLayoutDocument(board, request.backgroundSource);
        // An empty fontFile packs neither a font file nor a font list.
        if (!fontFile.isEmpty()) {
            QFile f(src + "/pkgfont.ttf");
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(fontFile);
            // The font list entry reads "family,pkgfont.ttf;".
            request.layoutFontList = family + ",pkgfont.ttf;";
        }
        QString error;
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }

    QImage render(const QString& package)
    {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // Each package gets its own TV image beside it, so renders of different packages never
        // overwrite each other.
        const QString tv = package + ".tv.jpg";
        EXPECT_EQ(cli::RunRenderTv({package, "--out", tv}, out, err), 0) << errText.toStdString();
        return QImage(tv);
    }
};

TEST_F(RenderTvFonts, APackageDrawsWithTheFontItCarriesWhenThisComputerLacksIt)
{
    const QString family = sw::test::UniqueFamily("Carried Mono");
    const QByteArray font = sw::test::MakeTestFont(family);
    ASSERT_FALSE(font.isEmpty());

    // Without its font file the family falls back to the generic font. This
    // runs first: the carried font stays registered in this process.
    const QImage fallback = render(makePackage("NoFont_LAYOUT.TABLOR", family, {}));
    const QImage carried = render(makePackage("Carried_LAYOUT.TABLOR", family, font));
    // The carried font is a renamed Liberation Mono.
    const QImage reference =
        render(makePackage("Reference_LAYOUT.TABLOR", sw::test::kTestFontSourceFamily, {}));

    ASSERT_FALSE(carried.isNull());
    EXPECT_NE(carried, fallback);
    // Equality with the render that uses the source family shows that the carried file drew the
    // text, not a fallback.
    EXPECT_EQ(carried, reference);
    // Nothing was installed for the user.
    EXPECT_TRUE(QDir(tempPath("xdg/data/fonts")).isEmpty());
}

// A font file that is not a font gets one warning naming the file and the reason; the render still
// returns 0 and writes its image.
TEST_F(RenderTvFonts, AFontFileThatIsNotUsedIsNamedAndTheRenderGoesOn)
{
    const QString package = makePackage("Broken_LAYOUT.TABLOR", "Broken Family", "not a font at all");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(cli::RunRenderTv({package, "--out", package + ".tv.jpg"}, out, err), 0) << errText.toStdString();
    EXPECT_TRUE(errText.contains("signwright: warning: font file not used: pkgfont.ttf (not a font file)\n"))
        << errText.toStdString();
    EXPECT_FALSE(QImage(package + ".tv.jpg").isNull());
}

} // namespace
