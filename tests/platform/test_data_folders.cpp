/*
 * Tests for the working folders kept under the program's data folder: the ZPF folder names built
 * from the start time, and WorkFolder creation, take-over, release and removal.
 * RemoveObsoleteZPFFolders and UnheldWorkFolders treat a folder as abandoned when no process holds
 * a lock on its lock file, and a folder with no lock file also counts as unheld. Folders with a
 * held lock or a recovery copy are spared, and so are entries not named with upper-case ZPF. A
 * last test checks the exact window title text.
 */
#include "platform/data_folders.h"
#include "platform/files.h"
#include "platform/window_title.h"
#include "support/fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sw {
namespace {

class DataFoldersTest : public SwTest {
protected:
    // The fixture's data home is xdg/data, which the next test confirms ProgramDataFolder follows.
    QString parent() const { return tempPath("xdg/data/Moru Design"); }
};

TEST_F(DataFoldersTest, ProgramDataFolderFollowsXdgDataHome)
{
    EXPECT_EQ(ProgramDataFolder(), parent());
}

struct NameCase {
    qint64 seconds;
    const char* name;
};
class WorkFolderNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(WorkFolderNameTest, SignedLow32BitsOfTheTime)
{
    // Only the low 32 bits of the time are kept, read as signed. So 2147483648 gives -2147483648,
    // 4294967295 gives -1, and 4294967296 + 5 gives 5.
    EXPECT_EQ(WorkFolderBaseName(GetParam().seconds), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Times, WorkFolderNameTest,
                         ::testing::Values(NameCase{1733692800, "ZPF1733692800"}, NameCase{0, "ZPF0"},
                                           NameCase{2147483648LL, "ZPF-2147483648"},
                                           NameCase{4294967295LL, "ZPF-1"}, NameCase{4294967296LL + 5, "ZPF5"}));

TEST_F(DataFoldersTest, CopiesStartedInTheSameSecondGetTheirOwnFolders)
{
    // The default constructor uses the data folder and the current time, and the other two start
    // in that same second, yet all three paths must differ.
    WorkFolder first;
    WorkFolder second(parent(), QDateTime::currentSecsSinceEpoch());
    WorkFolder third(parent(), QDateTime::currentSecsSinceEpoch());
    ASSERT_TRUE(first.isValid() && second.isValid() && third.isValid());
    EXPECT_TRUE(first.path().startsWith(parent() + "/ZPF"));
    EXPECT_NE(first.path(), second.path());
    EXPECT_NE(second.path(), third.path());
    EXPECT_NE(first.path(), third.path());
    for (const WorkFolder* w : {&first, &second, &third})
        EXPECT_TRUE(QFileInfo(w->path()).isDir());
}

TEST_F(DataFoldersTest, StartUpCleanupSparesLiveFoldersAndRemovesDeadOnes)
{
    // Owned through a pointer so its lock stays held until Remove is called below.
    auto live = std::make_unique<WorkFolder>(parent(), 1000);
    ASSERT_TRUE(live->isValid());
    writeFile("xdg/data/Moru Design/ZPF1000/Background.jpg", "live");
    {
        WorkFolder dead(parent(), 2000); // its copy ended: the lock is gone
        ASSERT_TRUE(dead.isValid());
    }
    writeFile("xdg/data/Moru Design/ZPF2000/Layout.XTABLOR", "dead");
    writeFile("xdg/data/Moru Design/ZPF2000/sub/x.jpg", "dead");
    // An unlocked ZPF folder, a folder with no lock file, a lower-case name and a plain file, plus
    // the live folder: only the first two are removed.
    writeFile("xdg/data/Moru Design/ZPF3000/left-by-an-old-version.jpg", "no lock file at all");
    writeFile("xdg/data/Moru Design/zpf4000/other.txt", "not ours: lower case");
    writeFile("xdg/data/Moru Design/print.jpg", "not a folder");

    EXPECT_EQ(RemoveObsoleteZPFFolders(), 2);
    QStringList left = QDir(parent()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A case-sensitive sort puts upper-case names before lower-case ones.
    left.sort(Qt::CaseSensitive);
    EXPECT_EQ(left, QStringList({"ZPF1000", "print.jpg", "zpf4000"}));
    EXPECT_TRUE(QFileInfo::exists(live->path() + "/Background.jpg"));

    // At shutdown the folder goes with everything in it.
    writeFile("xdg/data/Moru Design/ZPF1000/sub/y.jpg", "y");
    live->Remove();
    EXPECT_FALSE(QFileInfo::exists(parent() + "/ZPF1000"));
    // A parent folder that does not exist yields 0.
    EXPECT_EQ(RemoveObsoleteZPFFolders(tempPath("nowhere")), 0);
}

TEST_F(DataFoldersTest, LockHeldByAnotherProcessSparesTheFolder)
{
    {
        WorkFolder w(parent(), 5000);
        ASSERT_TRUE(w.isValid());
    }
    const QByteArray lockPath = QFile::encodeName(parent() + "/ZPF5000/" + kFolderLockFileName);
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // The lock is taken in a child process. One pipe tells the parent whether the lock was taken;
    // the other keeps the child holding it until the parent has checked.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(lockPath.constData(), O_RDWR);
        char c = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        // _exit ends the child without running the test framework's exit handlers in the copied
        // process.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 0);
    EXPECT_TRUE(QFileInfo(parent() + "/ZPF5000").isDir());

    (void)!::write(release[1], &c, 1);
    int status = 0;
    // Waits for the child to exit, which releases its lock, before the folder is expected to go.
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 1);
    EXPECT_FALSE(QFileInfo::exists(parent() + "/ZPF5000"));
}

TEST_F(DataFoldersTest, EmptyingTheWorkFolderKeepsItLocked)
{
    WorkFolder w(parent(), 6000);
    writeFile("xdg/data/Moru Design/ZPF6000/a.jpg", "a");
    // EmptyFolder leaves the lock file in place, so the folder still counts as held.
    EmptyFolder(w.path());
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 0);
    EXPECT_TRUE(QFileInfo::exists(w.path() + "/" + kFolderLockFileName));
    EXPECT_FALSE(QFileInfo::exists(w.path() + "/a.jpg"));
}

TEST_F(DataFoldersTest, AFolderLeftBehindCanBeTakenOverOnceAndKeptOrReleased)
{
    auto live = std::make_unique<WorkFolder>(parent(), 7000);
    {
        WorkFolder dead(parent(), 7001);
    }
    writeFile("xdg/data/Moru Design/ZPF7001/Burger.jpg", "picture");
    writeFile("xdg/data/Moru Design/ZPF7002/no-lock-file.jpg", "an old version's folder");
    // 7000 is held and left out. 7001 lost its lock and 7002 never had one, and listing them must
    // not create a lock file.
    EXPECT_EQ(UnheldWorkFolders(parent()), QStringList({parent() + "/ZPF7001", parent() + "/ZPF7002"}));
    EXPECT_FALSE(QFileInfo::exists(parent() + "/ZPF7002/" + kFolderLockFileName)) << "looking changed nothing";

    // TakeOver returns null for a folder another WorkFolder holds, for a missing folder, and for a
    // folder it has already taken.
    EXPECT_EQ(WorkFolder::TakeOver(live->path()), nullptr) << "a running copy's folder is its own";
    EXPECT_EQ(WorkFolder::TakeOver(parent() + "/ZPF9999"), nullptr);
    std::unique_ptr<WorkFolder> taken = WorkFolder::TakeOver(parent() + "/ZPF7001");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->path(), parent() + "/ZPF7001");
    EXPECT_EQ(WorkFolder::TakeOver(parent() + "/ZPF7001"), nullptr) << "held now";
    EXPECT_EQ(UnheldWorkFolders(parent()), QStringList({parent() + "/ZPF7002"}));
    // Only the unheld 7002 is removed; the taken 7001 keeps its files.
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 1);
    EXPECT_TRUE(QFileInfo::exists(parent() + "/ZPF7001/Burger.jpg"));

    // Released, the folder and its files wait for a later start.
    taken->Release();
    EXPECT_TRUE(QFileInfo::exists(parent() + "/ZPF7001/Burger.jpg"));
    EXPECT_EQ(UnheldWorkFolders(parent()), QStringList({parent() + "/ZPF7001"}));
    taken = WorkFolder::TakeOver(parent() + "/ZPF7001");
    ASSERT_NE(taken, nullptr);
    taken->Remove();
    EXPECT_FALSE(QFileInfo::exists(parent() + "/ZPF7001"));
}

