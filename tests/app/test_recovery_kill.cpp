// Nothing lost when the editor is killed: the editor (started as the program
// starts it, tests/drivers/recovery_edit_driver.cpp) edits a price of the
// sample with real events and is killed with SIGKILL, after the edit or in
// the middle of writing its recovery copy; the application object started
// again asks, and Recover brings the edit back; Later keeps the work, Discard
// removes it; a normal Exit and a logout leave what they should.
#include "app/signwright_app.h"
#include "editor/board_changes.h"
#include "editor/signwright_dlg.h"
#include "layout_io/recovery_copy.h"
#include "saving/recovery_folders.h"
#include "support/fixture.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <csignal>

#ifdef SW_RECOVERY_DRIVER

using namespace sw;

namespace {

constexpr StripRef kStrip{0, 2};
constexpr int kPatienceMs = 30000;

class RecoveryKillTest : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        package = tempPath("Sample_LAYOUT.TABLOR");
        ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
    }
    void TearDown() override
    {
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();
            driver.waitForFinished(5000);
        }
        SwTest::TearDown();
    }

    // Starts the driven editor on the sample.
    void startDriver(const QString& prices, const QString& then, int stallAtWrite = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SW_DRIVER_PRICES", prices);
        env.insert("SW_DRIVER_THEN", then);
        if (stallAtWrite > 0)
            env.insert(kStallRecoveryWriteVariable, QString::number(stallAtWrite));
        driver.setProcessEnvironment(env);
        driver.start(SW_RECOVERY_DRIVER, {package});
        ASSERT_TRUE(driver.waitForStarted());
    }
    // The driver's next line that starts with `prefix` on the given channel.
    QString waitForLine(const QString& prefix, QProcess::ProcessChannel channel = QProcess::StandardOutput)
    {
        driver.setReadChannel(channel);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kPatienceMs) {
            while (driver.canReadLine()) {
                const QString line = QString::fromUtf8(driver.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            if (!driver.waitForReadyRead(500) && driver.state() == QProcess::NotRunning)
                break;
        }
        ADD_FAILURE() << "no line starting with " << prefix.toStdString() << "; stderr: "
                      << driver.readAllStandardError().toStdString();
        return {};
    }
    void killDriver()
    {
        ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
        ASSERT_TRUE(driver.waitForFinished(5000));
    }

    // Starts the application object again and answers the recovery question
    // (the real Qt box) with the button captioned `answer`. Returns the board
    // it shows once it is ready; the window then closes, saying No to saving.
    struct Restart {
        QStringList questions;
        bool loaded = false;
        QString prices;
        QString title;
        bool markedChanged = false;
    };
    Restart restart(const QString& answer)
    {
        Restart r;
        CSignwrightApp app{QString()};
        QElapsedTimer clock;
        clock.start();
        bool closing = false;
        bool recovering = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                for (QAbstractButton* b : box->buttons()) {
                    const bool recoveryQuestion = box->text().startsWith("Signwright was closed before");
                    if (recoveryQuestion && b->text() == answer) {
                        r.questions << box->text();
                        recovering = answer == kRecoverCaption;
                        b->click();
                        return;
                    }
                    if (!recoveryQuestion && box->button(QMessageBox::No) == b) {
                        b->click();
                        return;
                    }
                }
                box->close();
                return;
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                return;
            }
            MainWindow* w = app.window();
            CSignwrightDlg* dlg = app.dialog();
            if (!w || !dlg || closing)
                return;
            EditorContext& ctx = dlg->context();
            const bool settled = w->isVisible() && (!recovering || ctx.LayoutLoaded());
            if (settled || clock.elapsed() > kPatienceMs) {
                r.loaded = ctx.LayoutLoaded();
                r.prices = ctx.Board.strip(kStrip).Prices.Text;
                r.title = w->windowTitle();
                r.markedChanged = IsBoardChanged(ctx) && w->isWindowModified();
                closing = true;
                // Outside this call: the timer does not fire again while its
                // call waits in the save offer's box.
                QTimer::singleShot(0, w, [w] { w->close(); });
            }
        });
        poll.start(50);
        EXPECT_EQ(app.InitInstance(), 0);
        return r;
    }

    QProcess driver;
    QString package;
};

TEST_F(RecoveryKillTest, KilledAfterAnEditTheNextStartRecoversItAndAnExitWithoutSavingLeavesNothing)
{
    startDriver("7.77", "stay");
    const QString edited = waitForLine("edited 1 ").section(' ', 2);
    ASSERT_EQ(edited, "7.77^6.49");
    waitForLine("copied 1");  // within the driver's patience, from a timer of one second
    // A second copy started while this one runs never offers its work.
    const Restart beside = restart(kRecoverCaption);
    EXPECT_TRUE(beside.questions.isEmpty());
    EXPECT_FALSE(beside.loaded);
    killDriver();
    // The program lists it, numbered, with its source.
    QProcess list;
    list.start(SW_SIGNWRIGHT_BINARY, {"--recover"});
    ASSERT_TRUE(list.waitForFinished(kPatienceMs));
    EXPECT_EQ(list.exitCode(), 0);
    const QString listed = QString::fromUtf8(list.readAllStandardOutput());
    EXPECT_TRUE(listed.startsWith("1  ") && listed.endsWith("  " + package + "\n")) << listed.toStdString();

    const Restart r = restart(kRecoverCaption);
    ASSERT_EQ(r.questions.size(), 1);
    EXPECT_EQ(r.questions[0], "Signwright was closed before Sample_LAYOUT.TABLOR was saved. Recover the changes?");
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.prices, edited);
    EXPECT_TRUE(r.title.contains("TablorFile : Sample_LAYOUT.TABLOR"));
    EXPECT_TRUE(r.markedChanged);
    // Closed with No to saving: a normal end takes the work with it.
    EXPECT_TRUE(FindLeftRecoveries(ProgramDataFolder()).empty());
    EXPECT_TRUE(UnheldWorkFolders(ProgramDataFolder()).isEmpty());
}

