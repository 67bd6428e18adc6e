// The photo editor's wait window: modal while the program runs, gone when it
// ends, and "Stop Waiting" lets the editor go on while the program runs on.
#include "support/fixture.h"
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace sw;

namespace {

class WaitForProgramTest : public SwTest { };

TEST_F(WaitForProgramTest, TheWindowStaysUpUntilTheProgramEnds)
{
    QProcess process;
    process.start("sleep", {"0.4"});
    ASSERT_TRUE(process.waitForStarted());
    QString shownText;
    // The timer fires 100 ms in, from inside the modal wait, and records the text of whatever
    // message box is up then.
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            shownText = box->text();
    });
    QtPrompter prompter;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(prompter.waitForProgram(process, "Waiting for the picture"));
    // The program sleeps 0.4 s. At least 300 ms elapsed shows that the call blocked until the
    // program ended instead of returning early.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(process.state(), QProcess::NotRunning);
    EXPECT_EQ(shownText, "Waiting for the picture");
}

TEST_F(WaitForProgramTest, StopWaitingReturnsWhileTheProgramRunsOn)
{
    QProcess process;
    process.start("sleep", {"5"});
    ASSERT_TRUE(process.waitForStarted());
    // The timer clicks "Stop Waiting" on the modal box that is up at 100 ms. If no box is up,
    // nothing is clicked and the wait runs on.
    QTimer::singleShot(100, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Stop Waiting")
                b->click();
    });
    QtPrompter prompter;
    EXPECT_FALSE(prompter.waitForProgram(process, "Waiting"));
    EXPECT_EQ(process.state(), QProcess::Running);
    // The five-second program is still running, so it is killed and waited for to keep it from
    // outliving the test.
    process.kill();
    process.waitForFinished();
}

} // namespace
