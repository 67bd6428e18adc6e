/*
 * Tests how layouts are opened: from a package named on the command line, through the open button,
 * and through TV image names that lead to their packages. A command-line package is read by the
 * call that the first paint posts. Packages come from makePackage with a name, columns, rows and
 * an optional filler, and some are unpacked and packed again to damage them. The scripted prompter
 * records file dialogs and messages and answers from queues. Each test checks the board, paths,
 * title, panel and working folder after opens that succeed, are refused, are cancelled or fail,
 * and with hostile images and extreme factors.
 */
#include "editor/open_failure.h"
#include "editor/open_flow.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"
#include "editor/save_flow.h"

#include "layout_io/document_writer.h"
#include "layout_io/layout_loader.h"
#include "layout_io/package.h"
#include "support/hostile_images.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace sw;
using namespace sw::test;

namespace {

// Gives (0, 0) a main item and a price and (2, 23) a main item; the tests read these back to tell
// whether the package was opened.
void SomeStrips(MenuBoard& b)
{
    b.strip(0, 0).MainItem.Text = "Burger";
    b.strip(0, 0).Prices.Text = "4.99";
    b.strip(2, 23).MainItem.Text = "Fries";
}

} // namespace

TEST_F(EditorTest, CommandLinePackageOpensOnceOnTheFirstPaintAsThreeColumnsOf24)
{
    const QString package = makePackage("Lunch", 3, 24, SomeStrips);
    auto& d = makeDialog(package);
    ASSERT_TRUE(d.OnInitDialog());
    // The title names the package as soon as OnInitDialog returns; two paints follow, yet the
    // board must be read only once.
    EXPECT_TRUE(controls.title.endsWith("      TablorFile : Lunch_LAYOUT.TABLOR"));
    paint();
    paint();

    EditorContext& ctx = d.context();
    // A command-line open shows no file dialog, and OpenFromCommandLine is cleared once it is
    // done.
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_TRUE(ctx.Paths.FirstPaintDone);
    EXPECT_FALSE(ctx.Paths.OpenFromCommandLine);
    EXPECT_EQ(ctx.Board.NumberOfColumns, 3);
    EXPECT_EQ(ctx.Board.NumberOfRows, 24);
    EXPECT_EQ(ctx.Board.strip(2, 23).MainItem.Text, "Fries");
    EXPECT_EQ(controls.clickDiscards, 1); // opened exactly once
    // The preview grid: 3 columns of 24 cells, nothing beyond.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 24; ++row)
            EXPECT_GT(ctx.Geometry.StripRect({col, row}).Width, 0.0f) << col << "," << row;
    // Cells one past the last column and the last row have empty rectangles, and the first and
    // last columns are equally wide.
    EXPECT_TRUE(ctx.Geometry.StripRect({3, 0}).isEmpty());
    EXPECT_TRUE(ctx.Geometry.StripRect({0, 24}).isEmpty());
    EXPECT_FLOAT_EQ(ctx.Geometry.StripRect({0, 0}).Width, ctx.Geometry.StripRect({2, 0}).Width);
    // The board was drawn: the background's blue shows in the middle of the preview.
    const FloatRect& img = ctx.Geometry.PreviewImageRect;
    ASSERT_GT(img.Width, 0.0f);
    // The probe sits at the image's horizontal middle, three pixels above its bottom; each channel
    // gets a tolerance of 12.
    const QColor probe = d.surface().pixelColor(int(img.X + img.Width / 2), int(img.Y + img.Height - 3));
    EXPECT_NEAR(probe.blue(), 120, 12);
    EXPECT_NEAR(probe.red(), 20, 12);
}

