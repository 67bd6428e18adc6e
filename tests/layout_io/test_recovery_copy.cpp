// The recovery copy: written whole or not at all, read back as the board it
// was, and a damaged or cut-short copy named and never read in half.
#include "layout_io/recovery_copy.h"
#include "layout_io/scramble.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <utime.h>

using namespace sw;

namespace {

class RecoveryCopyTest : public SwTest {
protected:
    // Puts two pictures in the working folder ZPF100 and a third in Menus/Lunch_SupportFiles, so
    // the board refers to pictures in both places.
    void SetUp() override
    {
        SwTest::SetUp();
        QDir().mkpath(folder());
        QDir().mkpath(tempPath("Menus/Lunch_SupportFiles"));
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        image.save(folder() + "/Background.jpg", "JPEG");
        image.save(folder() + "/Burger.jpg", "JPEG");
        image.save(tempPath("Menus/Lunch_SupportFiles/Fries.jpg"), "JPEG");
    }
    QString folder() const { return tempPath("ZPF100"); }
    QString source() const { return tempPath("Menus/Lunch_LAYOUT.TABLOR"); }

    // Strips (0,0), (2,19) and (1,7) are the only ones set. The tests expect stripsInUse of 3, so
    // the strip that has only a background colour counts as in use. The CRLF sub-item text and the
    // calorie price check that text survives the round trip.
    MenuBoard board() const
    {
        MenuBoard b;
        b.NumberOfColumns = 3;
        b.NumberOfRows = 20;
        b.WhitePrintBackground = true;
        b.BackgroundFileName = folder() + "/Background.jpg";
        b.strip(0, 0).MainItem.Text = "Burger";
        b.strip(0, 0).Prices.Text = "5.49 <550 Cal>";
        b.strip(0, 0).SubImageFileName = folder() + "/Burger.jpg";
        b.strip(2, 19).SubItems.Text = "with fries\r\nand a drink";
        b.strip(2, 19).SubImageFileName = tempPath("Menus/Lunch_SupportFiles/Fries.jpg");
        b.strip(1, 7).BackGroundColor = 0x0000FF;
        return b;
    }

    // Writes the copy as the program would, naming the source by its file name, which is empty for
    // an empty path, and stops the test with the returned error on failure.
    void write(const MenuBoard& b, const QString& sourcePath)
    {
        const RecoveryInfo info = DescribeRecoveryCopy(b, sourcePath, QFileInfo(sourcePath).fileName(), true);
        QString error;
        ASSERT_TRUE(WriteRecoveryCopy(folder(), RecoveryDocumentText(b), info, &error)) << error.toStdString();
    }
};

TEST_F(RecoveryCopyTest, ReadsBackTheBoardItWasWithPicturesWhereTheyWere)
{
    MenuBoard original = board();
    original.strip(0, 0).Prices.Text = "5.~49 <550 Cal>";  // the painter's mark never reaches a file
    write(original, source());

    const RecoveryCopyCheck check = InspectRecoveryCopy(folder());
    EXPECT_EQ(check.state, RecoveryState::Recoverable) << check.problem.toStdString();
    EXPECT_EQ(check.info.sourcePath, source());
    EXPECT_EQ(check.info.fileName, "Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(check.info.columns, 3);
    EXPECT_EQ(check.info.rows, 20);
    EXPECT_EQ(check.info.stripsInUse, 3);
    // savedAt must be within a minute of now in UTC.
    EXPECT_LE(qAbs(check.info.savedAt.msecsTo(QDateTime::currentDateTimeUtc())), 60000);

    MenuBoard read;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(folder(), read, info, nullptr, missing));
    // Loading must report the same description that inspecting did.
    EXPECT_EQ(info, check.info);
    EXPECT_EQ(read.NumberOfColumns, 3);
    EXPECT_EQ(read.NumberOfRows, 20);
    EXPECT_TRUE(read.WhitePrintBackground);
    EXPECT_EQ(read.BackgroundFileName, folder() + "/Background.jpg");
    // The comparison is against board(), not original: the price written as "5.~49" must read back
    // as "5.49". Every strip is compared, including the empty ones.
    const MenuBoard expected = board();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(read.strip(c, r), expected.strip(c, r)) << c << "," << r;
    // Nothing but the two files, no temporary left behind.
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, QStringList({"Background.jpg", "Burger.jpg", "Recovery.XTABLOR", "Recovery.json"}));
}

