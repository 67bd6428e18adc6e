// Text editing through the handlers: typing into the boxes (OnEditChanged) and
// the text panel's commands (OnCommand), on a board opened by the editor.
#include "editor/status_texts.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

// Strips are given as {column, row}, because `next` is built from column 1 and `kLonePrice.Row`.
// SetUp fills in the first three. kLonePrice starts empty and gets its price inside its own test.
constexpr StripRef kBurger{0, 2};
constexpr StripRef kPictureStrip{1, 3};
constexpr StripRef kColour{0, 6};
constexpr StripRef kLonePrice{0, 9};

// Maps fractions of a rectangle to a pixel point and truncates through the int casts. For example,
// X=100, Width=50 and fx=0.1 give x=105.
QPoint At(const FloatRect& r, double fx, double fy)
{
    return QPoint(int(double(r.X) + fx * double(r.Width)), int(double(r.Y) + fy * double(r.Height)));
}

} // namespace

// Each test starts with an opened board. The `Dinner` package holds the strips named above, and
// the dialog is ready to take mouse, key and command events.
class TextEditingTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString package = makePackage("Dinner", 2, 16, [](MenuBoard& b) {
            MenuStrip& s = b.strip(kBurger);
            s.MainItem.Text = "Burger";
            s.MainItem.ScaleFactor = 2.0;
            s.Prices.Text = "1.99^2.99";
            b.strip(kPictureStrip).SubImageFileName = "fries.jpg";
            b.strip(kPictureStrip).MainItem.Text = "Fries";
            b.strip(kColour).BackGroundColor = PaletteColor(5);
            b.strip(kColour).SubItems.Text = "crispy";
        });
        // The dialog is initialised before the package is opened by its button. If the layout does
        // not load, the ASSERT stops the test here rather than letting every test fail later on a
        // board that is not there.
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    EditorContext& ctx() { return dlg->context(); }
    MenuStrip& grid(StripRef s) { return ctx().Board.strip(s); }
    // Clicks inside the rectangle of text block `block`, vertically centred and `fx` of the way
    // across. Block 0 is edited in MainItemEdit and block 2 in PricesEdit. The default 0.1 keeps
    // the click near the block's left edge.
    void clickBlock(StripRef s, int block, double fx = 0.1)
    {
        dlg->OnLButtonDown(At(ctx().Geometry.TextBlockRect(s, TextBlockKind(block)), fx, 0.5), {});
    }
    // Types `text` as the box's whole new content with the caret at `caret` (end by default).
    void type(int box, const QString& text, int caret = -1)
    {
        // The text and then the caret are set before OnEditChanged runs, because the handler reads
        // both from the box. A caret of -1 leaves the caret wherever setText put it.
        controls.setText(box, text);
        if (caret >= 0)
            controls.setSelection(box, caret, caret);
        dlg->OnEditChanged(box);
    }
};

