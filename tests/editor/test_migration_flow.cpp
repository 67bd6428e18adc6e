// The offer to turn a layout of the older folder format into a package: made
// after the opened layout was shown, Yes / No / failure / an existing
// package, and only what the package holds is ever deleted.
#include "editor/migration_flow.h"
#include "editor/save_flow.h"
#include "editor_fixture.h"
#include "layout_io/document_writer.h"
#include "layout_io/scramble.h"
#include "saving/layout_source.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace sw::test {
namespace {

// Each test writes an older-format layout under the temp folder, opens it, and then checks folder
// listings and the editor's paths. Answers are queued in `prompter.answers` in the order the
// questions are asked.
class MigrationTest : public EditorTest {
protected:
    // Menus/TablorLayout_Lunch.XTABLOR with Menus/Lunch_SupportFiles holding
    // the background and fries.png (used by two strips); Menus/shared holds a
    // file of the user's that has nothing to do with the layout.
    QString makeLegacy()
    {
        // Both folders are made first because the image saves below write straight into them and
        // would fail if the folders were missing.
        QDir().mkpath(tempPath("Menus/Lunch_SupportFiles"));
        QDir().mkpath(tempPath("Menus/shared"));
        QImage bg(320, 180, QImage::Format_RGB32);
        bg.fill(QColor(10, 90, 40));
        // The background is stored under the name the document gives it. After a Yes, the package
        // test expects it in the work folder as Background.jpg.
        EXPECT_TRUE(bg.save(tempPath("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg"), "JPEG"));
        // The same yellow picture goes into both folders, but the layout refers only to the copy
        // in the support folder. The copy in `shared` shows that a file outside the layout is
        // never touched.
        QImage pic(20, 20, QImage::Format_RGB32);
        pic.fill(Qt::yellow);
        EXPECT_TRUE(pic.save(tempPath("Menus/Lunch_SupportFiles/fries.png")));
        EXPECT_TRUE(pic.save(tempPath("Menus/shared/logo.png")));
        MenuBoard board;
        board.NumberOfRows = 4;
        board.strip(0, 0).MainItem.Text = "Burger";
        board.strip(0, 0).MainItem.Font = "DejaVu Sans";
        // Rows 1 and 2 both point at fries.png through a drive-letter Windows path that does not
        // exist here. After migration the test expects the single file in the work folder and row
        // 1's path rewritten to point at it.
        for (auto [row, path] : {std::pair{1, "C:\\Menus\\Lunch_SupportFiles\\fries.png"},
                                 std::pair{2, "C:\\Menus\\Lunch_SupportFiles\\fries.png"}}) {
            board.strip(0, row).SubImageFileName = path;
            board.strip(0, row).SubImageCropPercentageX = 100;
            board.strip(0, row).SubImageCropPercentageY = 100;
        }
        // The document is scrambled and written as UTF-16LE. Its .XTABLOR suffix is what gets the
        // offer: the last test renames the file and gets none.
        return writeFile("Menus/TablorLayout_Lunch.XTABLOR",
                         ToUtf16LeBytes(Scramble(WriteLayoutDocument(board, "Lunch-TABLORBGD.jpg"))));
    }
    // The helper clears messages after opening, so the assertions that follow paint() see only
    // what the paint asked. Because this is a void helper, its ASSERT returns only from the
    // helper; the test itself goes on.
    void openAndShow(const QString& document)
    {
        openByButton(document);
        ASSERT_TRUE(dlg->context().LayoutLoaded());
        prompter.messages.clear();
    }
    // "Lunch" comes from the document's name: TablorLayout_Lunch.XTABLOR becomes
    // Lunch_LAYOUT.TABLOR. The arguments are filled in that order.
    QString offerText() const
    {
        return kMigrationOffer.arg("TablorLayout_Lunch.XTABLOR", "Lunch_LAYOUT.TABLOR");
    }
    // The listing is sorted by name, and hidden entries are included, so a leftover hidden file
    // would fail an exact comparison. Only `.` and `..` are left out.
    QStringList listing(const QString& folder) const
    {
        return QDir(tempPath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

// Opening does not ask; the first paint does. After Yes, the document and the whole support folder
// are gone, `shared` is left as it was, and the editor shows the package.
TEST_F(MigrationTest, YesReplacesTheFolderLayoutByItsPackageAndReopensIt)
{
    const QString document = makeLegacy();
    makeDialog().OnInitDialog();
    openAndShow(document);
    EXPECT_TRUE(prompter.messages.empty());  // not asked while opening

    // The answer must be queued before paint(), because the prompter takes its answers from this
    // queue when the question comes.
    prompter.answers.push_back(PromptAnswer::Yes);
    paint();
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text, offerText());
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);

    // Only the package and `shared` remain. The support folder held nothing but the layout's own
    // files, so it was removed along with the document.
    EXPECT_EQ(listing("Menus"), QStringList({"Lunch_LAYOUT.TABLOR", "shared"}));
    EXPECT_EQ(listing("Menus/shared"), QStringList{"logo.png"});
    const EditorContext& ctx = dlg->context();
    EXPECT_TRUE(ctx.Paths.LayoutIsPackage);
    EXPECT_TRUE(controls.title.contains("TablorFile : Lunch_LAYOUT.TABLOR")) << controls.title.toStdString();
    EXPECT_EQ(ctx.Board.strip(0, 1).SubImageFileName, workFolder() + "/fries.png");
    EXPECT_EQ(ctx.Board.BackgroundFileName, workFolder() + "/Background.jpg");
    EXPECT_TRUE(QFile::exists(workFolder() + "/fries.png"));

    // The package holds the layout as it was, with its fonts.
    OpenedLayout reopened;
    QString error;
    // Opening the package again from disk checks what was actually written, apart from what the
    // editor holds in memory.
    ASSERT_TRUE(OpenLayoutSource(tempPath("Menus/Lunch_LAYOUT.TABLOR"), reopened, &error)) << error.toStdString();
    EXPECT_EQ(reopened.board.strip(0, 0).MainItem.Text, "Burger");
    EXPECT_TRUE(QFile::exists(reopened.workFolder() + "/fries.png"));
    QFile fonts(reopened.workFolder() + "/FontFileNames.txt");
    ASSERT_TRUE(fonts.open(QIODevice::ReadOnly));
    // The font list begins with the main item's family followed by a comma, which is where its
    // file name entry starts.
    EXPECT_TRUE(FromUtf16LeBytes(fonts.readAll()).startsWith("DejaVu Sans,"));

    // Asked once: the next paint asks nothing.
    const auto asked = prompter.messages.size();
    paint();
    EXPECT_EQ(prompter.messages.size(), asked);
}

// After No nothing moves, and the layout stays a folder layout. Opening the same document again
// brings the offer again, so a No is not remembered.
TEST_F(MigrationTest, NoLeavesEverythingAndTheOfferComesAgainNextTime)
{
    const QString document = makeLegacy();
    makeDialog().OnInitDialog();
    openAndShow(document);
    prompter.answers.push_back(PromptAnswer::No);
    paint();
    ASSERT_EQ(prompter.messageTexts(), QStringList{offerText()});
    EXPECT_EQ(listing("Menus"), QStringList({"Lunch_SupportFiles", "TablorLayout_Lunch.XTABLOR", "shared"}));
    EXPECT_EQ(listing("Menus/Lunch_SupportFiles"), QStringList({"Lunch-TABLORBGD.jpg", "fries.png"}));
    EXPECT_FALSE(dlg->context().Paths.LayoutIsPackage);

    // openAndShow clears the messages again, so the single text expected below is the second
    // offer.
    openAndShow(document);
    prompter.answers.push_back(PromptAnswer::No);
    paint();
    EXPECT_EQ(prompter.messageTexts(), QStringList{offerText()});
}

// notes.txt belongs to no strip, so the support folder survives holding only that file. The
// layout's own files are still moved into the package.
TEST_F(MigrationTest, AnUnrelatedFileKeepsTheSupportFolderWithIt)
{
    const QString document = makeLegacy();
    writeFile("Menus/Lunch_SupportFiles/notes.txt", "the owner's own notes");
    makeDialog().OnInitDialog();
    openAndShow(document);
    prompter.answers.push_back(PromptAnswer::Yes);
    paint();
    EXPECT_EQ(listing("Menus"), QStringList({"Lunch_LAYOUT.TABLOR", "Lunch_SupportFiles", "shared"}));
    EXPECT_EQ(listing("Menus/Lunch_SupportFiles"), QStringList{"notes.txt"});
    EXPECT_TRUE(dlg->context().Paths.LayoutIsPackage);
}

TEST_F(MigrationTest, AnExistingPackageIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString document = makeLegacy();
    writeFile("Menus/Lunch_LAYOUT.TABLOR", "somebody's package");
    makeDialog().OnInitDialog();
    openAndShow(document);
    prompter.answers.push_back(PromptAnswer::Yes);  // the offer
    // The second question appears only because a file already sits at the package path. Answering
    // No there leaves its bytes and every older file as they were.
    prompter.answers.push_back(PromptAnswer::No);   // replace Lunch_LAYOUT.TABLOR?
    paint();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({offerText(), ReplaceQuestionText(tempPath("Menus/Lunch_LAYOUT.TABLOR"))}));
    QFile old(tempPath("Menus/Lunch_LAYOUT.TABLOR"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "somebody's package");
    EXPECT_EQ(listing("Menus/Lunch_SupportFiles"), QStringList({"Lunch-TABLORBGD.jpg", "fries.png"}));
    EXPECT_TRUE(QFile::exists(document));
}

TEST_F(MigrationTest, APackageThatCannotBeWrittenIsReportedAndNothingIsDeleted)
{
    const QString document = makeLegacy();
    // A folder sits where the package file would go. The two Yes answers cover the offer and the
    // replace question, and the third message must be the failure report.
    QDir().mkpath(tempPath("Menus/Lunch_LAYOUT.TABLOR"));  // a folder in the way
    makeDialog().OnInitDialog();
    openAndShow(document);
    prompter.answers.push_back(PromptAnswer::Yes);
    prompter.answers.push_back(PromptAnswer::Yes);
    paint();
    const QStringList texts = prompter.messageTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[2].startsWith("The layout could not be converted")) << texts[2].toStdString();
    EXPECT_EQ(listing("Menus"),
              QStringList({"Lunch_LAYOUT.TABLOR", "Lunch_SupportFiles", "TablorLayout_Lunch.XTABLOR", "shared"}));
    EXPECT_EQ(listing("Menus/Lunch_SupportFiles"), QStringList({"Lunch-TABLORBGD.jpg", "fries.png"}));
    // The folder in the way is still empty, so the failed write left nothing inside it.
    EXPECT_TRUE(listing("Menus/Lunch_LAYOUT.TABLOR").isEmpty());
    EXPECT_FALSE(dlg->context().Paths.LayoutIsPackage);
}

TEST_F(MigrationTest, ADocumentWithoutTheOlderSuffixGetsNoOffer)
{
    const QString document = makeLegacy();
    // The rename drops the .XTABLOR suffix but keeps the same Menus folder and the same support
    // folder beside it.
    QFile::rename(document, tempPath("Menus/lunch.tablor"));
    makeDialog().OnInitDialog();
    openAndShow(tempPath("Menus/lunch.tablor"));
    paint();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(listing("Menus"), QStringList({"Lunch_SupportFiles", "lunch.tablor", "shared"}));
}

} // namespace
} // namespace sw::test
