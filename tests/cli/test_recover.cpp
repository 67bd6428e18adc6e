// --recover: the work killed editors left, listed newest first and saved
// through the save code without a window; nothing replaced without --replace.
#include "cli/cli.h"
#include "fonts/font_maker.h"
#include "layout_io/document_writer.h"
#include "layout_io/font_list_file.h"
#include "layout_io/package.h"
#include "layout_io/recovery_copy.h"
#include "support/fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// Result of one recover run; status stays -1 until the command sets it.
struct CliRun {
    int status = -1;
    QString out, err;
};

// Runs the recover command with both streams captured into the returned strings.
CliRun Recover(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = cli::RunRecover(args, out, err);
    return r;
}

// Leaves work folders of killed editors in the program data folder and reads saved packages back
// through the dump command.
class RecoverCli : public SwTest {
protected:
    // The working folder of an editor killed `secondsAgo` after changing the
    // price of its only strip; `source` names the package it had open.
    QString leave(qint64 start, const QString& source, const QString& price, int secondsAgo,
                  const QString& family = "DejaVu Sans")
    {
        // The WorkFolder is destroyed at the end of this block and only its path is kept; files
        // are written into that folder afterwards, and the tests need it to stay there as work
        // that no running editor owns.
        QString folder;
        {
            WorkFolder left(ProgramDataFolder(), start);
            folder = left.path();
        }
        // A 320 by 180 background, the size the saved TV image is later checked against.
        QImage background(320, 180, QImage::Format_RGB32);
        background.fill(QColor(30, 60, 90));
        background.save(folder + "/Background.jpg", "JPEG");
        MenuBoard board;
        board.BackgroundFileName = folder + "/Background.jpg";
        board.strip(0, 0).MainItem.Text = "Fish";
        board.strip(0, 0).MainItem.Font = family;
        board.strip(0, 0).Prices.Text = price;
        board.strip(0, 0).Prices.Font = family;
        RecoveryInfo info = DescribeRecoveryCopy(board, source, QFileInfo(source).fileName(), true);
        // Moving savedAt back by secondsAgo sets the list order: works left 60, 600 and 6000
        // seconds ago list as 1, 2 and 3.
        info.savedAt = info.savedAt.addSecs(-secondsAgo);
        EXPECT_TRUE(WriteRecoveryCopy(folder, RecoveryDocumentText(board), info));
        return folder;
    }
    // Dumps the package and reserializes the JSON compactly, so callers can search for text such
    // as "Text":"5.49" with no spaces around the colon.
    QString priceIn(const QString& package)
    {
        CliRun r;
        QTextStream out(&r.out), err(&r.err);
        EXPECT_EQ(cli::RunDump({package}, out, err), 0) << r.err.toStdString();
        const QJsonObject dump = QJsonDocument::fromJson(r.out.toUtf8()).object();
        return QString::fromUtf8(QJsonDocument(dump).toJson(QJsonDocument::Compact));
    }
};

TEST_F(RecoverCli, ListsOneLinePerWorkNewestFirstAndNothingWhenThereIsNone)
{
    // With no work left, the list is empty and the status is 0.
    CliRun none = Recover({});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");

    leave(100, "/m/Breakfast_LAYOUT.TABLOR", "1.99", 600);
    leave(200, "/m/Lunch_LAYOUT.TABLOR", "5.49", 60);
    // A work with an empty source lists as "a new board".
    leave(300, "", "2.49", 6000);
    // A running copy's folder is its own, copy or not.
    WorkFolder running(ProgramDataFolder(), 400);
    MenuBoard board;
    ASSERT_TRUE(WriteRecoveryCopy(running.path(), RecoveryDocumentText(board),
                                  DescribeRecoveryCopy(board, "/m/Running_LAYOUT.TABLOR", "Running", true)));

    const CliRun listed = Recover({});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    // Lunch, left 60 seconds ago, comes first; the new board, left 6000 seconds ago, comes last.
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << listed.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("1  ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("  /m/Lunch_LAYOUT.TABLOR"));
    EXPECT_TRUE(lines[1].startsWith("2  "));
    EXPECT_TRUE(lines[1].endsWith("  /m/Breakfast_LAYOUT.TABLOR"));
    EXPECT_TRUE(lines[2].startsWith("3  "));
    EXPECT_TRUE(lines[2].endsWith("  a new board"));
    EXPECT_TRUE(listed.err.isEmpty());
    // "N  yyyy-MM-dd HH:mm:ss  source"
    EXPECT_EQ(lines[0].section("  ", 1, 1).size(), 19);
}

// Work number 1 is the newest, the Lunch work priced 5.49; the existing target is replaced only
// when --replace is given.
TEST_F(RecoverCli, SavesTheChosenWorkAndLetsItsFolderGoReplacingOnlyWhenAsked)
{
    const QString older = leave(100, "/m/Breakfast_LAYOUT.TABLOR", "1.99", 600);
    const QString newer = leave(200, tempPath("Lunch_LAYOUT.TABLOR"), "5.49", 60);
    const QString target = tempPath("Saved_LAYOUT.TABLOR");
    writeFile("Saved_LAYOUT.TABLOR", "the shop's earlier package");

    const CliRun refused = Recover({"1", "--out", target});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "signwright: " + target + " exists already (give --replace to replace it)\n");
    EXPECT_TRUE(HasRecoveryCopy(newer)) << "nothing is lost by a refusal";

    const CliRun saved = Recover({"1", "--out", target, "--replace"});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    // The TV image is written beside the package, so Saved_LAYOUT.TABLOR gets Saved_TV.jpg.
    EXPECT_EQ(saved.out, target + "\n" + tempPath("Saved_TV.jpg") + "\n");
    EXPECT_TRUE(priceIn(target).contains("\"Text\":\"5.49\"")) << priceIn(target).toStdString();
    EXPECT_EQ(QImage(tempPath("Saved_TV.jpg")).size(), QSize(320, 180));
    // Saving the work removes its folder; the older work keeps its copy and is now the only one
    // listed.
    EXPECT_FALSE(QFileInfo::exists(newer));
    EXPECT_TRUE(HasRecoveryCopy(older));
    const CliRun listed = Recover({});
    EXPECT_EQ(listed.out.count('\n'), 1);
    EXPECT_TRUE(listed.out.contains("Breakfast"));
}