TEST_F(TextEditingTest, TypingCommitsToTheGridAndTheFirstUndoRestoresTheText)
{
    clickBlock(kBurger, 0);
    ASSERT_TRUE(ctx().State.TextEditActive());
    // The redraw count is taken before typing, so the check below only needs the preview to have
    // redrawn at least once more.
    const int redraws = ctx().Preview.Redraws;
    type(ctl::MainItemEdit, "Burgers");
    EXPECT_EQ(grid(kBurger).MainItem.Text, "Burgers");
    EXPECT_EQ(ctx().State.WorkingStrip.MainItem.Text, "Burgers");
    EXPECT_GT(ctx().Preview.Redraws, redraws);
    // Emptying the box does not empty the block: the grid keeps a single blank.
    type(ctl::MainItemEdit, "");
    EXPECT_EQ(grid(kBurger).MainItem.Text, " "); // kept drawable while edited
    type(ctl::MainItemEdit, "Wrap");
    EXPECT_EQ(grid(kBurger).MainItem.Text, "Wrap");
    // Closing TEXT mode and undoing the step brings the text back as it was.
    dlg->OnLButtonDown(At(ctx().Geometry.StripRect({1, 14}), 0.5, 0.5), {});
    ASSERT_FALSE(ctx().State.AnyEditMode());
    PopUndoStep(ctx());
    EXPECT_EQ(grid(kBurger).MainItem.Text, "Burger");
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

TEST_F(TextEditingTest, OnlyOurOwnBlankIsDropped)
{
    clickBlock(kBurger, 0);
    // A blank the user types first is kept, in both the grid and the box.
    type(ctl::MainItemEdit, " Burger"); // the user starts with a blank
    EXPECT_EQ(grid(kBurger).MainItem.Text, " Burger");
    EXPECT_EQ(controls.text(ctl::MainItemEdit), " Burger");
    type(ctl::MainItemEdit, "");
    // The box shows the blank the emptied block holds, and the user types after it.
    controls.setText(ctl::MainItemEdit, " ");
    // Here the box holds the block's own blank and the user types "B" after it, caret 2. Only that
    // blank is dropped, so the text becomes "B" and the caret moves back one place, to 1.
    type(ctl::MainItemEdit, " B", 2);
    EXPECT_EQ(grid(kBurger).MainItem.Text, "B");
    EXPECT_EQ(controls.text(ctl::MainItemEdit), "B");
    EXPECT_EQ(controls.selectionEnd(ctl::MainItemEdit), 1);
}

TEST_F(TextEditingTest, PricesBoxRefusesAThirdLineAndCleansOnlyTheEditedCell)
{
    clickBlock(kBurger, 2);
    ASSERT_EQ(ctx().State.ActiveBlock, 2);
    // The first line holds two prices and the second holds one.
    type(ctl::PricesEdit, "1.99^2.99\r\n3.99");
    // Splitting "3.99" makes a third line, so the keystroke is refused. The text goes back to the
    // two-line version, and the caret goes from 15 to 13: 15 minus the two characters of "\r\n",
    // which puts it right after "3.".
    type(ctl::PricesEdit, "1.99^2.99\r\n3.\r\n99", 15);
    EXPECT_EQ(controls.text(ctl::PricesEdit), "1.99^2.99\r\n3.99");
    EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), 13);
    EXPECT_EQ(grid(kBurger).Prices.Text, "1.99^2.99\r\n3.99");
    EXPECT_EQ(controls.lastStatus(), kStatusPricesTwoLines);
    // An opening "<" goes in. The ">" typed after it is then refused with the one-calorie-mark
    // status, and the caret goes back from 7 to 6.
    type(ctl::PricesEdit, "1.99<a^2.99\r\n3.99", 6);
    type(ctl::PricesEdit, "1.99<a>^2.99\r\n3.99", 7);
    EXPECT_EQ(grid(kBurger).Prices.Text, "1.99<a^2.99\r\n3.99");
    EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), 6);
    EXPECT_EQ(controls.lastStatus(), kStatusPricesOneCalorieMark);
    // A backslash anywhere refuses the whole change. The box is put back to the text it held
    // before, without the backslash.
    type(ctl::PricesEdit, "1.99<a^2.\\99\r\n3.99", 10);
    EXPECT_EQ(controls.text(ctl::PricesEdit), "1.99<a^2.99\r\n3.99");
    EXPECT_EQ(controls.lastStatus(), kStatusPricesBackslash);
    EXPECT_FALSE(grid(kBurger).Prices.Text.contains('~'));
}

