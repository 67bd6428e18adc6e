/*
 * Exercises Pack and Unpack of a layout package. Pack gathers a background, a scrambled layout
 * document, pictures, font files and a font list into a ZIP at the package path, and Unpack
 * extracts it into a folder. The fixture lays out a work folder with a background and two fonts,
 * plus pictures in two folders. request() builds a PackRequest from them, and each test then
 * alters it. The tests check entry order and bytes, replacement of an existing package, removal of
 * the earlier-named package, and that failures and a user's own .zip leave existing files as they
 * were.
 */
#include "layout_io/font_list_file.h"
#include "layout_io/package.h"
#include "layout_io/scramble.h"
#include "support/fixture.h"
#include "zip_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sw {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PackageTest : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        QDir().mkpath(tempPath("work"));
        QDir().mkpath(tempPath("out"));
        background_ = writeFile("work/Background.jpg", QByteArray("JPEG background ") + QByteArray(70000, 'b'));
        writeFile("work/arial.ttf", "arial font bytes");
        writeFile("work/impact.ttf", "impact font bytes");
        // One picture lies outside the work folder and one inside it; both must be packed.
        picA_ = writeFile("pics/Fries.png", "fries picture");
        picB_ = writeFile("work/Burger.jpg", "burger picture");
    }

    PackRequest request(const QString& packageName = "Lunch_LAYOUT.TABLOR") const
    {
        PackRequest r;
        r.packagePath = tempPath("out/" + packageName);
        r.workFolder = tempPath("work");
        r.backgroundSource = background_;
        // The '~' markers are removed from the stored document: "4.~99~" is stored as "4.99".
        r.documentText = QStringLiteral("<MenuData><Text>4.~99~ \u00e9</Text></MenuData>");
        // picA_ is listed twice to check that a repeated picture is stored once.
        r.picturePaths = {picA_, picB_, picA_};
        // Entries are "family,file;" and the font files are looked up in the work folder.
        r.layoutFontList = QStringLiteral("Arial,arial.ttf;Impact,impact.ttf;");
        return r;
    }

    QString background_, picA_, picB_;
};

TEST_F(PackageTest, RoundTripKeepsEntriesOrderAndBytes)
{
    const PackRequest r = request();
    QString error;
    QStringList missing;
    ASSERT_EQ(Pack(r, &error, &missing), PackResult::Ok) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty());
    // No temporary .zip is left beside the package.
    EXPECT_FALSE(QFileInfo::exists(tempPath("out/Lunch_LAYOUT.zip")));

    // A picture used by two strips is stored once: entries of one name would
    // unpack into one file anyway, and ZIP readers ask which copy to keep.
    EXPECT_EQ(test::ZipEntryNames(r.packagePath),
              QStringList({"Background.jpg", "Layout.XTABLOR", "Fries.png", "Burger.jpg", "arial.ttf",
                           "impact.ttf", "FontFileNames.txt"}));

    UnpackReport report;
    ASSERT_TRUE(Unpack(r.packagePath, tempPath("open"), &report)) << report.error.toStdString();
    EXPECT_TRUE(report.skipped.isEmpty());
    const QDir open(tempPath("open"));
    EXPECT_EQ(ReadAll(open.filePath("Background.jpg")), ReadAll(background_));
    EXPECT_EQ(ReadAll(open.filePath("Fries.png")), "fries picture");
    EXPECT_EQ(ReadAll(open.filePath("Burger.jpg")), "burger picture");
    EXPECT_EQ(ReadAll(open.filePath("impact.ttf")), "impact font bytes");

    const QByteArray stored = ReadAll(open.filePath("Layout.XTABLOR"));
    ASSERT_FALSE(stored.isEmpty());
    // Scrambling reverses the text and adds one to each code unit. The document ends in '>', so
    // the stored text starts with '?', and in little-endian UTF-16 that is the first byte.
    EXPECT_EQ(stored.at(0), '?') << "scrambled documents start with '?'";
    EXPECT_EQ(Unscramble(FromUtf16LeBytes(stored)),
              QStringLiteral("<MenuData><Text>4.99 \u00e9</Text></MenuData>"));
    // The font list is stored as UTF-16LE with no byte-order mark.
    EXPECT_EQ(ReadAll(open.filePath("FontFileNames.txt")), ToUtf16LeBytes(r.layoutFontList));
    EXPECT_EQ(ReadFontFileNames(tempPath("open")),
              (QList<FontFileEntry>{{"Arial", "arial.ttf"}, {"Impact", "impact.ttf"}}));
}

