/*
 * Checks the naming rules for layout files: names derived from a base, the temporary archive,
 * earlier-named package and TV image derived from a package path, and the way back from a TV
 * image. It also covers save names under the white-print setting and the conversion of legacy
 * documents. Only the file-name part of a path takes part in renaming; folders in the path stay as
 * given. Scrambling, removal of selection markers and UTF-16LE conversion are pinned down too,
 * along with parsing, writing and reading of the font list.
 */
#include "layout_io/font_list_file.h"
#include "layout_io/naming.h"
#include "layout_io/scramble.h"
#include "model/board.h"
#include "support/fixture.h"

#include <QFile>

namespace sw {
namespace {

TEST(LayoutNames, FromBase)
{
    EXPECT_EQ(PackageName("Lunch"), "Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(WhitePrintPackageName("Lunch"), "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR");
    EXPECT_EQ(TvImageName("Lunch"), "Lunch_TV.jpg");
    EXPECT_EQ(WhitePrintTvImageName("Lunch"), "Lunch_TV_WHITE_PRINT_BGND.jpg");
    EXPECT_EQ(LegacyDocumentName("Lunch"), "TablorLayout_Lunch.XTABLOR");
    EXPECT_EQ(LegacySupportFolderName("Lunch"), "Lunch_SupportFiles");
    EXPECT_EQ(LegacyBackgroundName("Lunch"), "Lunch-TABLORBGD.jpg");
}

// An empty string means that no such path exists for the package.
struct PathCase {
    const char* package;
    const char* temporary;
    const char* earlier;
    const char* tvImage;
};

class PackagePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PackagePathTest, DerivedNames)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(TemporaryArchivePath(c.package), c.temporary);
    EXPECT_EQ(EarlierPackagePath(c.package), c.earlier);
    EXPECT_EQ(TvImagePathForPackage(c.package), c.tvImage);
}

// "/m/Lunch.tablor" has a lower-case extension, so it gets no temporary or earlier path, and its
// TV name just appends "_TV.jpg". For "A_LAYOUTB_LAYOUT", the earlier name drops every "_LAYOUT"
// to give "AB", while the TV name replaces only the final one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackagePathTest,
    ::testing::Values(
        PathCase{"/m/Lunch_LAYOUT.TABLOR", "/m/Lunch_LAYOUT.zip", "/m/Lunch.TABLOR", "/m/Lunch_TV.jpg"},
        PathCase{"/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.zip",
                 "/m/Lunch_WHITE_PRINT_BGND.TABLOR", "/m/Lunch_TV_WHITE_PRINT_BGND.jpg"},
        // Folders are never part of the rename: a folder named with "_LAYOUT"
        // or ".TABLOR" stays as it is.
        PathCase{"/m/Old_LAYOUTS.TABLOR/Lunch_LAYOUT.TABLOR", "/m/Old_LAYOUTS.TABLOR/Lunch_LAYOUT.zip",
                 "/m/Old_LAYOUTS.TABLOR/Lunch.TABLOR", "/m/Old_LAYOUTS.TABLOR/Lunch_TV.jpg"},
        // Without "_LAYOUT" there is no earlier name: never the package itself.
        PathCase{"/m/Lunch.TABLOR", "/m/Lunch.zip", "", "/m/Lunch_TV.jpg"},
        PathCase{"/m/Lunch.tablor", "", "", "/m/Lunch.tablor_TV.jpg"},
        // Only the final suffix makes the TV name: a base holding "_LAYOUT"
        // keeps it rather than turning into another layout's TV image.
        PathCase{"/m/A_LAYOUTB_LAYOUT.TABLOR", "/m/A_LAYOUTB_LAYOUT.zip", "/m/AB.TABLOR", "/m/A_LAYOUTB_TV.jpg"}));

