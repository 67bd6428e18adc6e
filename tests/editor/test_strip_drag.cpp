// Right-button drags of whole strips, driven through OnRButtonDown/Up at
// points taken from what the last redraw recorded.
#include "editor/hit_tests.h"
#include "editor/picture_copy.h"
#include "editor/status_texts.h"
#include "editor_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace sw;
using namespace sw::test;

namespace {

// A 2 x 8 board. Column 1 is full from row 4 down to its second-to-last row.
constexpr StripRef kBurger{0, 1};
// Column 0, row 3: the Shift drag restyles it, and its 0.1 vertical offset must survive that
// format transfer.
constexpr StripRef kWrap{0, 3};
// Column 1, row 2, directly above the empty row 3, so a strip moved onto it lands one cell lower.
constexpr StripRef kSoup{1, 2};
// An empty cell in column 0, used both as a copy target and as empty cell area to press on.
constexpr StripRef kFreeLeft{0, 5};
// An empty cell in column 1, above the soup.
constexpr StripRef kFreeRight{1, 1};
// The first Side row: with rows 4 to 6 in use, and the last row never reached from above, no cell
// below it can take a strip.
constexpr StripRef kFullFrom{1, 4};
// A background unlike any default, so a move or format transfer shows whether the background went
// along.
constexpr ColorRef kGreen = 0x00208020;

// Truncates the midpoint to whole pixels: a rectangle at (10, 20) of 200 x 50 gives (110, 45).
QPoint Centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }

// Passed to makePackage to fill the saved board; each strip gets just the fields the tests below
// compare.
void FillBoard(MenuBoard& b)
{
    MenuStrip& burger = b.strip(kBurger);
    burger.MainItem.Text = "Burger";
    burger.MainItem.Font = "Liberation Serif";
    // Non-default style fields on the main item, so the Shift drag can show that they reach the
    // wrap.
    burger.MainItem.ScaleFactor = 1.5;
    burger.MainItem.Bold = true;
    burger.MainItem.TextColor = 0x0000FFFF;
    burger.Prices.Text = "4.99";
    burger.BackGroundColor = kGreen;
    // A width factor below 1 is strip-wide styling that a format transfer carries over.
    burger.XSizeFactor = 0.9;
    b.strip(kWrap).MainItem.Text = "Wrap";
    b.strip(kWrap).YOffsetFactor = 0.1;
    b.strip(kSoup).MainItem.Text = "Soup";
    b.strip(kSoup).Prices.Text = "2.99";
    // Fills rows 4 to 6 of column 1 and leaves row 7 empty.
    for (int row = kFullFrom.Row; row <= 6; ++row)
        b.strip(1, row).MainItem.Text = QString("Side %1").arg(row);
}

} // namespace

// Each test starts with a dialog that has opened a package of that board through its open button.
// A failed load is a fatal failure in SetUp, so the test body does not run.
class StripDragTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString package = makePackage("Lunch", 2, 8, FillBoard);
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    // The dialog's shared state: board, recorded geometry, edit state and undo history.
    EditorContext& ctx() { return dlg->context(); }
    MenuStrip& strip(StripRef r) { return ctx().Board.strip(r); }
    // Centre of a text block's rectangle as the last redraw recorded it; the index is cast to
    // TextBlockKind, with 0 by default.
    QPoint textPoint(StripRef s, int block = 0)
    {
        const FloatRect r = ctx().Geometry.TextBlockRect(s, TextBlockKind(block));
        // A non-fatal check: a block that was never drawn is reported, but the test goes on with
        // the centre of an empty rectangle.
        EXPECT_FALSE(r.isEmpty());
        return Centre(r);
    }
    // Centre of the strip's whole cell, which may hold no text.
    QPoint cellPoint(StripRef s) { return Centre(ctx().Geometry.StripRect(s)); }
    // Press and release only, with no moves between, so the drag is judged from these two points
    // and with the same keys at both ends.
    void drag(QPoint from, QPoint to, KeyModifiers keys = {})
    {
        dlg->OnRButtonDown(from, keys);
        dlg->OnRButtonUp(to, keys);
    }
};

