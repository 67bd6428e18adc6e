// The save command through the main window object: the name rules and the
// questions they lead to, the saving dialog's texts on fixed and removable
// drives, the notice's five seconds, and the save offer's Yes.
#include "editor/board_changes.h"
#include "editor/menu_table.h"
#include "editor/mode_display.h"
#include "editor/save_flow.h"
#include "editor/status_texts.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

#include "layout_io/naming.h"
#include "platform/wait_clock.h"
#include "saving/layout_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace sw::test {
namespace {

// A clock that waits no real time; the test sees what the editor did while
// it "waited".
class FakeClock : public WaitClock {
public:
    // The clock starts at a fixed non-zero time and only moves when waitUntil is called, so every
    // deadline the editor asks for can be compared against a known start.
    qint64 now = 100000;
    std::vector<qint64> waitedUntil;
    std::function<void()> duringWait;
    qint64 nowMs() const override { return now; }
    // Records each deadline and runs the hook while the editor is still inside its wait, then
    // moves the time forward but never back: from 100000, a deadline of 105000 sets now to 105000,
    // while one of 90000 leaves it at 100000.
    void waitUntil(qint64 deadline) override
    {
        waitedUntil.push_back(deadline);
        if (duringWait)
            duringWait();
        now = std::max(now, deadline);
    }
};

// Used as the fill callback for makePackage: strip (0,0) gets a main item and a price, both with
// fonts, and strip (1,2) gets a red background, so the opened layout has a price the save can
// tidy.
void Priced(MenuBoard& b)
{
    b.strip(0, 0).MainItem.Text = "Fish";
    b.strip(0, 0).MainItem.Font = "DejaVu Sans";
    b.strip(0, 0).Prices.Text = "4.99";
    b.strip(0, 0).Prices.Font = "DejaVu Sans";
    b.strip(1, 2).BackGroundColor = Rgb(200, 30, 30);
}

// An unreadable or missing file gives an empty array, so a comparison against "old" alone cannot
// show that a file exists; the listing checks cover that.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveFlowTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The output folder must exist before any test lists it, and each test expects it to start
        // empty.
        QDir().mkpath(out());
    }
    // With no name it returns the output folder itself, which is what outListing and the saving
    // texts compare against.
    QString out(const QString& name = {}) const { return name.isEmpty() ? tempPath("out") : tempPath("out/" + name); }
    // Opens a 2 x 8 priced package (by the open button) and marks an edit.
    void openEdited(const QString& base = "Lunch")
    {
        // The undo record is pushed before the text changes, so the history holds one step and the
        // board counts as changed.
        makeDialog().OnInitDialog();
        openByButton(makePackage(base, 2, 8, Priced, {320, 180}));
        ASSERT_TRUE(dlg->context().LayoutLoaded());
        PushUndo(dlg->context(), 0, 0, false);
        dlg->context().Board.strip(0, 0).MainItem.Text += "!";
        // As after the input that would have made the edit: the title marks it.
        RefreshChangedMark(dlg->context());
        // Clears the messages from opening, so later checks see only what the save asked or said.
        prompter.messages.clear();
    }
    // Lists plain files only, sorted by name, so a folder placed where an image would go does not
    // appear in the listing.
    QStringList outListing() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }
    // Reads the written package back from disk, so the check covers what was saved and not only
    // the board in memory.
    QString dumpPrices(const QString& package)
    {
        OpenedLayout layout;
        QString error;
        EXPECT_TRUE(OpenLayoutSource(package, layout, &error)) << error.toStdString();
        return layout.board.strip(0, 0).Prices.Text;
    }
};

// ---- the name rules: tick x typed or picked name x existing files ----

struct NamingCase {
    const char* name;
    bool tick;
    // The path the file dialog hands back, given relative to out/.
    const char* chosen;                   // in out/
    std::vector<const char*> existing;    // in out/, holding "old"
    // Left empty when no replace question is expected, so no answer is queued.
    std::optional<PromptAnswer> answer;   // to the replace question, when one comes
    // An empty string means no replace question may appear; the test checks its first character.
    const char* asked;                    // the file the question names, or ""
    // Empty when the save must not happen; otherwise the first entry is the layout package the
    // title must then name.
    std::vector<const char*> written;     // files (re)written
};

