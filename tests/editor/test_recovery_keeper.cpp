// The recovery copy through the main window object: a change (a keystroke
// counts) asks for the timer, the timer writes the board as it is, and a
// save, an open or Undo back to the opened board take the copy away. A
// recovered board opens as its source would, stays marked as changed, and is
// offered for saving.
#include "editor/board_changes.h"
#include "editor/recovery_keeper.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "layout_io/recovery_copy.h"
#include "layout_io/scramble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace sw::test {
namespace {

// The strip whose price every test edits; its price block is where typePrice clicks to start a
// text edit.
constexpr StripRef kFish{0, 0};

// A point 30% across and halfway down the rect, well inside the price text block so the click
// starts a text edit there.
QPoint Middle(const FloatRect& r) { return QPoint(int(r.X + r.Width * 0.3f), int(r.Y + r.Height * 0.5f)); }

// Each test starts from a "Lunch" package of two columns and eight rows, opened by the button and
// painted once, so the board is loaded and nothing has changed yet.
class RecoveryKeeperTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        package = makePackage("Lunch", 2, 8, [](MenuBoard& b) {
            b.strip(kFish).MainItem.Text = "Fish";
            b.strip(kFish).Prices.Text = "4.99";
            b.strip(1, 2).BackGroundColor = Rgb(200, 30, 30);
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
        paint();
    }
    EditorContext& ctx() { return dlg->context(); }
    QString copyPath() const { return workFolder() + "/" + kRecoveryCopyFileName; }

    // The timer the editor asked for runs out; the write it starts is waited for.
    bool fireTimer()
    {
        // erase returns how many timers were removed: zero means the editor never asked for one,
        // so a test can tell "no request" from "a request that wrote nothing". Taking the entry
        // out first also lets a new request made inside OnTimer show up as a fresh entry.
        if (!controls.timers.erase(kRecoveryTimerId))
            return false;
        dlg->OnTimer(kRecoveryTimerId);
        // The copy is written by a writer that OnTimer starts; waiting for it here lets the file
        // checks that follow see the finished result.
        dlg->recovery().WaitForWriter();
        return true;
    }
    void typePrice(const QString& text)
    {
        // The click is made only when no text edit is active, so later calls keep typing into the
        // same edit instead of clicking again.
        if (!ctx().State.TextEditActive())
            dlg->OnLButtonDown(Middle(ctx().Geometry.TextBlockRect(kFish, TextBlockKind::Prices)), {});
        controls.setText(ctl::PricesEdit, text);
        // OnEditChanged is what the edit control reports; it puts the text on the board, which
        // makes it a change the keeper must copy.
        dlg->OnEditChanged(ctl::PricesEdit);
    }
    MenuBoard recovered()
    {
        MenuBoard board;
        RecoveryInfo info;
        QStringList missing;
        // The test fails if the copy in the working folder cannot be read; lastInfo keeps what
        // came with it for the checks that follow.
        EXPECT_TRUE(LoadRecoveryCopy(workFolder(), board, info, nullptr, missing));
        lastInfo = info;
        return board;
    }

    QString package;
    RecoveryInfo lastInfo;
};

TEST_F(RecoveryKeeperTest, AKeystrokeIsInTheCopyWithinTheDelayAndNothingElseIsWritten)
{
    // Inputs that change nothing ask for the timer, which writes nothing.
    dlg->OnCommand(ctl::Micro);
    ASSERT_EQ(controls.timers.count(kRecoveryTimerId), 1u);
    // The delay asked for is at most two seconds, so a keystroke reaches the copy within that
    // time.
    EXPECT_LE(controls.timers[kRecoveryTimerId], 2000);
    ASSERT_TRUE(fireTimer());
    // Micro leaves the board as opened, so the timer runs but no copy file appears.
    EXPECT_FALSE(QFileInfo::exists(copyPath()));

    typePrice("5.49");
    ASSERT_EQ(ctx().Board.strip(kFish).Prices.Text, "5.49");
    ASSERT_TRUE(fireTimer());
    EXPECT_EQ(recovered().strip(kFish).Prices.Text, "5.49");
    // The info names the package the board came from, its layout file name and its size, 2 columns
    // by 8 rows.
    EXPECT_EQ(lastInfo.sourcePath, package);
    EXPECT_EQ(lastInfo.fileName, "Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(lastInfo.columns, 2);
    EXPECT_EQ(lastInfo.rows, 8);

    // One timer at a time: further keystrokes before it runs ask for nothing more.
    const int posts = controls.timerPosts;
    typePrice("5.4");
    typePrice("5.45");
    typePrice("5.459");
    EXPECT_EQ(controls.timerPosts, posts + 1);
    ASSERT_TRUE(fireTimer());
    EXPECT_EQ(recovered().strip(kFish).Prices.Text, "5.459");
}

TEST_F(RecoveryKeeperTest, UndoBackToTheOpenedBoardRemovesTheCopy)
{
    typePrice("5.49");
    ASSERT_TRUE(fireTimer());
    ASSERT_TRUE(QFileInfo::exists(copyPath()));
    // Escape ends the text edit so that Undo acts on the board, taking the price back to the
    // opened 4.99.
    dlg->OnKey(kKeyEscape);
    dlg->OnCommand(ctl::Undo);
    ASSERT_EQ(ctx().Board.strip(kFish).Prices.Text, "4.99");
    // Once the board equals the opened one again, the timer removes both the copy and its info
    // file instead of writing.
    ASSERT_TRUE(fireTimer());
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_FALSE(QFileInfo::exists(workFolder() + "/" + kRecoveryInfoFileName));
    EXPECT_FALSE(dlg->recovery().HasCopy());
}

TEST_F(RecoveryKeeperTest, ASaveTakesTheCopyAwayAndBecomesTheSource)
{
    typePrice("5.49");
    ASSERT_TRUE(fireTimer());
    ASSERT_TRUE(QFileInfo::exists(copyPath()));
    const QString saved = tempPath("Dinner_LAYOUT.TABLOR");
    prompter.files.push_back(saved);
    // The prompter answers the save dialog with `saved`; the copy is gone as soon as the save
    // ends, before any timer.
    dlg->OnCommand(ctl::SaveLayout);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(copyPath()));

    typePrice("6.49");
    ASSERT_TRUE(fireTimer());
    EXPECT_EQ(recovered().strip(kFish).Prices.Text, "6.49");
    // After the save, later copies name the saved file as their source instead of the package that
    // was opened.
    EXPECT_EQ(lastInfo.sourcePath, saved);
    EXPECT_EQ(lastInfo.fileName, "Dinner_LAYOUT.TABLOR");
}

TEST_F(RecoveryKeeperTest, TheTimerWaitsWhileACommandOrASaveIsUnderWay)
{
    typePrice("5.49");
    for (bool saving : {true, false}) {
        // As when a dialog of a command or the save runs the event loop.
        ctx().SaveInProgress = saving;
        // Either flag alone, a save under way or a command's nested input, keeps the timer from
        // writing; it asks again after kRecoveryRetryMs.
        ctx().InputDepth = saving ? 0 : 1;
        ASSERT_TRUE(fireTimer());
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        ASSERT_EQ(controls.timers.count(kRecoveryTimerId), 1u) << "asked again";
        EXPECT_EQ(controls.timers[kRecoveryTimerId], kRecoveryRetryMs);
    }
    ctx().SaveInProgress = false;
    ctx().InputDepth = 0;
    // With both flags cleared, the retried timer writes the copy.
    ASSERT_TRUE(fireTimer());
    EXPECT_TRUE(QFileInfo::exists(copyPath()));
}

TEST_F(RecoveryKeeperTest, AnOpenEndsTheCopyOfTheBoardItReplaces)
{
    typePrice("5.49");
    ASSERT_TRUE(fireTimer());
    ASSERT_TRUE(QFileInfo::exists(copyPath()));
    dlg->OnKey(kKeyEscape);
    // Answering No to the save question lets the open go ahead without saving the changed board.
    prompter.answers = {PromptAnswer::No};  // "Do you wish to save this image?"
    openByButton(makePackage("Breakfast", 2, 4));
    ASSERT_EQ(ctx().Paths.CurrentFileName, "Breakfast_LAYOUT.TABLOR");
    paint();
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    // A timer asked for before the open may still be waiting; when it runs it must not write a
    // copy of the new, unchanged board.
    if (controls.timers.count(kRecoveryTimerId))
        fireTimer();
    EXPECT_FALSE(QFileInfo::exists(copyPath())) << "an opened board has nothing to recover";
}

TEST_F(RecoveryKeeperTest, EndedFromOutsideTheUnsavedBoardIsCopiedAtOnce)
{
    // With the board as opened, KeepUnsavedWork writes nothing and returns false.
    EXPECT_FALSE(dlg->KeepUnsavedWork()) << "nothing changed: nothing to keep";
    typePrice("5.49");
    // No timer has run: the copy is written on the spot.
    EXPECT_TRUE(dlg->KeepUnsavedWork());
    EXPECT_EQ(recovered().strip(kFish).Prices.Text, "5.49");
}

class RecoveredBoardTest : public EditorTest {
protected:
    // The editor started as a start-up that recovered `info` starts it;
    // OnInitDialog has run, the first paint has not.
    void startRecovering(const RecoveryInfo& info, const QString& commandLineLayout = {})
    {
        EditorEnvironment env;
        env.WorkFolder = workFolder();
        env.ProgramDataFolder = dataFolder();
        env.ProgramFolder = programFolder();
        env.CommandLineLayoutPath = commandLineLayout;
        env.Recovered = info;
        // The dialog is built here instead of by makeDialog so that the environment can carry the
        // recovery info, as a start-up that found a copy does.
        dlg = std::make_unique<CSignwrightDlg>(controls, prompter, env);
        ASSERT_TRUE(dlg->OnInitDialog());
    }
    // What a killed editor left in its working folder: the package's files
    // and a copy of the board with a changed price.
    RecoveryInfo leaveWork()
    {
        const QString package = makePackage("Lunch", 2, 8, [](MenuBoard& b) {
            b.strip(kFish).MainItem.Text = "Fish";
            b.strip(kFish).Prices.Text = "4.99";
        });
        UnpackReport report;
        // The package's files are unpacked into the working folder, as the killed editor's open
        // would have left them.
        EXPECT_TRUE(Unpack(package, workFolder(), &report));
        MenuBoard board;
        board.NumberOfRows = 8;
        board.BackgroundFileName = workFolder() + "/Background.jpg";
        board.strip(kFish).MainItem.Text = "Fish";
        board.strip(kFish).Prices.Text = "5.49";
        // The info records the package as source and "Lunch_LAYOUT.TABLOR" as the file name, so a
        // recovered board can be titled and saved as that layout.
        const RecoveryInfo info = DescribeRecoveryCopy(board, package, "Lunch_LAYOUT.TABLOR", true);
        EXPECT_TRUE(WriteRecoveryCopy(workFolder(), RecoveryDocumentText(board), info));
        return info;
    }
};

TEST_F(RecoveredBoardTest, OpensAsItsSourceMarkedChangedAndIsOfferedForSaving)
{
    const RecoveryInfo info = leaveWork();
    // A layout named on the command line is passed too; the test expects the recovered board to
    // open instead.
    startRecovering(info, tempPath("Other_LAYOUT.TABLOR")); // the command line's file is not opened this run
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/Background.jpg")) << "the recovered files stay";
    paint();

    EditorContext& ctx = dlg->context();
    ASSERT_TRUE(ctx.LayoutLoaded());
    EXPECT_EQ(ctx.Board.strip(kFish).Prices.Text, "5.49");
    EXPECT_EQ(ctx.Board.NumberOfRows, 8);
    EXPECT_TRUE(controls.title.contains("TablorFile : Lunch_LAYOUT.TABLOR")) << controls.title.toStdString();
    // Save and open dialogs start in the source package's folder, not in the working folder.
    EXPECT_EQ(ctx.Paths.DialogStartFolder, tempPath());
    // The recovered board counts as changed although its undo history is empty.
    EXPECT_TRUE(IsBoardChanged(ctx));
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/" + kRecoveryCopyFileName)) << "kept until saved";
    EXPECT_TRUE(prompter.messages.empty());

    // Closing asks, though nothing was undoable; Yes saves where the source was.
    prompter.answers = {PromptAnswer::Yes};
    // The path the save dialog returns; the checks that follow expect the dialog to suggest the
    // source's name and folder.
    prompter.files.push_back(tempPath("Lunch_LAYOUT.TABLOR"));
    EXPECT_TRUE(dlg->OnClose());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Do you wish to save this image?");
    ASSERT_FALSE(prompter.fileRequests.empty());
    EXPECT_EQ(prompter.fileRequests.back().fileName, "Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(prompter.fileRequests.back().startFolder, tempPath());
    // Once saved, the copy is removed and the board no longer counts as changed.
    EXPECT_FALSE(QFileInfo::exists(workFolder() + "/" + kRecoveryCopyFileName));
    EXPECT_FALSE(IsBoardChanged(ctx));
}

TEST_F(RecoveredBoardTest, EndedFromOutsideBeforeTheRecoveredBoardIsShownTheWorkIsKept)
{
    const RecoveryInfo info = leaveWork();
    startRecovering(info);
    ASSERT_FALSE(HasFailure());
    // The recovered board opens only at the first paint, yet KeepUnsavedWork still writes its copy
    // before then.
    ASSERT_FALSE(dlg->context().LayoutLoaded()) << "opened only after the first paint";
    EXPECT_TRUE(dlg->KeepUnsavedWork());
    MenuBoard board;
    RecoveryInfo kept;
    QStringList missing;
    ASSERT_TRUE(LoadRecoveryCopy(workFolder(), board, kept, nullptr, missing));
    EXPECT_EQ(board.strip(kFish).Prices.Text, "5.49");
}

TEST_F(RecoveredBoardTest, ACopyThatCannotBeReadAfterAllIsNamedByItsSourceNotOurFolder)
{
    const RecoveryInfo info = leaveWork();
    QFile copy(workFolder() + "/" + kRecoveryCopyFileName);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The copy is overwritten with text that is no layout document, so the start-up's open of it
    // fails.
    copy.write("not a layout document");
    copy.close();
    startRecovering(info);
    ASSERT_FALSE(HasFailure());
    paint();
    EXPECT_FALSE(dlg->context().LayoutLoaded());
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString text = prompter.messages[0].text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("The unsaved changes to \u201CLunch_LAYOUT.TABLOR\u201D cannot be read: ")))
        << text.toStdString();
    // The message names the layout the changes belong to, never the path of the working folder.
    EXPECT_FALSE(text.contains(workFolder())) << text.toStdString();
}

