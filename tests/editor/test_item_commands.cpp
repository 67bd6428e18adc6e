// File menu Export Items and Import Items through the window object's
// command handler, answering the dialogs from a script.
#include "editor/menu_table.h"
#include "editor/item_commands.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"
#include "items/items.h"

#include <QFile>

using namespace sw;
using namespace sw::test;

namespace {

// Fills three strips across both columns. The Fries price holds a second field after '>', which
// the export writes as its own quoted column ("2.49", "380 Cal").
void Menu(MenuBoard& b)
{
    b.strip(0, 0).MainItem.Text = "Burger";
    b.strip(0, 0).Prices.Text = "4.99";
    b.strip(0, 1).MainItem.Text = "Fries";
    b.strip(0, 1).Prices.Text = "2.49>380 Cal";
    b.strip(1, 3).MainItem.Text = "Shakes";
    b.strip(1, 3).Prices.Text = "3.99";
}

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// unequal to any non-empty export.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The preview pixels over a strip's rectangle.
QImage StripPixels(CSignwrightDlg& d, StripRef ref)
{
    // The float rectangle is truncated to whole pixels. Both snapshots of one strip use the same
    // geometry, so they cover the same pixels and can be compared.
    const FloatRect r = d.context().Geometry.StripRect(ref);
    return d.surface().copy(int(r.X), int(r.Y), int(r.Width), int(r.Height));
}

class ItemCommandsTest : public EditorTest {
protected:
    // Builds and opens a 2 x 8 board, then paints once so the surface already shows the drawn
    // board before any test reads pixels from it.
    CSignwrightDlg& openMenu()
    {
        const QString package = makePackage("Lunch", 2, 8, Menu);
        auto& d = makeDialog();
        d.OnInitDialog();
        openByButton(package);
        d.OnPaint();
        return d;
    }
};

} // namespace

TEST_F(ItemCommandsTest, ExportWritesTheBoardsItemsWhereTheUserChose)
{
    auto& d = openMenu();
    const QString target = tempPath("chosen.csv");
    // The scripted prompter answers the next file dialog with this path. Each queued entry serves
    // one dialog.
    prompter.files.push_back(target);
    d.OnCommand(ctl::MenuExportItems);
    ASSERT_FALSE(prompter.fileRequests.empty());
    // The name offered in the dialog is built from the layout name "Lunch" with "_ITEMS.csv"
    // appended.
    EXPECT_EQ(prompter.fileRequests.back().fileName, "Lunch_ITEMS.csv");
    EXPECT_EQ(ReadAll(target), ExportItemsCsv(d.context().Board));
    EXPECT_TRUE(ReadAll(target).contains("\"Fries\",\"\",\"1\",\"1\",\"2.49\",\"380 Cal\""));
    // Writing the file leaves the board as it was, so no undo record is made.
    EXPECT_FALSE(HasUndoRecords(d.context()));

    // Cancelling the file dialog writes nothing.
    QFile::remove(target);
    // No path is queued now, so the file dialog comes back with nothing and the command stops
    // before writing.
    d.OnCommand(ctl::MenuExportItems);
    EXPECT_FALSE(QFile::exists(target));
}

// The export closes the open edit before it asks where to write: the label
// says so while the dialog shows, not only once the command is over.
TEST_F(ItemCommandsTest, ExportAsksOverAWindowThatShowsTheEditClosed)
{
    auto& d = openMenu();
    d.OnLButtonDown(CentreOf(d.context().Geometry.TextBlockRect({0, 1}, TextBlockKind::MainItem)), {});
    ASSERT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  TEXT");
    QString labelWhileAsked;
    // The hook runs while the file dialog is open, so the label captured here is the one the user
    // would see at that moment.
    prompter.onFileDialog = [&] { labelWhileAsked = controls.caption(ctl::ModeLabel); };
    d.OnCommand(ctl::MenuExportItems);
    EXPECT_EQ(labelWhileAsked, "EDIT MODE:  IDLE");
}