TEST_F(PackageTest, ReplacesExistingPackageAndRemovesEarlierNamedOne)
{
    const PackRequest r = request();
    writeFile("out/Lunch_LAYOUT.TABLOR", "old package");
    writeFile("out/Lunch.TABLOR", "package of the earlier naming");
    writeFile("out/Dinner.TABLOR", "unrelated");

    // OkOldNameRemoved reports that Lunch.TABLOR, the earlier name of this package, was deleted.
    // An unrelated package in the same folder is kept.
    ASSERT_EQ(Pack(r, nullptr), PackResult::OkOldNameRemoved);
    EXPECT_FALSE(QFileInfo::exists(tempPath("out/Lunch.TABLOR")));
    EXPECT_TRUE(QFileInfo::exists(tempPath("out/Dinner.TABLOR")));
    EXPECT_EQ(test::ZipEntryNames(r.packagePath).value(0), "Background.jpg");
    EXPECT_EQ(QDir(tempPath("out")).entryList(QDir::Files), QStringList({"Dinner.TABLOR", "Lunch_LAYOUT.TABLOR"}));

    // Nothing of the earlier naming left: a second save is a plain success.
    EXPECT_EQ(Pack(r, nullptr), PackResult::Ok);
}

TEST_F(PackageTest, FailureLeavesTheOldPackageWhole)
{
    writeFile("out/Lunch_LAYOUT.TABLOR", "old package");
    writeFile("out/Lunch.TABLOR", "earlier naming");
    PackRequest r = request();
    // A missing background makes Pack fail with a message. The old package and the earlier-named
    // file both stay untouched.
    r.backgroundSource = tempPath("work/missing.jpg");
    QString error;
    EXPECT_EQ(Pack(r, &error), PackResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(r.packagePath), "old package");
    EXPECT_TRUE(QFileInfo::exists(tempPath("out/Lunch.TABLOR")));
    EXPECT_FALSE(QFileInfo::exists(tempPath("out/Lunch_LAYOUT.zip")));

    // A package path the rename cannot take (a folder of that name).
    QDir().mkpath(tempPath("out/Busy_LAYOUT.TABLOR/inside"));
    EXPECT_EQ(Pack(request("Busy_LAYOUT.TABLOR"), &error), PackResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(tempPath("out/Busy_LAYOUT.zip")));
}

TEST_F(PackageTest, AUsersOwnZipBesideThePackageIsNeverOverwritten)
{
    writeFile("out/Lunch_LAYOUT.zip", "the owner's own archive");
    const PackRequest r = request();
    // Any result except Failed is accepted. What matters is that the user's archive keeps its
    // bytes and the package is still written.
    ASSERT_NE(Pack(r, nullptr), PackResult::Failed);
    EXPECT_EQ(ReadAll(tempPath("out/Lunch_LAYOUT.zip")), "the owner's own archive");
    EXPECT_EQ(test::ZipEntryNames(r.packagePath).value(0), "Background.jpg");
    EXPECT_EQ(QDir(tempPath("out")).entryList(QDir::Files), QStringList({"Lunch_LAYOUT.TABLOR", "Lunch_LAYOUT.zip"}));
}

TEST_F(PackageTest, RefusesNamesWithoutUpperCaseExtension)
{
    // A lower-case extension, an extra suffix and no extension are all refused, and nothing is
    // written to the output folder.
    for (const char* name : {"Lunch_LAYOUT.tablor", "Lunch_LAYOUT.TABLOR.bak", "Lunch"}) {
        QString error;
        EXPECT_EQ(Pack(request(name), &error), PackResult::Failed) << name;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QDir(tempPath("out")).isEmpty());
}

TEST_F(PackageTest, MissingPictureOrFontIsLeftOutAndNamed)
{
    PackRequest r = request();
    // A missing picture and a missing font are named by full path, the font under the work folder,
    // while Pack still returns Ok and simply leaves them out.
    r.picturePaths = {tempPath("pics/Gone.png"), picB_};
    r.layoutFontList = "Arial,arial.ttf;Cubano,cubano.ttf;";
    QStringList missing;
    ASSERT_EQ(Pack(r, nullptr, &missing), PackResult::Ok);
    EXPECT_EQ(missing, QStringList({tempPath("pics/Gone.png"), tempPath("work/cubano.ttf")}));
    EXPECT_EQ(test::ZipEntryNames(r.packagePath),
              QStringList({"Background.jpg", "Layout.XTABLOR", "Burger.jpg", "arial.ttf", "FontFileNames.txt"}));
}

TEST_F(PackageTest, FontFoundDespiteCaseOfItsFileName)
{
    // The file on disk is upper case. It is found by its lower-case listed name and unpacked under
    // that listed name.
    writeFile("work/ROCKWELL.TTF", "rockwell");
    PackRequest r = request();
    r.layoutFontList = "Rockwell,rockwell.ttf;";
    ASSERT_EQ(Pack(r, nullptr), PackResult::Ok);
    ASSERT_TRUE(Unpack(r.packagePath, tempPath("open"), nullptr));
    EXPECT_EQ(ReadAll(tempPath("open/rockwell.ttf")), "rockwell");
}

} // namespace
} // namespace sw