TEST_F(RecoveryCopyTest, APictureWhosePlaceIsGoneIsTakenFromTheWorkingFolder)
{
    // The data folder moved since the copy was made: the working folder's
    // file of that name is the picture.
    MenuBoard b = board();
    // This folder does not exist, so the stored picture path can no longer be found.
    b.strip(0, 0).SubImageFileName = tempPath("elsewhere/Burger.jpg");
    write(b, source());
    MenuBoard read;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(folder(), read, info, nullptr, missing));
    // The picture is found again under its file name in the working folder.
    EXPECT_EQ(read.strip(0, 0).SubImageFileName, folder() + "/Burger.jpg");
}

TEST_F(RecoveryCopyTest, ACopyIsOutdatedOnlyWhenItsSourceWasSavedAfterIt)
{
    write(board(), source());
    EXPECT_EQ(InspectRecoveryCopy(folder()).state, RecoveryState::Recoverable);  // the source is not there

    writeFile("Menus/Lunch_LAYOUT.TABLOR", "an older save");
    const RecoveryInfo info = InspectRecoveryCopy(folder()).info;
    const QByteArray path = QFile::encodeName(source());
    utimbuf times{};
    // The source's modification time is set 60 seconds before savedAt. The whole-minute margin
    // keeps the two times from falling in the same second.
    times.actime = times.modtime = time_t(info.savedAt.toSecsSinceEpoch() - 60);
    ASSERT_EQ(::utime(path.constData(), &times), 0);
    EXPECT_EQ(InspectRecoveryCopy(folder()).state, RecoveryState::Recoverable);

    // Once the source is modified 60 seconds after the copy, the copy counts as outdated.
    times.actime = times.modtime = time_t(info.savedAt.toSecsSinceEpoch() + 60);
    ASSERT_EQ(::utime(path.constData(), &times), 0);
    EXPECT_EQ(InspectRecoveryCopy(folder()).state, RecoveryState::Outdated);

    // A board that never was in a file has nothing to be outdated by.
    write(board(), QString());
    EXPECT_EQ(InspectRecoveryCopy(folder()).state, RecoveryState::Recoverable);
    // A copy without a source path is shown under this fixed name.
    EXPECT_EQ(RecoveryDisplayName(InspectRecoveryCopy(folder()).info), "a new board");
}

TEST_F(RecoveryCopyTest, ACrashBetweenTheTwoWritesShowsThePreviousDocumentAsItWas)
{
    // The next copy's description was written, its document was not: the
    // folder holds the new description beside the previous document.
    write(board(), source());
    // The first copy's document is moved aside. The second write then produces a new description
    // and document, the new document is removed, and the old one is put back.
    ASSERT_TRUE(QFile::rename(folder() + "/Recovery.XTABLOR", tempPath("previous.XTABLOR")));
    MenuBoard next = board();
    next.NumberOfColumns = 4;
    next.NumberOfRows = 10;
    next.strip(3, 9).MainItem.Text = "Shake";
    next.strip(3, 8).MainItem.Text = "Cone";
    write(next, source());
    ASSERT_TRUE(QFile::remove(folder() + "/Recovery.XTABLOR"));
    ASSERT_TRUE(QFile::rename(tempPath("previous.XTABLOR"), folder() + "/Recovery.XTABLOR"));
    // Made a minute before the description that now stands beside it.
    const QByteArray path = QFile::encodeName(folder() + "/Recovery.XTABLOR");
    utimbuf times{};
    // The restored document is dated a minute earlier than the description now beside it.
    times.actime = times.modtime = time_t(QDateTime::currentSecsSinceEpoch() - 60);
    ASSERT_EQ(::utime(path.constData(), &times), 0);

    const RecoveryCopyCheck check = InspectRecoveryCopy(folder());
    // The expected state, size, strip count and savedAt all come from the restored document,
    // including its modification time, not from the newer description.
    EXPECT_EQ(check.state, RecoveryState::Recoverable) << check.problem.toStdString();
    EXPECT_EQ(check.info.columns, 3);
    EXPECT_EQ(check.info.rows, 20);
    EXPECT_EQ(check.info.stripsInUse, 3);
    EXPECT_EQ(check.info.savedAt.toSecsSinceEpoch(), qint64(times.modtime));

    MenuBoard read;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(folder(), read, info, nullptr, missing));
    EXPECT_EQ(info, check.info);
    EXPECT_EQ(read.NumberOfColumns, 3);
    EXPECT_EQ(read.NumberOfRows, 20);
}

