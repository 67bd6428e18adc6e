// The start-up offer of the work earlier runs left: one question per folder,
// newest first, and each answer does what it says to that folder only.
#include "saving/recovery_folders.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <utime.h>

using namespace sw;
using namespace sw::test;

namespace {

// Each test builds leftover work folders under the program data folder and answers the start-up
// questions through a ScriptedPrompter, which is given the answers to use and keeps the questions
// and messages it was shown so the tests can check them.
class RecoveryFoldersTest : public SwTest {
protected:
    QString parent() const { return ProgramDataFolder(); }

    // A folder a killed editor left, its copy made `secondsAgo` before now.
    QString leave(qint64 startSeconds, const QString& source, int secondsAgo, const QString& price = "4.99")
    {
        // The WorkFolder lives only inside the inner scope, so it is no longer held once the copy
        // is written, as a killed editor would leave it; the test of `plain` below shows such a
        // folder stays on disk.
        QString folder;
        {
            WorkFolder left(parent(), startSeconds);
            folder = left.path();
        }
        MenuBoard board;
        board.BackgroundFileName = folder + "/Background.jpg";
        board.strip(0, 0).Prices.Text = price;
        // The board is a default one with only the background and the price set, which is why the
        // caption below speaks of a board of 2 x 16 strips.
        RecoveryInfo info = DescribeRecoveryCopy(board, source, QFileInfo(source).fileName(), true);
        // Moving savedAt back sets the order the copies are offered in: with 600 and 60 seconds
        // ago, the Lunch copy is the newest and is asked about first.
        info.savedAt = info.savedAt.addSecs(-secondsAgo);
        // EXPECT rather than ASSERT, because an ASSERT can only return from a function that
        // returns void.
        EXPECT_TRUE(WriteRecoveryCopy(folder, RecoveryDocumentText(board), info));
        return folder;
    }
    static bool exists(const QString& path) { return QFileInfo::exists(path); }

    ScriptedPrompter prompter;
};

// Only one question is asked, because Recover ends the questions. The chosen folder is held
// through choice.folder, so TakeOver cannot claim it and the clean-up removes nothing. A second
// start with a new prompter then asks about the older Breakfast copy.
TEST_F(RecoveryFoldersTest, AsksNewestFirstAndRecoverHoldsThatFolderForThisRun)
{
    const QString older = leave(100, "/m/Breakfast_LAYOUT.TABLOR", 600, "1.99");
    const QString newer = leave(200, "/m/Lunch_LAYOUT.TABLOR", 60, "5.49");
    prompter.recoveryAnswers = {RecoveryAnswer::Recover};

    RecoveryChoice choice = OfferRecoveries(prompter, parent());

    ASSERT_EQ(prompter.recoveryQuestions.size(), 1u) << "Recover ends the questions";
    EXPECT_EQ(prompter.recoveryQuestions[0].text,
              "Signwright was closed before Lunch_LAYOUT.TABLOR was saved. Recover the changes?");
    EXPECT_EQ(prompter.recoveryQuestions[0].caption,
              "The changes were copied at " + RecoveryTimeText(choice.info.savedAt) + " (a board of 2 x 16 strips).");
    ASSERT_NE(choice.folder, nullptr);
    EXPECT_EQ(choice.folder->path(), newer);
    EXPECT_EQ(choice.info.sourcePath, "/m/Lunch_LAYOUT.TABLOR");
    // Ours now: no other start offers or removes it; the older one waits.
    EXPECT_EQ(WorkFolder::TakeOver(newer), nullptr);
    // A count of 0 means neither the held Lunch folder nor the Breakfast folder, which still has
    // its copy, was removed.
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 0);
    EXPECT_TRUE(HasRecoveryCopy(older));

    ScriptedPrompter next;
    next.recoveryAnswers = {RecoveryAnswer::Later};
    EXPECT_EQ(OfferRecoveries(next, parent()).folder, nullptr);
    ASSERT_EQ(next.recoveryQuestions.size(), 1u);
    EXPECT_TRUE(next.recoveryQuestions[0].text.contains("Breakfast_LAYOUT.TABLOR"));
}

// folderStays is whether the folder is still on disk once the choice lets it go.
// askedAgainNextStart is whether FindLeftRecoveries still lists it.
struct AnswerCase {
    const char* name;
    RecoveryAnswer answer;
    bool folderStays;
    bool askedAgainNextStart;
};

class RecoveryAnswerTest : public RecoveryFoldersTest, public ::testing::WithParamInterface<AnswerCase> { };