class SaveNaming : public SaveFlowTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(SaveNaming, FilesWrittenOrQuestionAsked)
{
    const NamingCase& c = GetParam();
    openEdited();
    // Pre-existing files hold "old", so a rewrite shows up as changed bytes.
    for (const char* f : c.existing) {
        QFile file(out(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The tick is set first and then sent as a command, so the handler acts on the new check
    // state.
    controls.check(ctl::WhitePrint, c.tick);
    dlg->OnCommand(ctl::WhitePrint);
    prompter.files.push_back(out(c.chosen));
    if (c.answer)
        prompter.answers.push_back(*c.answer);

    // Through the handler, as the user saves: the board was changed, so only
    // a save that happened leaves it unchanged (and the title unmarked).
    dlg->OnCommand(ctl::SaveLayout);
    // The board was changed before the save, so it reads as unchanged only if a save completed.
    const bool saved = !IsBoardChanged(dlg->context());

    // Only the replace questions are kept, because other messages may also reach the prompter
    // during a save.
    QStringList questions;
    for (const AskedMessage& m : prompter.messages)
        if (m.text.endsWith("Do you want to replace it?"))
            questions << m.text;
    if (*c.asked)
        EXPECT_EQ(questions, QStringList{ReplaceQuestionText(out(c.asked))});
    else
        EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
    EXPECT_EQ(saved, !c.written.empty());
    if (saved) {
        // The first written file is the layout package, which becomes the current file name and
        // appears in the title.
        const QString package = QString(c.written.front());
        EXPECT_EQ(dlg->context().Paths.CurrentFileName, package);
        EXPECT_TRUE(controls.title.contains("TablorFile : " + package + " ")) << controls.title.toStdString();
    } else {
        // After a save that did not happen, the title still names the opened package and keeps the
        // "*" change mark.
        EXPECT_TRUE(controls.title.contains("TablorFile : Lunch_LAYOUT.TABLOR* ")) << controls.title.toStdString();
    }

    // The expected listing is the existing files plus any newly written ones, sorted. For example,
    // typedOverExistingYes starts with Lunch_LAYOUT.TABLOR and adds Lunch_TV.jpg, which gives two
    // files.
    QStringList expected;
    for (const char* f : c.existing)
        expected << f;
    for (const char* f : c.written) {
        if (!expected.contains(f))
            expected << f;
        EXPECT_NE(Bytes(out(f)), "old") << f;
    }
    expected.sort();
    EXPECT_EQ(outListing(), expected);
    // Existing files outside the written set must keep "old"; in pickedWhitePrintUnticked, the
    // white-print package survives untouched.
    for (const char* f : c.existing) {
        const bool rewritten =
            std::find_if(c.written.begin(), c.written.end(), [&](const char* w) { return QString(w) == f; })
            != c.written.end();
        if (!rewritten) {
            EXPECT_EQ(Bytes(out(f)), "old") << f;
        }
    }
}

// Picking the white-print name with the tick off writes the normal pair, and the question names
// Lunch_LAYOUT.TABLOR, not the picked file. Picking an existing file is not asked about a second
// time, and picking the TV image still writes the layout pair. The final lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Editor, SaveNaming,
    ::testing::Values(
        NamingCase{"typedNew", false, "Lunch", {}, {}, "", {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}},
        NamingCase{"typedOverExistingYes", false, "Lunch", {"Lunch_LAYOUT.TABLOR"}, PromptAnswer::Yes,
                   "Lunch_LAYOUT.TABLOR", {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}},
        NamingCase{"typedOverExistingNo", false, "Lunch", {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}, PromptAnswer::No,
                   "Lunch_LAYOUT.TABLOR", {}},
        NamingCase{"pickedItselfIsNotAskedAgain", false, "Lunch_LAYOUT.TABLOR", {"Lunch_LAYOUT.TABLOR"}, {}, "",
                   {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}},
        NamingCase{"pickedWhitePrintUnticked", false, "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR",
                   {"Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", "Lunch_LAYOUT.TABLOR"}, PromptAnswer::Yes,
                   "Lunch_LAYOUT.TABLOR", {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}},
        NamingCase{"pickedNormalTickedWritesTheWhitePair", true, "Lunch_LAYOUT.TABLOR", {"Lunch_LAYOUT.TABLOR"}, {},
                   "", {"Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", "Lunch_TV_WHITE_PRINT_BGND.jpg"}},
        NamingCase{"typedTickedOverExistingWhiteNo", true, "Lunch", {"Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR"},
                   PromptAnswer::No, "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", {}},
        NamingCase{"pickedTvImage", false, "Lunch_TV.jpg", {}, {}, "", {"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the command ----

TEST_F(SaveFlowTest, SaveWithNothingOpenSaysWhyAndAsksNothing)
{
    makeDialog().OnInitDialog();
    // Both save commands are tried, and each must give only the nothing-to-save status.
    for (int command : {int(ctl::SaveLayout), int(ctl::MenuSaveAs)}) {
        controls.statuses.clear();
        dlg->OnCommand(command);
        EXPECT_EQ(controls.statuses, QStringList{kStatusNothingToSave}) << command;
    }
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(outListing().isEmpty());
}

TEST_F(SaveFlowTest, SaveOnAFixedDriveTidiesPricesClosesTheModeAndRenamesOnlyAfterSuccess)
{
    openEdited();
    EditorContext& ctx = dlg->context();
    // The price carries a trailing " ~" so the test can see the save tidy it, both on the board
    // and in the file.
    ctx.Board.strip(0, 0).Prices.Text = "5.49 ~";
    // A text edit mode is opened by hand with a working copy of the strip, so the save has a mode
    // to close.
    ctx.State.Edit = ActiveEdit::Text;
    ctx.State.TextStrip = {0, 0};
    ctx.State.WorkingStrip = ctx.Board.strip(0, 0);
    RefreshModeDisplay(ctx);
    ASSERT_NE(controls.caption(ctl::ModeLabel), kModeLabelIdle);
    const QString titleBefore = controls.title;

    prompter.files.push_back(out("Dinner"));
    QString labelWhileAsked;
    // The hook captures the mode label at the moment the file dialog shows.
    prompter.onFileDialog = [&] { labelWhileAsked = controls.caption(ctl::ModeLabel); };
    ASSERT_TRUE(dlg->shell().SaveLayout());
    // The mode is closed before the name is asked, and the label says so while
    // the dialog shows, not only once the save is over.
    EXPECT_EQ(labelWhileAsked, kModeLabelIdle);

    const FileDialogRequest& asked = prompter.fileRequests.back();
    EXPECT_EQ(asked.title, kSaveDialogTitle);
    EXPECT_EQ(asked.fileName, "Lunch_LAYOUT.TABLOR");
    // The dialog starts in the folder of the opened package, which is the folder of any temp path.
    EXPECT_EQ(asked.startFolder, QFileInfo(tempPath("x")).absolutePath()); // the opened layout's folder
    EXPECT_FALSE(ctx.State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), kModeLabelIdle);
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "5.49");
    EXPECT_EQ(dumpPrices(out("Dinner_LAYOUT.TABLOR")), "5.49");
    EXPECT_EQ(outListing(), QStringList({"Dinner_LAYOUT.TABLOR", "Dinner_TV.jpg"}));

    // The fixed-drive confirmation begins with two newlines and has no unplug sentence; compare it
    // with the removable-drive text below.
    const QString expected = "\n\nFILE SAVED CONFIRMATION!\n\nThe Tablor layout file:\nDinner_LAYOUT.TABLOR\n\n"
                             "and its associated TV display file:\r\nDinner_TV.jpg\n\n"
                             "have been saved in directory:\n"
        + QDir::toNativeSeparators(out());
    // On a fixed drive there is no saving notice, only the result.
    EXPECT_EQ(prompter.savingEvents, std::vector<QString>{"result:" + expected});
    EXPECT_EQ(ctx.Paths.CurrentFileName, "Dinner_LAYOUT.TABLOR");
    // After a successful save, the next dialog starts in the folder just saved to.
    EXPECT_EQ(ctx.Paths.DialogStartFolder, out());
    EXPECT_NE(controls.title, titleBefore);
    EXPECT_TRUE(controls.title.contains("TablorFile : Dinner_LAYOUT.TABLOR")) << controls.title.toStdString();
    EXPECT_TRUE(controls.isEnabled(ctl::Exit));
    // A zero wait depth shows that every wait state the save entered was left again.
    EXPECT_EQ(prompter.waitDepth, 0);
    // Saving does not empty the history: leaving still asks.
    EXPECT_TRUE(ctx.Undo.HasRecords());
}

TEST_F(SaveFlowTest, OnARemovableDriveTheNoticeStaysFiveSecondsAndNothingElseRunsMeanwhile)
{
    FakeClock fake;
    clock = &fake;
    // Only the output folder counts as removable, so the notice path runs just for this save.
    removableDrive = [this](const QString& folder) { return folder == out(); };
    openEdited();
    int refusedCommands = 0;
    // Runs during the five-second wait, which is in the middle of the save, and tries to open,
    // save and close.
    fake.duringWait = [&] {
        // Inside the save: the window takes no other command.
        const auto dialogs = prompter.fileRequests.size();
        dlg->OnCommand(ctl::OpenLayout);
        dlg->OnCommand(ctl::SaveLayout);
        EXPECT_FALSE(dlg->OnClose());
        // The hook runs once, so the counter reaches 1 only if neither command opened another file
        // dialog.
        if (prompter.fileRequests.size() == dialogs)
            ++refusedCommands;
        EXPECT_EQ(prompter.savingEvents.size(), 1u);  // the notice, and nothing after it yet
        EXPECT_FALSE(controls.isEnabled(ctl::Exit));
    };
    const qint64 start = fake.now;
    prompter.files.push_back(out("Lunch"));
    ASSERT_TRUE(dlg->shell().SaveLayout());

    EXPECT_EQ(refusedCommands, 1);
    ASSERT_EQ(fake.waitedUntil.size(), 1u);
    // The wait's deadline lies at least 5000 ms after the save began.
    EXPECT_GE(fake.waitedUntil[0], start + 5000);
    const QString expected = "\nFILE SAVED CONFIRMATION!\n\nThe Tablor layout file:\nLunch_LAYOUT.TABLOR\n\n"
                             "and its associated TV display file:\r\nLunch_TV.jpg\n\n"
                             "have been saved in directory:\n"
        + QDir::toNativeSeparators(out()) + "\n\n(It is now OK to unplug the USB Flash Drive)";
    // The events come in a fixed order: the notice, its closing, and then the result.
    EXPECT_EQ(prompter.savingEvents,
              (std::vector<QString>{"notice:" + kSavingNotice, "closed", "result:" + expected}));
    // Afterwards the window takes commands again.
    EXPECT_FALSE(dlg->context().SaveInProgress);
    // The history is kept after saving, so closing still asks a question; the No answer lets the
    // window close.
    prompter.answers.push_back(PromptAnswer::No);
    EXPECT_TRUE(dlg->OnClose());
}

TEST_F(SaveFlowTest, AFailedSaveShowsTheFailureTextAndKeepsNamesTitleAndFiles)
{
    FakeClock fake;
    clock = &fake;
    // Every folder counts as removable, so the failure also passes through the notice and its
    // wait.
    removableDrive = [](const QString&) { return true; };
    openEdited();
    EditorContext& ctx = dlg->context();
    const QString nameBefore = ctx.Paths.CurrentFileName;
    const QString folderBefore = ctx.Paths.DialogStartFolder;
    const QString titleBefore = controls.title;
    // A folder where the TV image would go.
    QDir().mkpath(out("Lunch_TV.jpg"));
    // A file inside that directory shows whether the failed save removed or replaced the
    // directory.
    QFile keep(out("Lunch_TV.jpg/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();

    prompter.files.push_back(out("Lunch"));
    EXPECT_FALSE(dlg->shell().SaveLayout());
    ASSERT_EQ(prompter.savingEvents.size(), 3u);
    EXPECT_EQ(prompter.savingEvents[2], "result:" + kSaveFailedText);
    EXPECT_FALSE(prompter.savingEvents[2].contains("unplug"));
    ASSERT_EQ(fake.waitedUntil.size(), 1u);  // the notice still stays its five seconds
    EXPECT_EQ(ctx.Paths.CurrentFileName, nameBefore);
    EXPECT_EQ(ctx.Paths.DialogStartFolder, folderBefore);
    EXPECT_EQ(controls.title, titleBefore);
    // Afterwards only the blocking directory is left, with no layout package and no hidden
    // leftovers beside it.
    EXPECT_EQ(QDir(out()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Lunch_TV.jpg"});
    EXPECT_EQ(QDir(out("Lunch_TV.jpg")).entryList(QDir::Files), QStringList{"keep.txt"});
    EXPECT_TRUE(controls.isEnabled(ctl::Exit));
}

TEST_F(SaveFlowTest, FileNamesHoldingPlaceholdersAppearAsTheyAre)
{
    openEdited();
    // The name holds %1 and %2 so the test can see they reach the text literally, with nothing
    // substituted into them.
    prompter.files.push_back(out("Menu %1 %2"));
    ASSERT_TRUE(dlg->shell().SaveLayout());
    ASSERT_EQ(prompter.savingEvents.size(), 1u);
    EXPECT_TRUE(prompter.savingEvents[0].contains("file:\nMenu %1 %2_LAYOUT.TABLOR\n"));
    EXPECT_TRUE(prompter.savingEvents[0].contains("file:\r\nMenu %1 %2_TV.jpg\n"));
}

TEST_F(SaveFlowTest, PicturesThatCannotBeFoundAreNamedAfterTheSave)
{
    openEdited();
    MenuStrip& s = dlg->context().Board.strip(1, 3);
    // The picture path lies in a folder that was never created.
    s.SubImageFileName = tempPath("gone/chips.png");
    s.SubImageCropPercentageX = 100;
    s.SubImageCropPercentageY = 100;
    prompter.files.push_back(out("Lunch"));
    ASSERT_TRUE(dlg->shell().SaveLayout());
    ASSERT_FALSE(prompter.messages.empty());
    // The missing-picture message comes last, after the save, and the package pair is still
    // written.
    EXPECT_EQ(prompter.messages.back().text, MissingAtSaveText({tempPath("gone/chips.png")}, {}));
    EXPECT_TRUE(prompter.messages.back().text.contains("chips.png"));
    EXPECT_EQ(outListing(), QStringList({"Lunch_LAYOUT.TABLOR", "Lunch_TV.jpg"}));
}

TEST_F(SaveFlowTest, APortraitBoardAsksForTheRotationAndRemembersIt)
{
    makeDialog().OnInitDialog();
    // A 180x320 board is portrait, which is what leads to the rotation question.
    openByButton(makePackage("Tall", 2, 8, Priced, {180, 320}));
    PushUndo(dlg->context(), 0, 0, false);
    prompter.rotations.push_back(1);
    prompter.files.push_back(out("Tall"));
    ASSERT_TRUE(dlg->shell().SaveLayout());
    // The first question preselects choice 0, and the answer given is 1.
    EXPECT_EQ(prompter.rotationPreselected, std::vector<int>{0});
    // Choice 1 swaps the image's sides, so 180x320 becomes 320x180.
    EXPECT_EQ(QImage(out("Tall_TV.jpg")).size(), QSize(320, 180));
    // The remembered choice is stored as two bytes: "1" followed by a NUL.
    EXPECT_EQ(Bytes(dataFolder() + "/RotationData.txt"), QByteArray("1\0", 2));

    // The next save preselects the last choice; a landscape one never asks.
    prompter.files.push_back(out("Tall"));
    prompter.rotations.push_back(0);
    ASSERT_TRUE(dlg->shell().SaveLayout());
    // The second save preselects the 1 remembered from before; answering 0 keeps the image at
    // 180x320.
    EXPECT_EQ(prompter.rotationPreselected, (std::vector<int>{0, 1}));
    EXPECT_EQ(QImage(out("Tall_TV.jpg")).size(), QSize(180, 320));
}

TEST_F(SaveFlowTest, CancelWritesNothingAndChangesNothing)
{
    openEdited();
    const QString name = dlg->context().Paths.CurrentFileName;
    // No file is queued, so the save dialog gives no name, and the save returns false without
    // writing anything.
    EXPECT_FALSE(dlg->shell().SaveLayout());
    EXPECT_TRUE(outListing().isEmpty());
    EXPECT_TRUE(prompter.savingEvents.empty());
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, name);
}

TEST(SaveRules, PricesAreTidiedForSaving)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4.99 ~", "4.99"}, {"~4.99", "4.99"}, {"4.99  ", "4.99 "}, {"", ""}, {"1.99^2.99 ", "1.99^2.99"}};
    MenuBoard board;
    board.NumberOfRows = 4;
    for (int i = 0; i < 4; ++i)
        board.strip(0, i).Prices.Text = cases[i].first;
    board.strip(1, 0).Prices.Text = cases[4].first;
    // Column 5 lies past the used columns, and the tidying must leave it untouched.
    board.strip(5, 0).Prices.Text = "outside ~"; // beyond the used columns: left alone
    CleanPricesForSave(board);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board.strip(0, i).Prices.Text, cases[i].second);
    EXPECT_EQ(board.strip(1, 0).Prices.Text, cases[4].second);
    EXPECT_EQ(board.strip(5, 0).Prices.Text, "outside ~");

    EXPECT_EQ(ProposedSaveName("Lunch_LAYOUT.TABLOR", true), "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR");
    // A name ending in .jpg is turned into the layout package name.
    EXPECT_EQ(ProposedSaveName("Lunch.jpg", false), "Lunch_LAYOUT.TABLOR"); // an older layout's name
    EXPECT_EQ(ProposedSaveName("", false), "");
}

// ---- the save offer ----

TEST_F(SaveFlowTest, TheSaveOffersYesGoesOnOnlyWhenTheSaveSucceeded)
{
    openEdited();
    // The Dinner package has 3 columns against Lunch's 2, so the column count shows which board is
    // open.
    const QString dinner = makePackage("Dinner", 3, 5);

    // Yes, then the save dialog is cancelled: the board stays.
    prompter.answers.push_back(PromptAnswer::Yes);
    // A null file cancels the save dialog, and the queued Dinner path must stay unused.
    prompter.files.push_back(std::nullopt);
    prompter.files.push_back(dinner);
    dlg->OnCommand(ctl::OpenLayout);
    EXPECT_EQ(dlg->context().Board.NumberOfColumns, 2);
    EXPECT_EQ(prompter.files.size(), 1u);  // no open dialog came
    prompter.files.clear();

    // Yes, and the save fails: the board stays.
    QDir().mkpath(out("Lunch_TV.jpg"));
    prompter.answers.push_back(PromptAnswer::Yes);
    prompter.files.push_back(out("Lunch"));
    prompter.files.push_back(dinner);
    dlg->OnCommand(ctl::OpenLayout);
    EXPECT_EQ(dlg->context().Board.NumberOfColumns, 2);
    EXPECT_EQ(prompter.savingEvents.back(), "result:" + kSaveFailedText);
    // Removes the Dinner path the failed attempt left in the queue.
    prompter.files.clear();

    // Yes, and the save succeeds: then the other layout opens.
    prompter.answers.push_back(PromptAnswer::Yes);
    // A successful save takes the first queued file, and only then does the open dialog take
    // Dinner.
    prompter.files.push_back(out("Saved"));
    prompter.files.push_back(dinner);
    dlg->OnCommand(ctl::OpenLayout);
    EXPECT_TRUE(QFile::exists(out("Saved_LAYOUT.TABLOR")));
    EXPECT_EQ(dlg->context().Board.NumberOfColumns, 3);
}

TEST_F(SaveFlowTest, ExitWithYesSavesTheWhitePrintPairAsTickedThenEnds)
{
    openEdited();
    controls.check(ctl::WhitePrint, true);
    dlg->OnCommand(ctl::WhitePrint);
    prompter.answers.push_back(PromptAnswer::Yes);
    prompter.files.push_back(out("Lunch"));
    dlg->OnCommand(ctl::Exit);
    // Yes leads to a successful save, and the window then asks for the process to end.
    EXPECT_EQ(dlg->endRequest(), EndRequest::ExitProcess);
    // Only the white-print pair is written, because the tick was set before the exit.
    EXPECT_EQ(outListing(), QStringList({"Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR", "Lunch_TV_WHITE_PRINT_BGND.jpg"}));
    EXPECT_TRUE(controls.isChecked(ctl::WhitePrint));
}

TEST_F(SaveFlowTest, ExitWhoseSaveFailsKeepsTheProgramRunning)
{
    openEdited();
    // A directory where the TV image would go makes the exit's save fail.
    QDir().mkpath(out("Lunch_TV.jpg"));
    prompter.answers.push_back(PromptAnswer::Yes);
    prompter.files.push_back(out("Lunch"));
    dlg->OnCommand(ctl::Exit);
    EXPECT_EQ(dlg->endRequest(), EndRequest::None);
    // Yes is queued but no file is, so the save dialog is cancelled and the close is refused.
    prompter.answers.push_back(PromptAnswer::Yes);
    EXPECT_FALSE(dlg->OnClose());  // cancelled save dialog
}

} // namespace
} // namespace sw::test