// Keystrokes as the box delivers them: each one inserted at the caret.
TEST_F(TextEditingTest, EachRefusedKeystrokeLeavesTheTextAsItWasAndSaysWhy)
{
    clickBlock(kBurger, 2);
    // The box is emptied first, so each key below builds the prices text from nothing.
    type(ctl::PricesEdit, "");
    const int statusesBefore = int(controls.statuses.size());
    struct Refused {
        QString before;
        QString status;
    };
    std::vector<Refused> refused;
    // One key per entry, with "\r\n" standing for Enter. The keys try to type a third price line
    // and then a backslash.
    for (const QString& key : {"1", ".", "0", "0", "\r\n", "2", ".", "0", "0", "\r\n", "3", ".", "0", "0", "\\",
                               "4", ".", "0", "0"}) {
        const QString before = controls.text(ctl::PricesEdit);
        const int caret = controls.selectionEnd(ctl::PricesEdit);
        const int statuses = int(controls.statuses.size());
        // The key goes in at the caret and the caret moves past it. For example, before "1.00"
        // with caret 4 and key "\r\n", the new caret is 6.
        type(ctl::PricesEdit, QString(before).insert(caret, key), caret + int(key.size()));
        // A refusal is noticed by a new status message. The check on the total count below
        // confirms that only refused keys post one here.
        if (int(controls.statuses.size()) > statuses) {
            refused.push_back({before, controls.lastStatus()});
            EXPECT_EQ(controls.text(ctl::PricesEdit), before) << "the text before the refused key";
            EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), caret);
        }
    }
    // The second Enter is refused because it would start a third line. "3.00" is then typed onto
    // the end of the second line. The backslash is refused, and "4.00" follows on the same line.
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].before, "1.00\r\n2.00");
    EXPECT_EQ(refused[0].status, kStatusPricesTwoLines);
    EXPECT_EQ(refused[1].status, kStatusPricesBackslash);
    EXPECT_EQ(int(controls.statuses.size()) - statusesBefore, 2);
    // What was typed and not refused stays, on the two lines the box allows.
    EXPECT_EQ(grid(kBurger).Prices.Text, "1.00\r\n2.003.004.00");
}

TEST_F(TextEditingTest, APasteThatBreaksARuleIsRefusedWhole)
{
    clickBlock(kBurger, 2);
    const QString before = controls.text(ctl::PricesEdit);
    // The paste both adds a third line and holds a backslash. Nothing of it is kept, and the
    // backslash status is the one shown.
    type(ctl::PricesEdit, "1.00\r\n2.00\r\n3.00\\4.00");
    EXPECT_EQ(controls.text(ctl::PricesEdit), before);
    // While the prices block is being edited, its grid text can hold '~' characters the box does
    // not show (the Escape test sees one right after the click). So they are removed before
    // comparing with the box.
    EXPECT_EQ(grid(kBurger).Prices.Text.remove('~'), before);
    EXPECT_EQ(controls.lastStatus(), kStatusPricesBackslash);
}

TEST_F(TextEditingTest, TypingIntoBackgroundModeEditsThatStripsOwnTexts)
{
    // Select the burger's main item first, so stale texts would be at hand.
    clickBlock(kBurger, 0);
    const MenuStrip& box = grid(kColour);
    // A click near the bottom-left corner of the colour strip's picture box window opens
    // BACKGROUND mode on that strip. The boxes then show that strip's own texts, not the burger's.
    dlg->OnLButtonDown(At(PictureBoxWindow(box, ctx().Geometry.StripRect(kColour)), 0.02, 0.9), {});
    ASSERT_TRUE(ctx().State.BackgroundEditActive());
    EXPECT_EQ(controls.text(ctl::MainItemEdit), "");
    EXPECT_EQ(controls.text(ctl::SubItemEdit), "crispy");
    const int records = ctx().Undo.UndoIndex();
    // Typing in BACKGROUND mode switches to TEXT mode on the same strip. Its other texts and the
    // burger strip stay as they were.
    type(ctl::MainItemEdit, "Salad");
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().State.TextStrip, kColour);
    EXPECT_EQ(grid(kColour).MainItem.Text, "Salad");
    EXPECT_EQ(grid(kColour).SubItems.Text, "crispy");
    EXPECT_EQ(grid(kBurger).MainItem.Text, "Burger");
    // Entry styling of a first main item under sub items: their look, 1.2 times their scale.
    EXPECT_DOUBLE_EQ(grid(kColour).MainItem.ScaleFactor, grid(kColour).SubItems.ScaleFactor * 1.2);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  TEXT");
    // The record was taken before the text went in.
    ASSERT_EQ(ctx().Undo.UndoIndex(), records + 1);
    EXPECT_TRUE(ctx().Undo.records().back().Strip.MainItem.Text.isEmpty());
}