TEST_F(RecoveryKillTest, KilledWhileWritingTheCopyTheCopyBeforeIsRecoveredWhole)
{
    // The second write stops half-way through its document and waits.
    startDriver("7.77,8.88", "stay", 2);
    const QString first = waitForLine("edited 1 ").section(' ', 2);
    waitForLine("copied 1");
    waitForLine("edited 2 ");
    waitForLine("signwright: recovery copy write stalled", QProcess::StandardError);
    killDriver();
    const QStringList left = UnheldWorkFolders(ProgramDataFolder());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QFileInfo(left[0] + "/" + kRecoveryCopyFileName + ".part").size() > 0) << "killed mid-write";

    const Restart r = restart(kRecoverCaption);
    ASSERT_EQ(r.questions.size(), 1);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.prices, first);
}

TEST_F(RecoveryKillTest, LaterKeepsTheWorkForTheNextStartAndDiscardRemovesIt)
{
    startDriver("7.77", "stay");
    waitForLine("copied 1");
    killDriver();

    const Restart later = restart(kLaterCaption);
    EXPECT_EQ(later.questions.size(), 1);
    EXPECT_FALSE(later.loaded);
    ASSERT_EQ(FindLeftRecoveries(ProgramDataFolder()).size(), 1u);

    const Restart discard = restart(kDiscardCaption);
    EXPECT_EQ(discard.questions.size(), 1);
    EXPECT_FALSE(discard.loaded);
    EXPECT_TRUE(FindLeftRecoveries(ProgramDataFolder()).empty());
    EXPECT_TRUE(UnheldWorkFolders(ProgramDataFolder()).isEmpty());

    const Restart nothing = restart(kRecoverCaption);
    EXPECT_TRUE(nothing.questions.isEmpty());
}

TEST_F(RecoveryKillTest, ANormalExitLeavesNothingAndALogoutKeepsTheUnsavedEdit)
{
    startDriver("7.77", "close");
    waitForLine("copied 1");
    ASSERT_TRUE(driver.waitForFinished(kPatienceMs));
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(driver.exitCode(), 0);
    EXPECT_TRUE(UnheldWorkFolders(ProgramDataFolder()).isEmpty());

    // SIGTERM, as a logout sends: the edit is kept for the next start, and
    // nothing is asked on the way out (a logout waits for no answer).
    startDriver("6.66", "stay");
    const QString edited = waitForLine("edited 1 ").section(' ', 2);
    ::kill(static_cast<pid_t>(driver.processId()), SIGTERM);
    ASSERT_TRUE(driver.waitForFinished(kPatienceMs));
    EXPECT_EQ(driver.exitCode(), 0);
    const QString rest = QString::fromUtf8(driver.readAllStandardOutput());
    EXPECT_FALSE(rest.contains(QStringLiteral("asked: "))) << rest.toStdString();
    const std::vector<LeftRecovery> left = FindLeftRecoveries(ProgramDataFolder());
    ASSERT_EQ(left.size(), 1u);
    MenuBoard board;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(left[0].folder, board, info, nullptr, missing));
    EXPECT_EQ(board.strip(kStrip).Prices.Text, edited);
}

TEST_F(RecoveryKillTest, EndedWhileTheStartAsksAboutLeftWorkTheProgramEndsAndTheWorkStays)
{
    startDriver("7.77", "stay");
    const QString edited = waitForLine("edited 1 ").section(' ', 2);
    waitForLine("copied 1");
    killDriver();

    // The next start asks; a logout comes while the question shows.
    startDriver("", "stay");
    waitForLine("asked: Signwright was closed before");
    ::kill(static_cast<pid_t>(driver.processId()), SIGTERM);
    ASSERT_TRUE(driver.waitForFinished(kPatienceMs)) << "still running after SIGTERM";
    EXPECT_EQ(driver.exitCode(), 0);
    const std::vector<LeftRecovery> left = FindLeftRecoveries(ProgramDataFolder());
    ASSERT_EQ(left.size(), 1u);
    MenuBoard board;
    RecoveryInfo info;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(left[0].folder, board, info, nullptr, missing));
    EXPECT_EQ(board.strip(kStrip).Prices.Text, edited);
    EXPECT_EQ(UnheldWorkFolders(ProgramDataFolder()).size(), 1) << "the start's own folder went";
}

} // namespace

#endif