// A font file carried in the work folder goes into the saved package's font list together with the
// file itself.
TEST_F(RecoverCli, TheFontsTheWorkCarriesTravelIntoTheSavedPackage)
{
    // A family this computer lacks, carried by the layout the editor had open.
    const QString family = "Recover Probe Carried";
    const QString folder = leave(100, tempPath("Lunch_LAYOUT.TABLOR"), "5.49", 60, family);
    QFile font(folder + "/Carried.ttf");
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.write(test::MakeTestFont(family));
    font.close();
    // The font list maps a family to its file as "family,file;".
    ASSERT_TRUE(WriteFontFileNames(folder, family + ",Carried.ttf;"));

    const QString target = tempPath("Saved_LAYOUT.TABLOR");
    const CliRun saved = Recover({"1", "--out", target});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    // No warning names the family, so the font was found in the work folder.
    EXPECT_FALSE(saved.err.contains(family)) << saved.err.toStdString();
    const QString unpacked = tempPath("unpacked");
    ASSERT_TRUE(Unpack(target, unpacked, nullptr));
    const QList<FontFileEntry> carried = ReadFontFileNames(unpacked);
    ASSERT_EQ(carried.size(), 1);
    EXPECT_EQ(carried[0].family, family);
    // The listed font file is present in the unpacked package.
    EXPECT_TRUE(QFileInfo::exists(unpacked + "/" + carried[0].file));
}

// One refused argument list: name labels the test case, and error is the message expected after
// the program's prefix.
struct BadArgs {
    const char* name;
    QStringList args;
    const char* error;
};

// Runs the RecoverCli fixture once for each BadArgs value.
class RecoverCliArgs : public RecoverCli, public ::testing::WithParamInterface<BadArgs> { };

// Each refused argument list gives status 1, exactly its error line and nothing on standard
// output, and the work's recovery copy stays in place.
TEST_P(RecoverCliArgs, AreRefusedWithOneLineAndChangeNothing)
{
    const QString folder = leave(100, "/m/Lunch_LAYOUT.TABLOR", "5.49", 60);
    const CliRun r = Recover(GetParam().args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QString("signwright: ") + GetParam().error + "\n");
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(HasRecoveryCopy(folder));
}

// With one work left, number 2 lies past the list; when two numbers are given, the message names
// the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoverCliArgs,
    ::testing::Values(
        BadArgs{"NoOut", {"1"}, "--recover N needs --out PACKAGE, where the recovered layout is saved"},
        BadArgs{"NoNumber", {"--out", "/tmp/x_LAYOUT.TABLOR"}, "--out and --replace need the number N of the work to recover"},
        BadArgs{"Zero", {"0", "--out", "x"}, "--recover takes one number N from its list, not '0'"},
        BadArgs{"TwoNumbers", {"1", "2", "--out", "x"}, "--recover takes one number N from its list, not '2'"},
        BadArgs{"PastTheList", {"2", "--out", "x"}, "there is no unsaved work numbered 2 (signwright --recover lists it)"},
        BadArgs{"UnknownOption", {"--white-print"}, "unknown option --white-print for --recover"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