// What a crash, a full disk or another program may leave in the folder.
struct Damage {
    // Used as the suffix of each test's name by the lambda given to the instantiation.
    const char* name;
    void (*apply)(const QString& folder);
    RecoveryState state;
    // An empty string is contained in any message, so it always passes the problem check.
    const char* problem;  // part of the message; empty for none
};

void CutDocumentInHalf(const QString& folder)
{
    QFile f(folder + "/Recovery.XTABLOR");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Halving the size keeps the document's start but cuts off its end.
    f.resize(f.size() / 2);
}
void RemoveInfo(const QString& folder) { QFile::remove(folder + "/Recovery.json"); }
void GarbleInfo(const QString& folder)
{
    QFile f(folder + "/Recovery.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Overwrites the description with an unfinished JSON object.
    f.write("{\"source\": \"/x\", ");
}
void ReplaceDocument(const QString& folder)
{
    QFile f(folder + "/Recovery.XTABLOR");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A document encoded as UTF-16LE that is readable but is not a board.
    f.write(ToUtf16LeBytes("<MenuData>not a board</MenuData>"));
}
// A crash during the very first write: only the description and the
// temporary document exist.
void OnlyTheTemporaryDocument(const QString& folder)
{
    // Only the .part file remains, and the expected state is None rather than Damaged.
    ASSERT_TRUE(QFile::rename(folder + "/Recovery.XTABLOR", folder + "/Recovery.XTABLOR.part"));
}
void RemoveDocument(const QString& folder) { QFile::remove(folder + "/Recovery.XTABLOR"); }

class RecoveryDamageTest : public RecoveryCopyTest, public ::testing::WithParamInterface<Damage> { };

TEST_P(RecoveryDamageTest, IsNamedAndNeverReadInHalf)
{
    write(board(), source());
    GetParam().apply(folder());
    const RecoveryCopyCheck check = InspectRecoveryCopy(folder());
    EXPECT_EQ(check.state, GetParam().state);
    EXPECT_TRUE(check.problem.contains(GetParam().problem)) << check.problem.toStdString();

    MenuBoard untouched;
    untouched.strip(0, 0).MainItem.Text = "as it was";
    RecoveryInfo info;
    QStringList missing;
    // Every listed damage expects Damaged or None, so loading must fail in each case. The board
    // passed in must then keep its earlier content, which shows a failed load changes nothing.
    EXPECT_EQ(LoadRecoveryCopy(folder(), untouched, info, nullptr, missing), GetParam().state != RecoveryState::Damaged
                                                                                 && GetParam().state != RecoveryState::None);
    if (GetParam().state != RecoveryState::Recoverable) {
        EXPECT_EQ(untouched.strip(0, 0).MainItem.Text, "as it was");
    }
}

// Each entry pairs a damage with the state and message part it must produce.
INSTANTIATE_TEST_SUITE_P(
    Copies, RecoveryDamageTest,
    ::testing::Values(Damage{"CutShort", &CutDocumentInHalf, RecoveryState::Damaged, "Recovery.XTABLOR ends early"},
                      Damage{"NoDescription", &RemoveInfo, RecoveryState::Damaged, "Recovery.json cannot be read"},
                      Damage{"GarbledDescription", &GarbleInfo, RecoveryState::Damaged, "Recovery.json is not readable"},
                      Damage{"NotABoard", &ReplaceDocument, RecoveryState::Damaged, "not a layout document"},
                      Damage{"OnlyATemporary", &OnlyTheTemporaryDocument, RecoveryState::None, ""},
                      Damage{"NoDocument", &RemoveDocument, RecoveryState::None, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecoveryCopyTest, ANewCopyReplacesTheOldAndRemovingLeavesNone)
{
    write(board(), source());
    MenuBoard later = board();
    later.strip(0, 0).Prices.Text = "5.99";
    // The second write replaces the first, as the 5.99 price read back shows.
    write(later, source());
    MenuBoard read;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(folder(), read, info, nullptr, missing));
    EXPECT_EQ(read.strip(0, 0).Prices.Text, "5.99");

    // A stray .part file is added first, so removal must delete it as well as the copy.
    writeFile("ZPF100/Recovery.XTABLOR.part", "left by a crash");
    EXPECT_TRUE(RemoveRecoveryCopy(folder()));
    EXPECT_FALSE(HasRecoveryCopy(folder()));
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    // Only the pictures remain once the copy and its temporary are gone.
    EXPECT_EQ(names, QStringList({"Background.jpg", "Burger.jpg"}));
    EXPECT_EQ(InspectRecoveryCopy(folder()).state, RecoveryState::None);
}

} // namespace