TEST_F(TextEditingTest, FirstTextThroughPictureModeGetsTheNewTextLook)
{
    MenuStrip& p = grid(kPictureStrip);
    // With its main text cleared, the picture strip has no block with text, so the first typed
    // letter gets the new-text look. That look is scale 5.0, white, bold and no shadow.
    p.MainItem.Text.clear();
    dlg->OnLButtonDown(At(ctx().Geometry.PictureHitRect(kPictureStrip), 0.5, 0.5), {});
    ASSERT_TRUE(ctx().State.PictureEditActive());
    type(ctl::MainItemEdit, "F");
    const TextBlock& m = grid(kPictureStrip).MainItem;
    EXPECT_EQ(m.Font, "Segoe UI Black");
    EXPECT_EQ(m.TextColor, 0x00FFFFFFu);
    EXPECT_TRUE(m.Bold);
    EXPECT_EQ(m.ScaleFactor, 5.0);
    EXPECT_EQ(m.DropShadowColor, 0u);
}

TEST_F(TextEditingTest, TextPanelCommandsChangeTheActiveBlockAndGiveTheFocusBack)
{
    clickBlock(kBurger, 0);
    controls.check(ctl::Bold, true);
    dlg->OnCommand(ctl::Bold);
    EXPECT_TRUE(grid(kBurger).MainItem.Bold);
    controls.check(ctl::Italics, true);
    dlg->OnCommand(ctl::Italics);
    EXPECT_TRUE(grid(kBurger).MainItem.Italics);
    // The alignment checks act as a group: checking centre unchecks left.
    dlg->OnCommand(ctl::AlignCenterCheck);
    EXPECT_EQ(grid(kBurger).MainItem.GroupAlignment, AlignCenter);
    EXPECT_TRUE(controls.isChecked(ctl::AlignCenterCheck));
    EXPECT_FALSE(controls.isChecked(ctl::AlignLeftCheck));
    const double spacing = grid(kBurger).MainItem.LineSpacingFactor;
    // A plain step changes line spacing by 0.1 and the Ctrl step by 0.01. So up then fine-down
    // leaves the factor 0.09 above where it started.
    dlg->OnCommand(ctl::LineSpacingUp);
    EXPECT_NEAR(grid(kBurger).MainItem.LineSpacingFactor, spacing + 0.1, 1e-9);
    dlg->OnCommand(ctl::LineSpacingDown, KeyModifiers{false, true, false}); // Ctrl counts as Alt
    EXPECT_NEAR(grid(kBurger).MainItem.LineSpacingFactor, spacing + 0.09, 1e-9);
    // Tab spacing is a field of the strip, not of the block. Its label shows the new value with
    // one decimal.
    dlg->OnCommand(ctl::TabSpacingUp);
    EXPECT_NEAR(grid(kBurger).PriceTabSpacingFactor, 8.2, 1e-9);
    EXPECT_EQ(controls.caption(ctl::TabSpacingValue), "8.2");
    controls.setText(ctl::FontCombo, "DejaVu Serif");
    dlg->OnComboChanged(ctl::FontCombo);
    EXPECT_EQ(grid(kBurger).MainItem.Font, "DejaVu Serif");
    // After each panel command, including the font combo, the focus goes back to the edit box of
    // the active block.
    EXPECT_EQ(controls.focusedControl(), ctl::MainItemEdit);
    // The prices block untouched by all of it.
    EXPECT_FALSE(grid(kBurger).Prices.Bold);
    // The instructions come as a prompter message, checked by the start of its text.
    dlg->OnCommand(ctl::TabInstructions);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.messages.back().text.startsWith("                Price Tabbing Text Entry Instructions"));
}