// With no modifier keys the drag is a copy.
TEST_F(StripDragTest, ACopyLandsInTheFreeCellWithTheDragCursorAndLabelOnlyWhileItLasts)
{
    const MenuStrip burger = strip(kBurger);
    dlg->OnRButtonDown(textPoint(kBurger), {});
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  COPYING STRIP");
    EXPECT_EQ(controls.dragCursor, DragCursor::Copy);
    // A copy drag switches the panel to All Text.
    EXPECT_TRUE(controls.isChecked(ctl::AllText));
    EXPECT_FALSE(controls.isChecked(ctl::SelectedText));
    // kFreeRight is empty, so the copy lands in that very cell.
    dlg->OnRButtonUp(cellPoint(kFreeRight), {});

    EXPECT_EQ(controls.dragCursor, DragCursor::None);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(ctx().State.Drag);
    EXPECT_EQ(strip(kFreeRight), burger); // both offsets 0, no picture: a plain copy
    EXPECT_EQ(strip(kBurger), burger);
    // The copy's only record sits at index 0 and names the target cell.
    ASSERT_EQ(ctx().Undo.UndoIndex(), 0);
    EXPECT_EQ(ctx().Undo.records()[0].Column, kFreeRight.Column);
    EXPECT_EQ(ctx().Undo.records()[0].Row, kFreeRight.Row);
    // The copy is drawn and can be clicked.
    EXPECT_FALSE(ctx().Geometry.TextBlockRect(kFreeRight, TextBlockKind::MainItem).isEmpty());

    // Undoing that record empties the cell again and leaves nothing more to undo.
    dlg->OnCommand(ctl::Undo);
    EXPECT_FALSE(StripHasText(strip(kFreeRight)));
    EXPECT_FALSE(controls.isEnabled(ctl::Undo));
}

// A named set of modifier keys; the name becomes the suffix of the test's name.
struct MoveKeys {
    const char* name;
    KeyModifiers keys;
};
// Runs the move test once for each key that turns a drag into a move.
class StripMove : public StripDragTest, public ::testing::WithParamInterface<MoveKeys> { };

// The soup fills the target cell, so the burger goes to the first free cell below it, row 3 of
// column 1.
TEST_P(StripMove, OntoAnOccupiedCellLandsBelowAndOneUndoBringsBackBothCells)
{
    const MenuStrip burger = strip(kBurger);
    const MenuStrip soup = strip(kSoup);
    const QPoint wasBurger = textPoint(kBurger);
    dlg->OnRButtonDown(wasBurger, GetParam().keys);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  MOVING STRIP");
    EXPECT_EQ(controls.dragCursor, DragCursor::Move);
    dlg->OnRButtonUp(textPoint(kSoup), GetParam().keys);

    const StripRef landed{1, 3};
    EXPECT_EQ(strip(landed).MainItem.Text, "Burger");
    EXPECT_EQ(strip(landed).BackGroundColor, kGreen);
    // The source cell is emptied, not just its texts.
    EXPECT_FALSE(IsStripInUse(strip(kBurger)));
    EXPECT_EQ(strip(kSoup), soup);
    // Its old place no longer answers clicks.
    EXPECT_FALSE(HitTextBlock(ctx().Board, ctx().Geometry, wasBurger.x(), wasBurger.y()).hit());
    // Index 1 means two records, source and landing cell, and the single Undo below takes back
    // both.
    EXPECT_EQ(ctx().Undo.UndoIndex(), 1);

    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kBurger), burger);
    EXPECT_FALSE(IsStripInUse(strip(landed)));
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

// The generator turns each parameter into its name, so the runs are reported as .../Alt and
// .../Ctrl.
INSTANTIATE_TEST_SUITE_P(Keys, StripMove,
                         ::testing::Values(MoveKeys{"Alt", {false, false, true}}, MoveKeys{"Ctrl", {false, true, false}}),
                         [](const auto& param) { return std::string(param.param.name); });

// With only the first key flag set, the drag transfers format: text stays the target's, and
// styling comes from the source.
TEST_F(StripDragTest, ShiftDragRestylesTheTargetsMatchingBlocksAndTakesTheBackground)
{
    const MenuStrip burger = strip(kBurger);
    const MenuStrip wrap = strip(kWrap);
    dlg->OnRButtonDown(textPoint(kBurger), {true, false, false});
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE"); // a format transfer names no mode of its own
    EXPECT_EQ(controls.dragCursor, DragCursor::Format);
    // Released on the wrap's own text, so the wrap is the target.
    dlg->OnRButtonUp(textPoint(kWrap), {true, false, false});

    const MenuStrip& w = strip(kWrap);
    EXPECT_EQ(w.MainItem.Text, "Wrap");
    EXPECT_EQ(w.MainItem.Font, "Liberation Serif");
    EXPECT_EQ(w.MainItem.ScaleFactor, 1.5);
    EXPECT_TRUE(w.MainItem.Bold);
    EXPECT_EQ(w.MainItem.TextColor, burger.MainItem.TextColor);
    EXPECT_EQ(w.Prices, wrap.Prices); // the wrap has no prices to restyle
    EXPECT_EQ(w.BackGroundColor, kGreen);
    // The vertical offset is the strip's place in its column, not styling, so it stays.
    EXPECT_EQ(w.YOffsetFactor, wrap.YOffsetFactor);
    EXPECT_EQ(strip(kBurger), burger);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kWrap), wrap);
}