TEST_F(EditorTest, PanelAfterAnOpenIsReadyForSelection)
{
    const QString package = makePackage("Lunch", 3, 24, SomeStrips);
    auto& d = makeDialog();
    d.OnInitDialog();
    // Text left in an edit box before the open must be cleared by it, and the focus ends in that
    // box.
    controls.setText(ctl::MainItemEdit, "left over");
    openByButton(package);

    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    // Opening empties the history, so Undo starts off.
    EXPECT_FALSE(d.context().Undo.HasRecords());
    EXPECT_FALSE(controls.isEnabled(ctl::Undo));
    EXPECT_TRUE(controls.isChecked(ctl::AllText));
    EXPECT_FALSE(controls.isChecked(ctl::SelectedText));
    for (int id : {ctl::Micro, ctl::Macro}) {
        EXPECT_FALSE(controls.isChecked(id)) << id;
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    }
    for (int id : {ctl::MoveUp, ctl::SizeDown, ctl::LoadPicture, ctl::PhotoEditor, ctl::SizeGroup, ctl::Palette,
                   ctl::DeleteStrip, ctl::BrightnessUp, ctl::LineSpacingUp})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    // Print, white print, the vertical grid and the main item label are on after the open, while
    // the editing controls above stay off.
    for (int id : {ctl::Print, ctl::WhitePrint, ctl::VerticalGrid, ctl::MainItemLabel})
        EXPECT_TRUE(controls.isEnabled(id)) << id;
    EXPECT_EQ(controls.text(ctl::MainItemEdit), "");
    EXPECT_EQ(controls.focusedControl(), ctl::MainItemEdit);
    // LastOpenFolder keeps a trailing slash; CurrentFileName is the file name only.
    EXPECT_EQ(d.context().Paths.LastOpenFolder, tempPath() + "/");
    EXPECT_EQ(d.context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
}

TEST_F(EditorTest, OneColumnBoardKeepsTheVerticalGridDisabled)
{
    // Unlike the three-column board above, a one-column board leaves VerticalGrid disabled.
    const QString package = makePackage("Narrow", 1, 8);
    makeDialog().OnInitDialog();
    openByButton(package);
    EXPECT_EQ(dlg->context().Board.NumberOfColumns, 1);
    EXPECT_FALSE(controls.isEnabled(ctl::VerticalGrid));
}

TEST_F(EditorTest, OpenDialogAsksWithItsTitleFilterAndStartsWhereTheUserWorks)
{
    makeDialog().OnInitDialog();
    dlg->OnCommand(ctl::OpenLayout); // cancelled: no file scripted
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_EQ(prompter.fileRequests[0].title, "Open TablorLayout File");
    EXPECT_TRUE(prompter.fileRequests[0].filter.startsWith("TablorLayout File*.XTABLOR;*.TABLOR;*_TV.jpg;*_BGND.jpg"));
    // Never the program's folder: with nothing opened yet, the user's documents or home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = prompter.fileRequests[0].startFolder;
    EXPECT_TRUE(first == documents || first == QDir::homePath()) << first.toStdString();
    EXPECT_NE(first + "/", programFolder());
    EXPECT_FALSE(dlg->context().LayoutLoaded());

    // Then the folder of the layout last opened, also in the next run.
    const QString folder = tempPath("shop");
    QDir().mkpath(folder);
    // The package is moved into a folder of its own so the remembered folder can be told apart
    // from tempPath().
    const QString package = folder + "/Lunch_LAYOUT.TABLOR";
    ASSERT_TRUE(QFile::rename(makePackage("Lunch", 2, 8, SomeStrips), package));
    openByButton(package);
    // A new dialog stands for the next run, so the folder has to outlast the first dialog.
    makeDialog().OnInitDialog();
    dlg->OnCommand(ctl::OpenLayout);
    EXPECT_EQ(prompter.fileRequests.back().startFolder, folder);
    // The first save of a board starts there too.
    EXPECT_EQ(dlg->context().Paths.DialogStartFolder, folder);
}

// A TV image name as the user picks it, and the package name it must lead to. The package is
// renamed to that name, and the test never writes the image file itself.
struct TvCase {
    const char* chosen;
    const char* packageFile;
};
class TvImageMapping : public EditorTest, public ::testing::WithParamInterface<TvCase> { };

TEST_P(TvImageMapping, ChoosingATvImageOpensItsPackage)
{
    const QString package = tempPath(GetParam().packageFile);
    ASSERT_TRUE(QFile::rename(makePackage("Made", 2, 16, SomeStrips), package));
    makeDialog().OnInitDialog();
    openByButton(tempPath(GetParam().chosen));
    // No message means the TV name was mapped and the package opened without complaint.
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Burger");
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, QFileInfo(package).fileName());
}

