// Older-format layouts come from other people: their background and picture
// names may only lead to files inside the layout's own folder.
#include "layout_io/document_paths.h"
#include "layout_io/document_reader.h"
#include "layout_io/layout_loader.h"
#include "layout_io/scramble.h"
#include "platform/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// Builds an element from tag and value as given, with no escaping of either.
QString El(const QString& tag, const QString& value) { return "<" + tag + ">" + value + "</" + tag + ">"; }

// secret.jpg sits at the temporary root, outside the layout folder "menus". The support folder
// holds one picture, the legacy background and link.jpg, a symbolic link pointing at the outside
// file.
class LegacyConfinement : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        writeFile("secret.jpg", "outside");
        writeFile("menus/Lunch_SupportFiles/fries.jpg", "inside");
        writeFile("menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg", "bg");
        ASSERT_TRUE(QFile::link(tempPath("secret.jpg"), tempPath("menus/Lunch_SupportFiles/link.jpg")));
    }
    QString layoutFolder() const { return tempPath("menus"); }
};

} // namespace

TEST_F(LegacyConfinement, NamesLeadingOutOfTheLayoutFolderGiveNoFile)
{
    struct Case {
        QString stored;
        bool outside;
    };
    // The cases cover a full Windows path whose support folder name matches, a name whose case
    // differs from the file on disk, escapes with ".." written with backslashes or slashes, and a
    // link that resolves outside the folder.
    const Case pictures[] = {
        {"C:\\Menus\\Lunch_SupportFiles\\fries.jpg", false},
        {"Lunch_SupportFiles\\FRIES.JPG", false},
        {"..\\secret.jpg", true},
        {"..\\..\\..\\..\\..\\..\\etc\\passwd", true},
        {"Lunch_SupportFiles\\..\\..\\secret.jpg", true},
        {"Lunch_SupportFiles/../../secret.jpg", true},
        {"Lunch_SupportFiles\\link.jpg", true}, // a link out of the folder
    };
    for (const Case& c : pictures) {
        // The flag starts as the opposite of the expected value, so a case only passes if the call
        // actually writes it.
        bool outside = !c.outside;
        const QString path = LegacyPicturePath(c.stored, layoutFolder(), "Lunch", nullptr, &outside);
        EXPECT_EQ(outside, c.outside) << c.stored.toStdString();
        if (c.outside)
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
        else
            EXPECT_EQ(path, layoutFolder() + "/Lunch_SupportFiles/fries.jpg");
    }
    bool outside = false;
    // A background name leading outside gives an empty path and sets the flag.
    EXPECT_EQ(LegacyBackgroundPath("..\\secret.jpg", layoutFolder(), &outside), "");
    EXPECT_TRUE(outside);
    // A bare background name is found inside the support folder. The flag was left true just
    // before, so this call must clear it.
    EXPECT_EQ(LegacyBackgroundPath("Lunch-TABLORBGD.jpg", layoutFolder(), &outside),
              layoutFolder() + "/Lunch_SupportFiles/Lunch-TABLORBGD.jpg");
    EXPECT_FALSE(outside);
}

TEST_F(LegacyConfinement, ReadingAnOlderLayoutNamesWhatWasLeftOut)
{
    // Strip 0-0 has a picture name escaping the folder but valid text. Strip 0-1 has a picture
    // inside the folder.
    const QString strips = El("Strip0-0", El("SubImageFileName", "..\\..\\secret.jpg")
                                              + El("MainItemTextParams", El("Text", "Soup")))
        + El("Strip0-1", El("SubImageFileName", "Lunch_SupportFiles\\fries.jpg"));
    const QString text = "<MenuData><MenuGeneralData>" + El("BackgroundFileName", "..\\secret.jpg")
        + El("NumberOfColumns", "1") + El("NumberOfRows", "4") + "</MenuGeneralData>" + El("StripsData", strips)
        + "</MenuData>";
    // The legacy document is stored as plain UTF-16LE under the legacy name for base "Lunch".
    const QString document = writeFile("menus/TablorLayout_Lunch.XTABLOR", ToUtf16LeBytes(text));
    MenuBoard board;
    LoadReport report;
    ASSERT_TRUE(LoadLayoutFile(document, tempPath("work"), board, nullptr, report));
    // Refused names load as empty while the other values still load. The report lists the stored
    // names in reading order: background first, then strip pictures.
    EXPECT_EQ(board.BackgroundFileName, "");
    EXPECT_EQ(board.strip(0, 0).SubImageFileName, "");
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Soup");
    EXPECT_EQ(board.strip(0, 1).SubImageFileName, layoutFolder() + "/Lunch_SupportFiles/fries.jpg");
    EXPECT_EQ(report.outsideLayoutFolder, QStringList({"..\\secret.jpg", "..\\..\\secret.jpg"}));
}

TEST(FolderLookupTest, ManyNamesInABigFolderListItOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each file is created empty just by opening it for writing.
    for (int i = 0; i < 3000; ++i)
        QFile(dir.filePath(QString("font%1.TTF").arg(i))).open(QIODevice::WriteOnly);
    FolderLookup lookup(dir.path());
    QElapsedTimer timer;
    timer.start();
    // Every lookup uses different letter case from the file on disk and must return the real name.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(lookup.find(QString("Font%1.ttf").arg(i)), dir.filePath(QString("font%1.TTF").arg(i)));
    EXPECT_EQ(lookup.find("missing.ttf"), "");
    EXPECT_EQ(lookup.find(""), "");
    // FindFileCaseInsensitive lists and sorts the folder for each name.
    EXPECT_LT(timer.elapsed(), 3000);
    // The single listing and the per-name search must agree.
    EXPECT_EQ(FindFileCaseInsensitive(dir.path(), "FONT7.ttf"), lookup.find("FONT7.ttf"));
}