TEST(LayoutNames, TvImageLeadsToItsPackage)
{
    EXPECT_TRUE(IsTvImagePath("/m/Lunch_TV.jpg"));
    // "_TV" in a folder name does not make a TV image.
    EXPECT_FALSE(IsTvImagePath("/m/My_TV_menus/Lunch_LAYOUT.TABLOR"));
    EXPECT_EQ(PackagePathForTvImage("/m/Lunch_TV.jpg"), "/m/Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(PackagePathForTvImage("/m/Lunch_TV_WHITE_PRINT_BGND.jpg"), "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR");
    // The folder "My_TV.jpgs" is left as it is; only the file name maps to the package.
    EXPECT_EQ(PackagePathForTvImage("/m/My_TV.jpgs/Lunch_TV.jpg"), "/m/My_TV.jpgs/Lunch_LAYOUT.TABLOR");
}

TEST(LayoutNames, PackageClassificationIsCaseSensitive)
{
    // Only an exact upper-case ".TABLOR" on the file name counts. The legacy ".XTABLOR" and a
    // folder ending in ".TABLOR" do not.
    EXPECT_TRUE(IsPackagePath("/m/Lunch_LAYOUT.TABLOR"));
    EXPECT_FALSE(IsPackagePath("/m/menu.tablor"));
    EXPECT_FALSE(IsPackagePath("/m/TablorLayout_Lunch.XTABLOR"));
    EXPECT_FALSE(IsPackagePath("/m.TABLOR/Lunch"));
}

TEST(LayoutNames, SaveNameCarriesExactlyTheMatchingSuffix)
{
    // The save name swaps in the suffix that matches the flag, a bare name gains one, and
    // "_LAYOUT" in a folder is ignored.
    EXPECT_EQ(PackagePathForSave("/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", false), "/m/Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(PackagePathForSave("/m/Lunch_LAYOUT.TABLOR", true), "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR");
    EXPECT_EQ(PackagePathForSave("/m/Lunch", false), "/m/Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(PackagePathForSave("/m_LAYOUT/Lunch.TABLOR", false), "/m_LAYOUT/Lunch_LAYOUT.TABLOR");
}

struct SaveNameCase {
    const char* chosen;
    bool whitePrint;
    const char* package;
    const char* tvImage;
};

class SaveNames : public ::testing::TestWithParam<SaveNameCase> {};

// Whatever is typed or picked, the pair carries the suffixes of the tick and
// the TV image leads back to the package it was saved with.
TEST_P(SaveNames, ThePairAlwaysReopens)
{
    const SaveNameCase& c = GetParam();
    const QString package = PackagePathForSave(c.chosen, c.whitePrint);
    EXPECT_EQ(package, c.package);
    EXPECT_EQ(TvImagePathForPackage(package), c.tvImage);
    // Mapping the TV image back must give exactly the package path it was derived from.
    EXPECT_EQ(PackagePathForTvImage(TvImagePathForPackage(package)), package);
}

// "My_TVmenu" loses its "_TV" to give "Mymenu", and "photo.jpg.menu" loses its ".jpg" to give
// "photo.menu", so the TV name of the saved package maps back to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveNames,
    ::testing::Values(
        SaveNameCase{"/m/Lunch", false, "/m/Lunch_LAYOUT.TABLOR", "/m/Lunch_TV.jpg"},
        SaveNameCase{"/m/Lunch", true, "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", "/m/Lunch_TV_WHITE_PRINT_BGND.jpg"},
        SaveNameCase{"/m/Lunch_LAYOUT.TABLOR", true, "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR",
                     "/m/Lunch_TV_WHITE_PRINT_BGND.jpg"},
        SaveNameCase{"/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", false, "/m/Lunch_LAYOUT.TABLOR", "/m/Lunch_TV.jpg"},
        // A picked TV image, or a base holding "_TV" or ".jpg".
        SaveNameCase{"/m/Lunch_TV.jpg", false, "/m/Lunch_LAYOUT.TABLOR", "/m/Lunch_TV.jpg"},
        SaveNameCase{"/m/Lunch_TV_WHITE_PRINT_BGND.jpg", true, "/m/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR",
                     "/m/Lunch_TV_WHITE_PRINT_BGND.jpg"},
        SaveNameCase{"/m/My_TVmenu.TABLOR", false, "/m/Mymenu_LAYOUT.TABLOR", "/m/Mymenu_TV.jpg"},
        SaveNameCase{"/m/photo.jpg.menu", false, "/m/photo.menu_LAYOUT.TABLOR", "/m/photo.menu_TV.jpg"},
        // Folders are never renamed.
        SaveNameCase{"/m/MENU_LAYOUTS/Lunch", false, "/m/MENU_LAYOUTS/Lunch_LAYOUT.TABLOR",
                     "/m/MENU_LAYOUTS/Lunch_TV.jpg"},
        SaveNameCase{"/Shop_TV.jpg/Lunch.TABLOR", false, "/Shop_TV.jpg/Lunch_LAYOUT.TABLOR",
                     "/Shop_TV.jpg/Lunch_TV.jpg"}));

TEST(LayoutNames, LegacyDocumentsConvertToTheirPackageOnly)
{
    // Only a file named exactly "TablorLayout_<base>.XTABLOR" converts. A lower-case name or a
    // package gives an empty path, and the folder prefix is untouched.
    EXPECT_EQ(PackagePathForLegacyDocument("/m/TablorLayout_Lunch.XTABLOR"), "/m/Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(PackagePathForLegacyDocument("/TablorLayout_x/TablorLayout_Lunch.XTABLOR"),
              "/TablorLayout_x/Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(PackagePathForLegacyDocument("/m/menu.xtablor"), "");
    EXPECT_EQ(PackagePathForLegacyDocument("/m/Lunch_LAYOUT.TABLOR"), "");
}

TEST(Scrambling, ReversesAndShiftsCodeUnits)
{
    // "<>" is reversed to "><", then each code unit is raised by one, giving "?=".
    EXPECT_EQ(Scramble("<>"), "?=");
    // A surrogate pair and U+FFFF are included; unscrambling must restore every code unit exactly.
    const QString doc = QStringLiteral("<MenuData>\r\n<T>\u00e9\U0001F354 \uFFFF</T></MenuData>");
    EXPECT_EQ(Unscramble(Scramble(doc)), doc);
    EXPECT_EQ(Scramble(QString(QChar(0xFFFF))), QString(QChar(0))) << "wraps modulo 65536";
    // Every '~' is removed, wherever it stands.
    EXPECT_EQ(RemoveSelectionMarkers("~4.~99~"), "4.99");
}

TEST(Scrambling, SelectionMarkersLeaveEveryPricesTextOfABoard)
{
    MenuBoard board;
    board.NumberOfColumns = 1;
    board.NumberOfRows = 4;
    // Only prices texts lose their '~' markers, in every cell of the grid, including cells beyond
    // the board's used columns and rows.
    board.strip(0, 1).Prices.Text = "~4.99^5.~99";
    board.strip(0, 1).MainItem.Text = "Soup ~ Salad";
    board.strip(MenuBoard::GridColumns - 1, MenuBoard::GridRows - 1).Prices.Text = "1~.00"; // beyond the used cells
    RemoveSelectionMarkers(board);
    EXPECT_EQ(board.strip(0, 1).Prices.Text, "4.99^5.99");
    EXPECT_EQ(board.strip(0, 1).MainItem.Text, "Soup ~ Salad");
    EXPECT_EQ(board.strip(MenuBoard::GridColumns - 1, MenuBoard::GridRows - 1).Prices.Text, "1.00");
}

TEST(Scrambling, Utf16LeBytes)
{
    // Two bytes per code unit, low byte first, with no byte-order mark.
    EXPECT_EQ(ToUtf16LeBytes("<A"), QByteArray("<\0A\0", 4));
    EXPECT_EQ(FromUtf16LeBytes(QByteArray("<\0A\0Z", 5)), "<A") << "odd trailing byte dropped";
    const QString text = QStringLiteral("\u00e9\u20ac\U0001F354");
    EXPECT_EQ(FromUtf16LeBytes(ToUtf16LeBytes(text)), text);
}

TEST(FontListText, ParsesEntriesAndRefusesPathsAsFileNames)
{
    // The last entry is accepted without a closing ';'.
    EXPECT_EQ(ParseLayoutFontList("Arial,arial.ttf;Segoe UI Black,seguibl.ttf;Tail,tail.ttf"),
              (QList<FontFileEntry>{{"Arial", "arial.ttf"}, {"Segoe UI Black", "seguibl.ttf"}, {"Tail", "tail.ttf"}}));
    // These entries are dropped: one without a comma, file names with '/' or '\\', an empty file
    // name and "..". Only "Good" remains.
    EXPECT_EQ(ParseLayoutFontList("NoComma;Evil,../x.ttf;Evil2,a\\b.ttf;Empty,;Dot,..;Good,g.ttf;"),
              (QList<FontFileEntry>{{"Good", "g.ttf"}}));
    EXPECT_TRUE(ParseLayoutFontList("").isEmpty());
}

class FontListFileTest : public SwTest {};

TEST_F(FontListFileTest, WritesBareUtf16AndReadsItBack)
{
    ASSERT_TRUE(WriteFontFileNames(tempPath(), "Arial,arial.ttf;"));
    QFile f(tempPath("FontFileNames.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ToUtf16LeBytes("Arial,arial.ttf;"));
    EXPECT_EQ(ReadFontFileNames(tempPath()), (QList<FontFileEntry>{{"Arial", "arial.ttf"}}));

    // A list written with a byte order mark elsewhere, and a missing list.
    writeFile("bom/FontFileNames.txt", QByteArray("\xFF\xFE", 2) + ToUtf16LeBytes("Impact,impact.ttf;"));
    EXPECT_EQ(ReadFontFileNames(tempPath("bom")), (QList<FontFileEntry>{{"Impact", "impact.ttf"}}));
    // A folder with no list gives an empty result, not an error.
    EXPECT_TRUE(ReadFontFileNames(tempPath("nowhere")).isEmpty());
}

} // namespace
} // namespace sw