TEST_F(RecoveredBoardTest, AnOlderFormatLayoutIsRecoveredWithTheFilesOfItsOwnFolder)
{
    // Menus/TablorLayout_Lunch.XTABLOR, its pictures in Menus/Lunch_SupportFiles.
    QDir().mkpath(tempPath("Menus/Lunch_SupportFiles"));
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor(10, 90, 40));
    ASSERT_TRUE(image.save(tempPath("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg"), "JPEG"));
    ASSERT_TRUE(image.save(tempPath("Menus/Lunch_SupportFiles/fries.png")));
    MenuBoard legacy;
    legacy.NumberOfRows = 4;
    legacy.strip(kFish).MainItem.Text = "Fish";
    // An older document holds a Windows path to its picture; the checks below expect it to resolve
    // into the layout's own support folder.
    legacy.strip(0, 1).SubImageFileName = "C:\\Menus\\Lunch_SupportFiles\\fries.png";
    legacy.strip(0, 1).SubImageCropPercentageX = legacy.strip(0, 1).SubImageCropPercentageY = 100;
    // The older format is written scrambled and as UTF-16LE bytes.
    const QString document = writeFile("Menus/TablorLayout_Lunch.XTABLOR",
                                       ToUtf16LeBytes(Scramble(WriteLayoutDocument(legacy, "Lunch-TABLORBGD.jpg"))));
    makeDialog().OnInitDialog();
    openByButton(document);
    // The open offers to convert the older layout; No keeps it in its old format.
    prompter.answers = {PromptAnswer::No};  // not converted now
    paint();
    ASSERT_TRUE(dlg->context().LayoutLoaded());
    const QString title = controls.title;
    dlg->context().Board.strip(kFish).MainItem.Text = "Fish & Chips";
    // The text is changed on the board directly, and Micro is the input that lets the keeper see
    // the change and ask for its timer.
    dlg->OnCommand(ctl::Micro);
    // The waiting timer is dropped and fired by hand, then the writer is waited for, so the copy
    // exists before the editor goes.
    controls.timers.clear();
    dlg->OnTimer(kRecoveryTimerId);
    dlg->recovery().WaitForWriter();
    // Destroying the dialog without OnClose leaves the copy behind, as a killed editor would.
    dlg.reset();  // killed

    // The folder is checked as a start-up checks it; the info it gives says the source was not a
    // package.
    const RecoveryCopyCheck check = InspectRecoveryCopy(workFolder());
    ASSERT_EQ(check.state, RecoveryState::Recoverable);
    EXPECT_FALSE(check.info.sourceIsPackage);
    prompter.messages.clear();
    startRecovering(check.info);
    ASSERT_FALSE(HasFailure());
    paint();
    paint();
    const EditorContext& ctx = dlg->context();
    ASSERT_TRUE(ctx.LayoutLoaded());
    EXPECT_EQ(ctx.Board.strip(kFish).MainItem.Text, "Fish & Chips");
    EXPECT_EQ(ctx.Board.strip(0, 1).SubImageFileName, tempPath("Menus/Lunch_SupportFiles/fries.png"));
    EXPECT_EQ(ctx.Board.BackgroundFileName, tempPath("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg"));
    // The title the layout had, with the change mark.
    EXPECT_EQ(QString(controls.title).replace("Lunch.jpg*", "Lunch.jpg"), title);
    EXPECT_TRUE(controls.title.contains("Lunch.jpg*"));
    // The older document's name is kept, so the recovered board still belongs to that layout.
    EXPECT_EQ(ctx.Paths.LegacyDocumentName, "TablorLayout_Lunch.XTABLOR");
    EXPECT_TRUE(prompter.messages.empty()) << "conversion is offered on an open, not on a recovery";
}

} // namespace
} // namespace sw::test