TEST_F(DataFoldersTest, AFolderHoldingARecoveryCopyIsNotRemovedAsObsolete)
{
    {
        WorkFolder dead(parent(), 8000);
        WorkFolder alsoDead(parent(), 8001);
    }
    writeFile("xdg/data/Moru Design/ZPF8000/" + kRecoveryCopyFileName, "the user decides");
    writeFile("xdg/data/Moru Design/ZPF8001/" + kRecoveryCopyFileName + ".part", "not a copy");
    // A finished recovery copy keeps ZPF8000. A folder with only a .part file is removed as usual.
    EXPECT_EQ(RemoveObsoleteZPFFolders(), 1);
    EXPECT_TRUE(QFileInfo::exists(parent() + "/ZPF8000/" + kRecoveryCopyFileName));
    EXPECT_FALSE(QFileInfo::exists(parent() + "/ZPF8001"));
}

TEST(WindowTitle, NameAndVersionThenTheFile)
{
    // With no file the title is the name and version alone; with a file, six spaces and a label
    // come before the file name.
    EXPECT_EQ(ComposeWindowTitle(QString()), "Tablor Studio Editor 3.0 Ver 3.0.38.2");
    EXPECT_EQ(ComposeWindowTitle("Lunch.TABLOR"),
              "Tablor Studio Editor 3.0 Ver 3.0.38.2      TablorFile : Lunch.TABLOR");
}

} // namespace
} // namespace sw
