/*
 * Checks that RemoveFolderOnSignal deletes its folder when a signal ends the process and that the
 * process still dies by that signal. Leaving its scope normally must keep the folder and restore
 * the earlier handler.
 */
#include "platform/signal_cleanup.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace sw;

class SignalCleanup : public SwTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalCleanup, TheFolderGoesAndTheProcessEndsByTheSameSignal)
{
    const int signal = GetParam();
    const QString folder = tempPath("private");
    for (const char* name : {"Layout.XTABLOR", "Background.jpg", ".lock"})
        writeFile(QString("private/") + name, "data");
    // The signal is raised in a forked child so that its death does not end the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RemoveFolderOnSignal guard(folder);
        ::raise(signal);
        ::_exit(0); // not reached: the signal ends the child
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    // The guard must let the signal end the child as it would without a handler, and the folder
    // must be gone, dot file included.
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCleanup, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE));

class SignalGuard : public SwTest {};

TEST_F(SignalGuard, EndingLeavesTheFolderAndTheEarlierHandlersAlone)
{
    writeFile("kept/file.txt", "data");
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        RemoveFolderOnSignal guard(tempPath("kept"));
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_TRUE(QFileInfo::exists(tempPath("kept/file.txt")));
}