TEST_F(ItemCommandsTest, AcceptedImportChangesTheBoardAsOneUndoStepAndRedrawsIt)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    const MenuBoard before = ctx.Board;
    QByteArray csv = ExportItemsCsv(ctx.Board);
    // Changes two values in the exported text: one plain price and one second field after '>'.
    // This gives the review exactly two changes to list.
    csv.replace("\"4.99\"", "\"5.49\"").replace("\"380 Cal\"", "\"390 Cal\"");
    const QString file = writeFile("edited.csv", csv);

    // First the user looks and cancels: nothing changes.
    prompter.files.push_back(file);
    // A false answer cancels the review, so the import must leave the board and the undo stack
    // untouched.
    prompter.itemReviewAnswers.push_back(false);
    d.OnCommand(ctl::MenuImportItems);
    ASSERT_EQ(prompter.itemReviews.size(), 1u);
    const ItemChangesReview& review = prompter.itemReviews.back();
    EXPECT_EQ(review.fileName, "edited.csv");
    // Each change is listed as the item name, then the old and new value joined by an arrow, in
    // board order.
    EXPECT_EQ(review.changes, (QStringList{QString::fromUtf8("Burger: 4.99 \u2192 5.49"),
                                           QString::fromUtf8("Fries: 380 Cal \u2192 390 Cal")}));
    EXPECT_TRUE(review.problems.isEmpty());
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "4.99");
    EXPECT_FALSE(HasUndoRecords(ctx));

    // Then accepts.
    const QImage burgerBefore = StripPixels(d, {0, 0});
    const QImage shakesBefore = StripPixels(d, {1, 3});
    const int redraws = ctx.Preview.Redraws;
    prompter.files.push_back(file);
    prompter.itemReviewAnswers.push_back(true);
    d.OnCommand(ctl::MenuImportItems);
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "5.49");
    EXPECT_EQ(ctx.Board.strip(0, 1).Prices.Text, "2.49>390 Cal");
    EXPECT_GT(ctx.Preview.Redraws, redraws);
    // The strips are compared pixel by pixel. Burger's pixels differ because it was redrawn;
    // Shakes was not touched by the import, so its pixels must stay identical.
    EXPECT_NE(StripPixels(d, {0, 0}), burgerBefore); // the new price is drawn
    EXPECT_EQ(StripPixels(d, {1, 3}), shakesBefore); // an unchanged strip is not
    EXPECT_TRUE(controls.isEnabled(ctl::Undo));

    // One undo step takes the whole import back.
    PopUndoStep(ctx);
    EXPECT_FALSE(HasUndoRecords(ctx));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 8; ++r)
            EXPECT_TRUE(ctx.Board.strip(c, r) == before.strip(c, r)) << c << "," << r;
}

TEST_F(ItemCommandsTest, AFileWithProblemsIsShownAndChangesNothingEvenWhenAccepted)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    QByteArray csv = ExportItemsCsv(ctx.Board);
    csv.replace("\"4.99\"", "\"5.49\"");
    // Appends a row for a strip the board does not have. Once any row has a problem, the whole
    // file is refused, and the valid 4.99 to 5.49 change is not listed either.
    csv += "\"2\",\"9\",\"Soup\",\"\",\"1\",\"1\",\"1.99\",\"\"\r\n";
    prompter.files.push_back(writeFile("bad.csv", csv));
    prompter.itemReviewAnswers.push_back(true);
    d.OnCommand(ctl::MenuImportItems);
    ASSERT_EQ(prompter.itemReviews.size(), 1u);
    EXPECT_TRUE(prompter.itemReviews.back().changes.isEmpty());
    EXPECT_EQ(prompter.itemReviews.back().problems,
              QStringList{"Line 5: there is no strip at column 2, row 9: the board has 2 columns of 8 strips"});
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "4.99");
    EXPECT_FALSE(HasUndoRecords(ctx));
}