// Every case must leave every cell, the undo history, the mode label and the cursor as they were.
TEST_F(StripDragTest, DragsThatCannotLandOrDidNotMoveChangeNothing)
{
    const MenuBoard before = ctx().Board;
    // Compares all 16 cells of the 2 x 8 board with the snapshot taken before any drag.
    auto unchanged = [&] {
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 8; ++r)
                EXPECT_EQ(ctx().Board.strip(c, r), before.strip(c, r)) << c << "," << r;
        EXPECT_FALSE(ctx().Undo.HasRecords());
        EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
        EXPECT_EQ(controls.dragCursor, DragCursor::None);
    };
    // Onto a column full down to its second-to-last row (its last row is free).
    drag(textPoint(kBurger), textPoint(kFullFrom));
    unchanged();
    // Only the failed landing writes a status.
    EXPECT_EQ(controls.statuses, QStringList{kStatusNoFreeCell});
    // A right click that moved 4 pixels or less.
    drag(textPoint(kBurger), textPoint(kBurger) + QPoint(4, -4));
    unchanged();
    // Still the one status from the first case: a drag within the dead zone says nothing.
    EXPECT_EQ(controls.statuses.size(), 1);
    // Onto its own empty cell area.
    drag(cellPoint(kFreeLeft), cellPoint(kFreeLeft) + QPoint(10, 0));
    unchanged();
    // Nothing under the press: no drag starts.
    dlg->OnRButtonDown(QPoint(2, 2), {});
    EXPECT_FALSE(ctx().State.Drag);
    // The window lost activation mid-drag.
    dlg->OnRButtonDown(textPoint(kBurger), {});
    // Losing activation ends the drag, so the later release lands nothing.
    dlg->OnActivationLost();
    dlg->OnRButtonUp(cellPoint(kFreeRight), {});
    unchanged();
}

// A strip drag starts while another strip is open for text editing.
TEST_F(StripDragTest, ADragReleasedOnItsOwnCellClosesTheOpenTextModeFirst)
{
    strip(kWrap).SubItems.Text = " "; // the blank an emptied block keeps while it is edited
    // A left click on the wrap's text opens it for text editing.
    dlg->OnLButtonDown(textPoint(kWrap), {});
    ASSERT_TRUE(ctx().State.TextEditActive());
    ASSERT_EQ(ctx().State.TextStrip, kWrap);

    const QPoint onBurger = textPoint(kBurger);
    // 8 px is past the dead zone, yet the release is still on the burger's own cell.
    drag(onBurger, onBurger + QPoint(8, 0)); // still on the burger's own text
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(strip(kWrap).SubItems.Text, ""); // cleaned as a click cleans it
    // Typing now changes no strip: it would have written the burger's texts over the wrap.
    controls.setText(ctl::MainItemEdit, "Burger!");
    dlg->OnEditChanged(ctl::MainItemEdit);
    EXPECT_EQ(strip(kWrap).MainItem.Text, "Wrap");
    EXPECT_EQ(strip(kBurger).MainItem.Text, "Burger");
}

// A box pushed off the board and dragged within its own cell comes back onto the board in one
// undoable step.
TEST_F(StripDragTest, APullBackOntoTheBoardOnTheOwnCellIsOneUndoStep)
{
    strip(kBurger).XOffsetFactor = -0.3; // its box sticks out on the left
    // Redraws so that the recorded rectangles show the new offset before any point is taken.
    dlg->OnSize();
    const QPoint onBurger = textPoint(kBurger, 2);
    // 6 px down passes the dead zone but stays in the burger's own cell.
    drag(onBurger, onBurger + QPoint(0, 6));
    // The strip's box in window coordinates; its left edge must now sit on the left edge of the
    // preview image rectangle.
    const FloatRect box = PictureBoxWindow(strip(kBurger), ctx().Geometry.StripRect(kBurger));
    EXPECT_NEAR(box.X, ctx().Geometry.PreviewImageRect.X, 0.01);
    ASSERT_EQ(ctx().Undo.UndoIndex(), 0);
    dlg->OnCommand(ctl::Undo);
    EXPECT_DOUBLE_EQ(strip(kBurger).XOffsetFactor, -0.3);
}