TEST_P(RecoveryAnswerTest, DoesWhatItSaysToThatFolder)
{
    const QString folder = leave(300, "/m/Lunch_LAYOUT.TABLOR", 5);
    prompter.recoveryAnswers = {GetParam().answer};
    RecoveryChoice choice = OfferRecoveries(prompter, parent());
    EXPECT_EQ(prompter.recoveryQuestions.size(), 1u);
    EXPECT_EQ(choice.folder != nullptr, GetParam().answer == RecoveryAnswer::Recover);
    // Dropping the hold leaves the folder as a killed run would, so the Recover row expects the
    // folder to stay and to be offered again.
    choice.folder.reset();  // as a killed run would leave it
    EXPECT_EQ(exists(folder), GetParam().folderStays);
    EXPECT_EQ(FindLeftRecoveries(parent()).size(), GetParam().askedAgainNextStart ? 1u : 0u);
}

// The name lambda turns each row's name field into its test name, such as
// Answers/RecoveryAnswerTest.DoesWhatItSaysToThatFolder/Discard.
INSTANTIATE_TEST_SUITE_P(Answers, RecoveryAnswerTest,
                         ::testing::Values(AnswerCase{"Recover", RecoveryAnswer::Recover, true, true},
                                           AnswerCase{"Discard", RecoveryAnswer::Discard, false, false},
                                           AnswerCase{"Later", RecoveryAnswer::Later, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// None of the four folders may be asked about. The running one is held. The plain one has no copy.
// The outdated one's source file was written after its copy, which is dated 3600 s back. The
// damaged one loses its last 40 bytes.
TEST_F(RecoveryFoldersTest, OnlyFoldersNobodyHoldsWithAWholeNewerCopyAreAsked)
{
    // A running copy's folder, with a copy of its own.
    auto running = std::make_unique<WorkFolder>(parent(), 400);
    MenuBoard board;
    ASSERT_TRUE(WriteRecoveryCopy(running->path(), RecoveryDocumentText(board),
                                  DescribeRecoveryCopy(board, "/m/Running_LAYOUT.TABLOR", "Running_LAYOUT.TABLOR", true)));
    // A folder with no copy: the ordinary clean-up removes it later.
    QString plain;
    {
        WorkFolder w(parent(), 401);
        plain = w.path();
    }
    // A copy whose source was saved after it.
    writeFile("Menus/Saved_LAYOUT.TABLOR", "saved later");
    const QString outdated = leave(402, tempPath("Menus/Saved_LAYOUT.TABLOR"), 3600);
    // A copy cut short.
    const QString damaged = leave(403, "/m/Dinner_LAYOUT.TABLOR", 10);
    {
        QFile f(damaged + "/Recovery.XTABLOR");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Cutting off the tail makes Recovery.XTABLOR end early, which is the reason the message
        // below gives.
        f.resize(f.size() - 40);
    }

    RecoveryChoice choice = OfferRecoveries(prompter, parent());

    EXPECT_EQ(choice.folder, nullptr);
    EXPECT_TRUE(prompter.recoveryQuestions.empty());
    EXPECT_TRUE(exists(running->path() + "/Recovery.XTABLOR"));
    EXPECT_TRUE(exists(plain));
    // The outdated copy is removed rather than asked about.
    EXPECT_FALSE(exists(outdated));
    // The damaged copy is named, put aside whole, and never asked about again.
    const QString aside = parent() + "/Damaged recovery copies/ZPF403";
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "The recovery copy of Dinner_LAYOUT.TABLOR cannot be read (Recovery.XTABLOR "
                                         "ends early), so it was not opened.\n\nIt has been kept in\n" + aside);
    EXPECT_FALSE(exists(damaged));
    EXPECT_TRUE(exists(aside + "/Recovery.XTABLOR"));
    // A second start neither asks nor reports again, because the damaged copy is no longer among
    // the folders looked at.
    ScriptedPrompter next;
    OfferRecoveries(next, parent());
    EXPECT_TRUE(next.messages.empty());
    EXPECT_TRUE(next.recoveryQuestions.empty());
}

// The list is sorted by copy time, newest first: b (30 s ago), then a (300 s), then c (3000 s).
// The empty source of c is shown as "a new board". Listing removes nothing, so all three folders
// are still unheld afterwards.
TEST_F(RecoveryFoldersTest, ListingNumbersNewestFirstAndChangesNothing)
{
    const QString a = leave(500, "/m/A_LAYOUT.TABLOR", 300);
    const QString b = leave(501, "/m/B_LAYOUT.TABLOR", 30);
    const QString c = leave(502, "", 3000);
    const std::vector<LeftRecovery> found = FindLeftRecoveries(parent());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].folder, b);
    EXPECT_EQ(found[1].folder, a);
    EXPECT_EQ(found[2].folder, c);
    EXPECT_EQ(RecoveryDisplayName(found[2].info), "a new board");
    EXPECT_EQ(UnheldWorkFolders(parent()).size(), 3u);
}

} // namespace