INSTANTIATE_TEST_SUITE_P(Names, TvImageMapping,
                         ::testing::Values(TvCase{"Lunch_TV.jpg", "Lunch_LAYOUT.TABLOR"},
                                           TvCase{"Lunch_TV_WHITE_PRINT_BGND.jpg",
                                                  "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR"}));

TEST_F(EditorTest, ATvImageNamedOnTheCommandLineOpensItsPackage)
{
    const QString package = tempPath("Lunch_LAYOUT.TABLOR");
    ASSERT_TRUE(QFile::rename(makePackage("Made", 2, 16, SomeStrips), package));
    // The TV image is given on the command line, and the package it maps to is read at the first
    // paint.
    auto& d = makeDialog(tempPath("Lunch_TV.jpg"));
    ASSERT_TRUE(d.OnInitDialog());
    paint();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(d.context().Board.strip(0, 0).MainItem.Text, "Burger");
    EXPECT_EQ(d.context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
    EXPECT_TRUE(controls.title.contains("TablorFile : Lunch_LAYOUT.TABLOR")) << controls.title.toStdString();
}

TEST_F(EditorTest, TvImageWithoutItsPackageSaysWhichPackageIsMissing)
{
    const QString package = makePackage("Lunch", 2, 16, SomeStrips);
    makeDialog().OnInitDialog();
    openByButton(package);
    // Dinner_TV.jpg leads to Dinner_LAYOUT.TABLOR beside it, which does not exist. The user gets
    // one OK message naming that package, and the Lunch board stays.
    openByButton(tempPath("Dinner_TV.jpg"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Unable to open file\r\n\r\n" + tempPath("Dinner_LAYOUT.TABLOR") + "\r\n\r\nPress OK to continue.");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Burger");
}

TEST_F(EditorTest, CancelAtTheSaveQuestionKeepsTheBoardAndItsHistory)
{
    const QString lunch = makePackage("Lunch", 2, 16, SomeStrips);
    const QString dinner = makePackage("Dinner", 3, 20);
    makeDialog().OnInitDialog();
    openByButton(lunch);
    // A pushed undo record counts as an unsaved edit, so the next open asks about saving.
    PushUndo(dlg->context(), 0, 0, false); // an edit was made
    dlg->context().Board.strip(0, 0).MainItem.Text = "Cheeseburger";

    prompter.answers.push_back(PromptAnswer::Cancel);
    // The save question comes before the open's file dialog, so Cancel leaves only the first
    // open's request.
    openByButton(dinner);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Do you wish to save this image?");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompter.fileRequests.size(), 1u); // the dialog of the first open only
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Cheeseburger");
    EXPECT_TRUE(dlg->context().Undo.HasRecords());

    // Yes whose save dialog is cancelled: nothing is saved and nothing replaced.
    prompter.answers.push_back(PromptAnswer::Yes);
    // With no file scripted, the save dialog that follows Yes is cancelled.
    prompter.files.clear(); // the cancelled open never used its file
    const auto dialogs = prompter.fileRequests.size();
    dlg->OnCommand(ctl::OpenLayout);
    ASSERT_EQ(prompter.fileRequests.size(), dialogs + 1);
    EXPECT_EQ(prompter.fileRequests.back().title, kSaveDialogTitle);
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Cheeseburger");

    // No discards the changes and opens.
    prompter.answers.push_back(PromptAnswer::No);
    // No discards the edit: the three-column Dinner board replaces it and the history is emptied.
    openByButton(dinner);
    EXPECT_EQ(dlg->context().Board.NumberOfColumns, 3);
    EXPECT_FALSE(dlg->context().Undo.HasRecords());
}

TEST_F(EditorTest, OpeningWhileTextModeIsOnEndsTheMode)
{
    const QString lunch = makePackage("Lunch", 2, 16, SomeStrips);
    makeDialog().OnInitDialog();
    openByButton(lunch);
    dlg->context().State.SetEditMode(ActiveEdit::Text);
    openByButton(lunch);
    EXPECT_FALSE(dlg->context().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
}

TEST_F(EditorTest, LowerCaseTablorIsReadAsAnOlderDocumentNotUnpacked)
{
    // The package is renamed with a lower-case extension; it is then read as an older document, so
    // nothing is unpacked into the working folder.
    const QString package = makePackage("menu", 2, 16, SomeStrips);
    const QString lower = tempPath("menu.tablor");
    ASSERT_TRUE(QFile::rename(package, lower));
    makeDialog().OnInitDialog();
    openByButton(lower);
    EXPECT_FALSE(QFileInfo::exists(workFolder() + "/Layout.XTABLOR"));
    // A ZIP archive is no layout document: the user is told, nothing is drawn from it.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kOpenNotALayout.arg(lower));
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "");
}

TEST_F(EditorTest, StripsOfBareLineBreaksAreCleanedAndOverflowSettles)
{
    const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) {
        // Text made only of a line break counts as no text once opened.
        b.strip(0, 3).MainItem.Text = "\r\n";
        b.strip(0, 3).Prices.Text = "\r\n";
        b.strip(1, 5).MainItem.Text = "Shake";
        b.strip(1, 5).BackGroundColor = Rgb(200, 0, 0);
        // A box pushed 1.2 strip heights down is carried into the next row, (1, 6), keeping the
        // 0.2 left over.
        b.strip(1, 5).YOffsetFactor = 1.2;
    });
    makeDialog().OnInitDialog();
    openByButton(package);
    const MenuBoard& board = dlg->context().Board;
    EXPECT_FALSE(StripHasText(board.strip(0, 3)));
    EXPECT_FALSE(IsStripInUse(board.strip(1, 5)));
    EXPECT_EQ(board.strip(1, 6).MainItem.Text, "Shake");
    EXPECT_NEAR(board.strip(1, 6).YOffsetFactor, 0.2, 1e-9);
}