// Copying a strip with a picture copies the picture file under a name not yet in use.
TEST_F(StripDragTest, ACopyGetsAPictureFileOfItsOwnOrNoneAndIsToldSo)
{
    const QString picture = workFolder() + "/Burger.jpg";
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "JPEG"));
    // Burger(1).jpg is taken too, so the copy's file must be Burger(2).jpg.
    ASSERT_TRUE(image.save(workFolder() + "/Burger(1).jpg", "JPEG"));
    strip(kBurger).SubImageFileName = picture;
    // Redraws after the picture change so that the recorded rectangles are current.
    dlg->OnSize();

    drag(textPoint(kBurger), cellPoint(kFreeRight));
    EXPECT_EQ(strip(kFreeRight).SubImageFileName, workFolder() + "/Burger(2).jpg");
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/Burger(2).jpg"));
    EXPECT_EQ(strip(kBurger).SubImageFileName, picture);
    EXPECT_TRUE(prompter.messages.empty());

    // The picture went missing: the copy has none, and the user hears of it.
    QFile::remove(picture);
    drag(textPoint(kBurger), cellPoint(kFreeLeft));
    EXPECT_EQ(strip(kFreeLeft).MainItem.Text, "Burger");
    EXPECT_TRUE(strip(kFreeLeft).SubImageFileName.isEmpty());
    // Exactly one message, naming the file without its folder.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kDraggedPictureCopyFailed.arg("Burger.jpg"));
}

// A prices anchor of 1.6 draws the prices right of their own cell, yet pressing there still grabs
// the strip.
TEST_F(StripDragTest, PricesDrawnRightOfTheirCellComeBackIntoTheCopysCell)
{
    MenuStrip& s = strip({0, 6});
    s.Prices.Text = "9.99";
    s.Prices.Xref = 1.6;
    dlg->OnSize();
    const FloatRect prices = ctx().Geometry.TextBlockRect({0, 6}, TextBlockKind::Prices);
    ASSERT_GT(prices.X, ctx().Geometry.StripRect({0, 6}).right());
    drag(Centre(prices), cellPoint(kFreeLeft));
    // 1.6 comes down by one to 0.6, and the copy's horizontal offset ends at 0.
    EXPECT_NEAR(strip(kFreeLeft).Prices.Xref, 0.6, 1e-9);
    EXPECT_EQ(strip(kFreeLeft).XOffsetFactor, 0.0);
}

// Undo with no records leaves the board alone and only puts the panel back to idle.
TEST_F(StripDragTest, UndoOnAnEmptyHistoryOnlyResetsThePanel)
{
    const MenuBoard before = ctx().Board;
    dlg->OnRButtonDown(textPoint(kBurger), {});
    dlg->OnRButtonUp(textPoint(kBurger), {}); // enables All Text, Selected Text and their group
    ASSERT_TRUE(controls.isEnabled(ctl::AllText));
    dlg->OnCommand(ctl::Undo);
    // Undo and the three text-move controls turn off; Print stays on.
    for (int id : {ctl::Undo, ctl::AllText, ctl::SelectedText, ctl::TextToMoveGroup})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    EXPECT_TRUE(controls.isEnabled(ctl::Print));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_EQ(strip(kBurger), before.strip(kBurger));
}

// Deleting a strip empties it, drops its clickable rectangles and ends the edit, and one Undo
// restores it.
TEST_F(StripDragTest, DeleteMenuItemEmptiesTheStripAndItsClickableRectanglesUntilUndo)
{
    const MenuStrip burger = strip(kBurger);
    const QPoint onMain = textPoint(kBurger);
    // A left click on the burger's text selects it and enables Delete.
    dlg->OnLButtonDown(onMain, {});
    ASSERT_TRUE(controls.isEnabled(ctl::DeleteStrip));
    dlg->OnCommand(ctl::DeleteStrip);
    EXPECT_FALSE(IsStripInUse(strip(kBurger)));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(controls.isEnabled(ctl::DeleteStrip));
    EXPECT_EQ(controls.text(ctl::MainItemEdit), "");
    // The old main item point no longer hits any text block.
    EXPECT_FALSE(HitTextBlock(ctx().Board, ctx().Geometry, onMain.x(), onMain.y()).hit());
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kBurger), burger);
    EXPECT_FALSE(controls.isEnabled(ctl::Undo));
}

// OK and Cancel both go through the save offer, and only a No answer closes the window.
TEST_F(StripDragTest, TheHiddenOkAndCancelNeverEndTheWindowWithoutTheSaveOffer)
{
    drag(textPoint(kBurger), cellPoint(kFreeRight)); // an unsaved change
    for (int id : {ctl::DialogOk, ctl::DialogCancel}) {
        // Answers are queued before the command that asks for one.
        prompter.answers.push_back(PromptAnswer::Cancel);
        dlg->OnCommand(id);
        EXPECT_EQ(dlg->endRequest(), EndRequest::None) << id;
    }
    // One question for each command.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, kSaveChangesQuestion);
    // No: the change is dropped and the window may close.
    prompter.answers.push_back(PromptAnswer::No);
    dlg->OnCommand(ctl::DialogOk);
    EXPECT_EQ(dlg->endRequest(), EndRequest::CloseWindow);
}