TEST_F(TextEditingTest, EscapeClosesTheModeAndItsControlsAndTheLabelSaysIdle)
{
    clickBlock(kBurger, 2);
    ASSERT_TRUE(grid(kBurger).Prices.Text.contains('~'));
    // OnKey returns true for Escape, so the key counts as handled. Leaving the mode also removes
    // the '~' seen in the prices text while it was being edited.
    EXPECT_TRUE(dlg->OnKey(kKeyEscape));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(controls.isVisible(ctl::PricesActive));
    for (int id : {ctl::Bold, ctl::TabSpacingUp, ctl::LineSpacingUp, ctl::FontCombo, ctl::DeleteStrip})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    EXPECT_FALSE(grid(kBurger).Prices.Text.contains('~'));
    // A command arriving anyway changes nothing.
    const MenuStrip before = grid(kBurger);
    dlg->OnCommand(ctl::TabSpacingUp);
    controls.check(ctl::Bold, true);
    dlg->OnCommand(ctl::Bold);
    EXPECT_EQ(grid(kBurger), before);
}

TEST_F(TextEditingTest, ALonePriceCarriedIntoTheNextColumnTakesTextModeAlong)
{
    // A price typed far to the right of an empty strip's cell.
    MenuStrip& s = grid(kLonePrice);
    s.Prices.Text = "9.99";
    // Xref is a fraction of the strip width. At 1.9 the price is drawn almost two strip widths to
    // the right, inside the next column's strip. The redraw lets the geometry see that before the
    // click.
    s.Prices.Xref = 1.9;
    dlg->preview().RedrawPreview();
    clickBlock(kLonePrice, 2, 0.5);
    ASSERT_TRUE(ctx().State.TextEditActive());
    // The edit moves the strip to column 1 on the same row. TEXT mode follows it there, and the
    // old cell is left not in use.
    type(ctl::PricesEdit, "9.49");
    const StripRef next{1, kLonePrice.Row};
    EXPECT_EQ(ctx().State.TextStrip, next);
    EXPECT_EQ(grid(next).Prices.Text, "9.49");
    EXPECT_FALSE(IsStripInUse(grid(kLonePrice)));
    // A second edit changes the moved strip in place. It does not move it again or leave a copy
    // behind.
    type(ctl::PricesEdit, "9.59");
    EXPECT_EQ(grid(next).Prices.Text, "9.59");
    EXPECT_FALSE(IsStripInUse(grid(kLonePrice))); // never twice on the board
    // One undo step puts it back where it was, once.
    dlg->OnLButtonDown(At(ctx().Geometry.StripRect({1, 14}), 0.5, 0.5), {});
    PopUndoStep(ctx());
    EXPECT_EQ(grid(kLonePrice).Prices.Text, "9.99");
    EXPECT_FALSE(IsStripInUse(grid(next)));
}

TEST_F(TextEditingTest, TheBoxTheUserFocusesBecomesTheBlockThePanelActsOn)
{
    // The prices block is italic but the main item is not. With the main item active, the Italics
    // check shows the main item's state.
    grid(kBurger).Prices.Italics = true;
    clickBlock(kBurger, 0);
    ASSERT_EQ(ctx().State.ActiveBlock, 0);
    EXPECT_FALSE(controls.isChecked(ctl::Italics));
    // Events arrive in focus-change order: the box is focused, main loses focus, then prices gains
    // it. Only then does the panel act on block 2.
    controls.setFocus(ctl::PricesEdit);
    dlg->OnEditFocus(ctl::MainItemEdit, false);
    dlg->OnEditFocus(ctl::PricesEdit, true);
    EXPECT_EQ(ctx().State.ActiveBlock, 2);
    EXPECT_EQ(ctx().State.SelectedBlock, 2); // the outline follows
    EXPECT_EQ(ctx().State.FocusedEditBox, ctl::PricesEdit);
    EXPECT_TRUE(controls.isVisible(ctl::PricesActive));
    EXPECT_FALSE(controls.isVisible(ctl::MainItemActive));
    EXPECT_TRUE(controls.isChecked(ctl::Italics));
    controls.check(ctl::Bold, true);
    dlg->OnCommand(ctl::Bold);
    EXPECT_TRUE(grid(kBurger).Prices.Bold);
    EXPECT_FALSE(grid(kBurger).MainItem.Bold);
    EXPECT_EQ(controls.focusedControl(), ctl::PricesEdit);
}