TEST_F(EditorTest, AFailedOpenKeepsTheOpenBoardItsTitleAndItsWorkingFiles)
{
    const QString good = makePackage("Lunch", 2, 16, SomeStrips);
    makeDialog().OnInitDialog();
    openByButton(good);
    ASSERT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Burger");
    const QString title = controls.title;
    // The working folder's files, hidden ones included, are listed by name for comparison after
    // each failed open.
    const QStringList before = QDir(workFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_TRUE(before.contains("Background.jpg"));

    // A damaged package (not a ZIP) and a package without a layout document.
    const QString damaged = writeFile("Broken_LAYOUT.TABLOR", QByteArray("PK\x03\x04 not really a zip"));
    const QString noDocument = makePackage("Empty", 2, 16, SomeStrips);
    {
        // Strip the document out of the second package by rebuilding it without one.
        UnpackReport r;
        const QString scratch = tempPath("scratch");
        QDir().mkpath(scratch);
        ASSERT_TRUE(Unpack(noDocument, scratch, &r));
        PackRequest req;
        req.packagePath = noDocument;
        req.workFolder = scratch;
        req.backgroundSource = scratch + "/Background.jpg";
        // Pack writes over the same package path; its result only has to be other than Failed.
        req.documentText = "not a layout";
        ASSERT_NE(Pack(req, nullptr), PackResult::Failed);
    }
    for (const QString& bad : {damaged, noDocument}) {
        prompter.messages.clear();
        openByButton(bad);
        ASSERT_EQ(prompter.messages.size(), 1u) << bad.toStdString();
        // Each failure gives one message that quotes the path in curly quotes and calls it
        // damaged. The open board, its name, the title and the working folder's files all stay as
        // they were, and no .opening file is left behind.
        EXPECT_TRUE(prompter.messages[0].text.startsWith("\u201C" + bad + "\u201D is damaged: ")) << bad.toStdString();
        EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Burger");
        EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
        EXPECT_EQ(controls.title, title);
        EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
        EXPECT_FALSE(QFileInfo::exists(workFolder() + "/.opening"));
    }
}

TEST_F(EditorTest, CommandLineLayoutWithAStillMissingFamilyOpensWithTheFallbackAndSaysSo)
{
    const QString package = makePackage("Lunch", 3, 24, [](MenuBoard& b) {
        SomeStrips(b);
        b.strip(0, 0).MainItem.Font = "Signwright Imaginary Slab";
    });
    auto& d = makeDialog(package);
    ASSERT_TRUE(d.OnInitDialog());
    // The paint itself only paints: the question waits for the posted call.
    d.OnPaint();
    EXPECT_TRUE(prompter.messages.empty());
    // OnPaint posts OnAfterPaint once; the test then calls it by hand in place of the event loop.
    EXPECT_EQ(controls.afterPaintPosts, 1);
    d.OnAfterPaint();

    // Opened in full, not abandoned half-way ...
    EXPECT_EQ(d.context().Board.strip(0, 0).MainItem.Text, "Burger");
    EXPECT_EQ(d.context().Board.strip(2, 23).MainItem.Text, "Fries");
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_TRUE(controls.isEnabled(ctl::Print));
    // ... and the user is told which family is shown in a replacement.
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.messages.back().text.contains("Signwright Imaginary Slab"));
    // The family is also kept in MissingFontList.
    EXPECT_EQ(d.context().MissingFontList, QStringList{"Signwright Imaginary Slab"});
}

