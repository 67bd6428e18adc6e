/*
 * Tests how a strip gets its own numbered copy of a picture. NumberedFileName puts "(n)" before
 * the last extension, and FreeCopyPath picks the first number whose name is free in the working
 * folder. CopyPictureForStrip copies the picture there under that name and, when a "_Proxy"
 * working copy sits beside it, copies that too. Each fixture test writes its files under a fresh
 * "work" folder made in SetUp.
 */
#include "editor/picture_copy.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace sw;

TEST(PictureCopyNames, TheNumberGoesBeforeTheFileNamesOwnExtension)
{
    EXPECT_EQ(NumberedFileName("Burger.jpg", 1), "Burger(1).jpg");
    // Only the last dot starts the extension, so ".jpg" stays part of the name and the number goes
    // before ".png".
    EXPECT_EQ(NumberedFileName("Burger.jpg.png", 2), "Burger.jpg(2).png");
    EXPECT_EQ(NumberedFileName("Shake", 3), "Shake(3)");
    // A name that is all extension after a leading dot gets the number at its end, not at the
    // front.
    EXPECT_EQ(NumberedFileName(".hidden", 1), ".hidden(1)");
}

class PictureCopyTest : public SwTest {
protected:
    QString work() const { return tempPath("work"); }
    void SetUp() override
    {
        SwTest::SetUp();
        // CopyPictureForStrip writes into this folder, so it must exist before any test writes a
        // source or expects a copy.
        QDir().mkpath(work());
    }
};

TEST_F(PictureCopyTest, TheFirstFreeNumberIsTakenAndTheWorkingCopyFollows)
{
    const QString source = writeFile("work/Burger.jpg", "picture");
    writeFile("work/Burger_Proxy.jpg", "reduced");
    // With "(1)" taken, the copy must take "(2)", and its working copy is named from the copy:
    // "Burger(2)_Proxy.jpg".
    writeFile("work/Burger(1).jpg", "an earlier copy");

    const auto copy = CopyPictureForStrip(source, work());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, work() + "/Burger(2).jpg");
    QFile f(*copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "picture");
    QFile proxy(work() + "/Burger(2)_Proxy.jpg");
    ASSERT_TRUE(proxy.open(QIODevice::ReadOnly));
    EXPECT_EQ(proxy.readAll(), "reduced");
    // The earlier copy is untouched.
    QFile earlier(work() + "/Burger(1).jpg");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "an earlier copy");
}

TEST_F(PictureCopyTest, CopiesOfAPictureOutsideTheWorkingFolderStayInIt)
{
    // A picture in a folder whose name looks like a picture: only the file
    // name is numbered, and nothing is written beside the user's file.
    const QString source = writeFile("Shop.jpg pictures/Fries.png", "fries");
    const auto copy = CopyPictureForStrip(source, work());
    ASSERT_TRUE(copy);
    // The copy goes into work(), not beside the source, and the folder's ".jpg" does not change
    // which part is numbered.
    EXPECT_EQ(*copy, work() + "/Fries(1).png");
    EXPECT_EQ(QDir(tempPath("Shop.jpg pictures")).entryList(QDir::Files), QStringList{"Fries.png"});
}

TEST_F(PictureCopyTest, NamesTakenByAWorkingCopyOrByCaseAreSkipped)
{
    const QString source = writeFile("work/Shake.gif", "gif");
    writeFile("work/Shake(1)_Proxy.gif", "stale working copy");
    // "(1)" is skipped because its working copy exists, and "(2)" because a name differing only in
    // case counts as taken, so "(3)" is the first free.
    writeFile("work/SHAKE(2).GIF", "from a Windows package");
    const auto copy = CopyPictureForStrip(source, work());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, work() + "/Shake(3).gif");
}

TEST_F(PictureCopyTest, AMissingPictureOrNoFreeNameGivesNoCopyAndLeavesNothingBehind)
{
    EXPECT_FALSE(CopyPictureForStrip(work() + "/Gone.jpg", work()));
    EXPECT_TRUE(QDir(work()).entryList(QDir::Files).isEmpty());

    const QString source = writeFile("work/Pie.jpg", "pie");
    // Every number up to kMaxPictureCopyNumber is used, so FreeCopyPath finds nothing and
    // CopyPictureForStrip gives no copy.
    for (int n = 1; n <= kMaxPictureCopyNumber; ++n)
        writeFile(QString("work/Pie(%1).jpg").arg(n), "");
    EXPECT_FALSE(FreeCopyPath(work(), "Pie.jpg"));
    EXPECT_FALSE(CopyPictureForStrip(source, work()));
}
