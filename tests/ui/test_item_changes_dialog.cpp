// The review shown before an items import changes the board, and the File
// menu entries that start export and import.
#include "editor/item_commands.h"
#include "support/fixture.h"
#include "ui/editor_input.h"
#include "ui/item_changes_dialog.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <vector>

using namespace sw;

namespace {

// Editor stub that records command ids in the order the window sends them; resized() keeps a real
// surface of the new size.
struct CommandRecorder : EditorInput {
    QImage image;
    std::vector<int> commands;
    void initDialog() override { }
    void paint() override { }
    const QImage& surface() const override { return image; }
    void resized(QSize size) override { image = QImage(size, QImage::Format_RGB32); }
    void mousePressed(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { }
    void mouseReleased(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { }
    void mouseMoved(QPoint, Qt::MouseButtons, Qt::KeyboardModifiers) override { }
    void command(int id, Qt::KeyboardModifiers) override { commands.push_back(id); }
    void editChanged(int) override { }
    void editFocus(int, bool) override { }
    void comboChanged(int) override { }
    void key(int) override { }
    void openFile(const QString&) override { }
    bool offerToSaveChanges() override { return true; }
};

// A null list yields an empty list: the loop condition checks the pointer before each item.
QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Runs the review modally and presses `button` ("apply", "cancel" or "close") in it.
bool RunAndPress(const ItemChangesReview& review, const QString& button)
{
    // A zero-delay timer fires once the modal loop is running, so the dialog is found as the
    // active modal widget; any button other than "apply", or "apply" with no apply button,
    // rejects.
    QTimer::singleShot(0, [button] {
        auto* dialog = qobject_cast<ItemChangesDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (button == "apply" && dialog->applyButton())
            dialog->applyButton()->click();
        else
            dialog->reject();
    });
    // Runs with no parent widget; the return value is what the tests assert.
    return RunItemChangesDialog(review, nullptr);
}

class ItemChangesDialogTest : public SwTest { };

} // namespace

TEST_F(ItemChangesDialogTest, ListsChangesAndAppliesOnlyWhenTheUserAccepts)
{
    const ItemChangesReview review{"Import Items", "edited.csv",
                                   {QString::fromUtf8("Burger: 4.99 \u2192 5.49"),
                                    QString::fromUtf8("Fries: 380 Cal \u2192 390 Cal")},
                                   {}};
    // Built directly, not run, so its lists and button can be inspected.
    ItemChangesDialog dialog(review);
    EXPECT_EQ(Items(dialog.changesList()), review.changes);
    // With no problems there is no problems list at all.
    EXPECT_EQ(dialog.problemsList(), nullptr);
    ASSERT_NE(dialog.applyButton(), nullptr);
    EXPECT_EQ(dialog.applyButton()->text(), kApplyChangesCaption);

    // Apply returns true, cancel returns false: the board changes only on acceptance.
    EXPECT_TRUE(RunAndPress(review, "apply"));
    EXPECT_FALSE(RunAndPress(review, "cancel"));
}

TEST_F(ItemChangesDialogTest, WithProblemsThereIsNothingToApply)
{
    const ItemChangesReview review{"Import Items", "bad.csv", {}, {"Line 5: there is no strip at column 9, row 1"}};
    ItemChangesDialog dialog(review);
    EXPECT_EQ(Items(dialog.problemsList()), review.problems);
    EXPECT_EQ(dialog.applyButton(), nullptr);
    // No apply button exists, so "apply" falls through to reject and the run returns false.
    EXPECT_FALSE(RunAndPress(review, "apply"));
}

TEST_F(ItemChangesDialogTest, FileMenuEntriesSendTheItemCommands)
{
    MainWindow w;
    CommandRecorder editor;
    w.setEditor(&editor);
    // Triggering each entry must send exactly its own command, in this order.
    for (int command : {ctl::MenuExportItems, ctl::MenuImportItems})
        w.menuAction(command)->trigger();
    EXPECT_EQ(editor.commands, (std::vector<int>{ctl::MenuExportItems, ctl::MenuImportItems}));
}