TEST_F(EditorTest, PaintsBeforeThePostedCallOnlyPaintAndTheCallOpensTheCommandLineLayoutOnce)
{
    const QString package = makePackage("Lunch", 3, 24, SomeStrips);
    auto& d = makeDialog(package);
    ASSERT_TRUE(d.OnInitDialog());
    EditorContext& ctx = d.context();

    d.OnPaint();
    d.OnPaint(); // an expose before the event loop came round to the call
    EXPECT_EQ(controls.afterPaintPosts, 1);
    // Until the posted call runs, nothing is opened: the board is still empty and no clicks were
    // discarded.
    EXPECT_FALSE(ctx.Paths.FirstPaintDone);
    EXPECT_TRUE(ctx.Board.strip(2, 23).MainItem.Text.isEmpty());
    EXPECT_EQ(controls.clickDiscards, 0);

    d.OnAfterPaint();
    EXPECT_TRUE(ctx.Paths.FirstPaintDone);
    EXPECT_EQ(ctx.Board.strip(2, 23).MainItem.Text, "Fries");
    EXPECT_EQ(controls.clickDiscards, 1);

    // Nothing is waiting any more: later paints post nothing, and a stray
    // posted call does not open a second time.
    d.OnPaint();
    d.OnAfterPaint();
    EXPECT_EQ(controls.afterPaintPosts, 1);
    EXPECT_EQ(controls.clickDiscards, 1);
}

TEST_F(EditorTest, TheOfferToConvertAnOlderLayoutRunsFromThePostedCallAndOnlyOnce)
{
    auto& d = makeDialog();
    ASSERT_TRUE(d.OnInitDialog());
    openByButton(makePackage("Lunch", 2, 16, SomeStrips));
    ShellPaths& paths = d.context().Paths;
    // What opening a layout of the older folder format leaves behind.
    paths.MigrationOfferPending = true;
    paths.LegacyLayoutOpened = true;

    d.OnPaint();
    EXPECT_TRUE(paths.MigrationOfferPending); // not inside the paint
    EXPECT_EQ(controls.afterPaintPosts, 1);
    d.OnAfterPaint();
    // The posted call makes the offer and clears both flags; a later paint posts nothing.
    EXPECT_FALSE(paths.MigrationOfferPending);
    EXPECT_FALSE(paths.LegacyLayoutOpened);
    d.OnPaint();
    EXPECT_EQ(controls.afterPaintPosts, 1);
}

TEST_F(EditorTest, HostilePackageOpensQuicklyAndSaysWhatWasLeftOut)
{
    // A package whose background and pictures declare 16000 x 16000 pixels in
    // a few hundred bytes, and whose document was cut short.
    const QString package = makePackage("Hostile", 8, 200);
    {
        const QString scratch = tempPath("scratch");
        QDir().mkpath(scratch);
        UnpackReport unpacked;
        ASSERT_TRUE(Unpack(package, scratch, &unpacked));
        QFile::remove(scratch + "/Background.jpg");
        writeFile("scratch/Background.jpg", JpegDeclaring(16000, 16000));
        writeFile("scratch/huge.jpg", JpegDeclaring(16000, 16000));
        MenuBoard board;
        board.NumberOfColumns = 8;
        board.NumberOfRows = 200;
        for (int c = 0; c < 8; ++c) {
            for (int r = 0; r < 200; ++r) {
                // All 1600 strips (8 × 200) name the same huge.jpg and carry text.
                board.strip(c, r).SubImageFileName = scratch + "/huge.jpg";
                board.strip(c, r).MainItem.Text = "Dish";
            }
        }
        PackRequest req;
        req.packagePath = package;
        req.workFolder = scratch;
        req.backgroundSource = scratch + "/Background.jpg";
        // The stored document runs backwards: a file cut short loses the
        // beginning of the layout (here up to its general data).
        const QString whole = WriteLayoutDocument(board, "Background.jpg");
        // Everything before <MenuGeneralData> is dropped from the stored document.
        req.documentText = whole.mid(whole.indexOf("<MenuGeneralData>"));
        for (int i = 0; i < 8 * 200; ++i)
            req.picturePaths << scratch + "/huge.jpg";
        ASSERT_NE(Pack(req, nullptr), PackResult::Failed);
    }
    makeDialog().OnInitDialog();
    QElapsedTimer timer;
    timer.start();
    openByButton(package);
    // The open must finish within 20 seconds (20000 ms) despite the declared sizes.
    EXPECT_LT(timer.elapsed(), 20000);
    const QString said = prompter.messageTexts().join("|");
    EXPECT_TRUE(said.contains(kLayoutMayBeIncomplete)) << said.toStdString();
    EXPECT_TRUE(said.contains("Background.jpg (16000 x 16000)")) << said.toStdString();
    EXPECT_TRUE(said.contains("huge.jpg (16000 x 16000)")) << said.toStdString();
    // Each oversized file is named once with its declared size, even though every strip refers to
    // huge.jpg.
    EXPECT_EQ(said.count("huge.jpg"), 1);
    // The board was read as far as the document went: 1600 strips, all
    // naming the one picture, which was never decoded.
    EXPECT_EQ(dlg->context().Board.NumberOfRows, 200);
    EXPECT_EQ(dlg->context().Board.strip(7, 199).MainItem.Text, "Dish");
}

TEST_F(EditorTest, FactorsFarBeyondTheBoardOpenSettleAndDraw)
{
    // Opening settles every strip (fits, relocations) and draws the board:
    // all of it must cope with any finite factor a document may hold.
    const QString package = makePackage("Factors", 2, 8, [](MenuBoard& b) {
        // Seven finite extremes and zero, rotated so that the factors of each strip take different
        // entries; r % 2 puts the strips in alternate columns.
        const double values[] = {1e9, -1e12, 1e300, -1.7e308, 1e-300, 3e9, -3e9, 0.0};
        for (int r = 0; r < 8; ++r) {
            MenuStrip& s = b.strip(r % 2, r);
            s.MainItem.Text = "Big";
            s.Prices.Text = "1.99^2.99 <5>";
            s.XOffsetFactor = s.YOffsetFactor = values[r];
            s.XSizeFactor = s.YSizeFactor = values[7 - r];
            s.MainItem.ScaleFactor = s.Prices.ScaleFactor = values[(r + 3) % 8];
            s.MainItem.LineSpacingFactor = values[(r + 5) % 8];
            s.PriceTabSpacingFactor = values[(r + 1) % 8];
            s.MainItem.Xref = s.MainItem.Yref = values[(r + 2) % 8];
        }
    });
    makeDialog().OnInitDialog();
    openByButton(package);
    // Only the file name is checked; the test fails if opening or the paint that follows crashes
    // or throws.
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Factors_LAYOUT.TABLOR");
    dlg->OnPaint();
}
