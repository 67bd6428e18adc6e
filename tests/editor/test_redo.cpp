// Redo after each kind of Undo step, through the handlers: one step of the
// size Undo took back, the same panel as after Undo, in order, until the next
// change clears the redo steps.
#include "editing_board.h"

#include "editor/board_changes.h"
#include "render/markup.h"

#include <functional>

using namespace sw;
using namespace sw::test;

namespace {

struct StepCase {
    const char* name;
    std::function<void(EditingBoardTest&)> step;
};

using T = EditingBoardTest;

QPoint CellCentre(T& t, StripRef s) { return CentreOf(t.ctx().Geometry.StripRect(s)); }

const StepCase kSteps[] = {
    {"Text", [](T& t) { t.clickText(kTextStrip); t.type(ctl::MainItemEdit, "Cheeseburger"); }},
    {"PricesTypedWhileSelected", [](T& t) { t.clickPrice(kTextStrip); t.type(ctl::PricesEdit, "5.49^6.49"); }},
    {"Picture",
     [](T& t) {
         t.clickPicture(kPictureStrip);
         t.window().OnCommand(ctl::BrightnessUp);
         t.window().OnCommand(ctl::ZoomFullUp);
         t.clickOutside();
     }},
    {"Background", [](T& t) { t.clickColourBox(kColourStrip); t.clickSwatch(9); t.clickOutside(); }},
    {"DragCopy", [](T& t) { t.drag(CentreOf(t.textRect(kTextStrip, 0)), CellCentre(t, kFreeCell)); }},
    {"DragMove", [](T& t) { t.drag(CentreOf(t.textRect(kTextStrip, 0)), CellCentre(t, kFreeCell), kControlKey); }},
    {"Delete", [](T& t) { t.clickText(kTextStrip); t.window().OnCommand(ctl::DeleteStrip); }},
    {"GroupMove",
     [](T& t) {
         t.groupOf({6, 8});
         t.window().OnCommand(ctl::MoveGroupButton);
         t.window().OnCommand(ctl::MoveDown);
         t.clickOutside();
     }},
    {"GroupDelete", [](T& t) { t.groupOf({6, 8}); t.window().OnCommand(ctl::DeleteGroup); }},
};

class RedoAfter : public EditingBoardTest, public ::testing::WithParamInterface<StepCase> { };

// What the panel shows that Undo and Redo both set ("Undo" itself follows
// the history).
QString Panel(const FakeControls& c)
{
    QString out = c.caption(ctl::ModeLabel) + "|" + c.text(ctl::MainItemEdit) + "|" + c.text(ctl::SubItemEdit) + "|"
        + c.text(ctl::PricesEdit) + "|";
    for (int id : {ctl::SaveLayout, ctl::Print, ctl::MoveUp, ctl::SizeMoveGroup, ctl::Bold, ctl::Palette,
                   ctl::DeleteStrip, ctl::LoadPicture, ctl::SpaceEvenly})
        out += c.isEnabled(id) ? "1" : "0";
    return out;
}

bool SameBoard(const MenuBoard& a, const MenuBoard& b) { return BoardsEqualAsSaved(a, b); }

} // namespace

TEST_P(RedoAfter, TheStepComesBackWholeWithTheUndoPanel)
{
    const MenuBoard before = ctx().Board;
    GetParam().step(*this);
    const MenuBoard after = ctx().Board;
    // Steps that end with nothing selected can be compared on the screen too.
    const bool idle = !ctx().State.AnyEditMode() && !ctx().State.GroupModeActive;
    const QImage shown = preview();
    ASSERT_FALSE(SameBoard(after, before)) << "the step changed nothing";
    EXPECT_FALSE(controls.isEnabled(ctl::Redo));

    dlg->OnCommand(ctl::Undo);
    ASSERT_TRUE(SameBoard(ctx().Board, before));
    const QString afterUndo = Panel(controls);
    EXPECT_TRUE(controls.isEnabled(ctl::Redo));

    dlg->OnCommand(ctl::Redo);
    EXPECT_TRUE(SameBoard(ctx().Board, after));
    if (idle) {
        EXPECT_EQ(preview(), shown);
    }
    EXPECT_EQ(Panel(controls), afterUndo);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_FALSE(ctx().State.GroupModeActive);
    EXPECT_FALSE(controls.isEnabled(ctl::Redo));
    EXPECT_TRUE(controls.isEnabled(ctl::Undo));
    EXPECT_TRUE(IsBoardChanged(ctx()));
    // Redo's step is one step: one Undo takes all of it back again.
    dlg->OnCommand(ctl::Undo);
    EXPECT_TRUE(SameBoard(ctx().Board, before));
    EXPECT_FALSE(IsBoardChanged(ctx()));
    dlg->OnCommand(ctl::Redo);
    EXPECT_TRUE(SameBoard(ctx().Board, after));
}

INSTANTIATE_TEST_SUITE_P(Steps, RedoAfter, ::testing::ValuesIn(kSteps),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EditingBoardTest, UndoTwiceAndRedoTwiceShowTheBoardAfterBothStepsAgain)
{
    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    clickColourBox(kColourStrip);
    clickSwatch(9);
    clickOutside();
    const MenuBoard afterBoth = ctx().Board;
    const QImage shown = preview();

    dlg->OnCommand(ctl::Undo);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");
    EXPECT_EQ(strip(kColourStrip).BackGroundColor, PaletteColor(5));
    EXPECT_NE(preview(), shown);

    // In order: the text step first, then the colour.
    dlg->OnCommand(ctl::Redo);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Cheeseburger");
    EXPECT_EQ(strip(kColourStrip).BackGroundColor, PaletteColor(5));
    dlg->OnCommand(ctl::Redo);
    EXPECT_TRUE(SameBoard(ctx().Board, afterBoth));
    EXPECT_EQ(preview(), shown);
    EXPECT_FALSE(controls.isEnabled(ctl::Redo));
    dlg->OnCommand(ctl::Redo); // nothing left: nothing happens
    EXPECT_TRUE(SameBoard(ctx().Board, afterBoth));
}

TEST_F(EditingBoardTest, AChangeClearsTheRedoStepsButSelectingDoesNot)
{
    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    clickOutside();
    dlg->OnCommand(ctl::Undo);
    ASSERT_TRUE(controls.isEnabled(ctl::Redo));

    // Looking at a price, even with its selection mark, changes nothing.
    clickPrice(kTextStrip);
    dlg->OnKey(kKeyEscape);
    clickPicture(kPictureStrip);
    clickOutside();
    EXPECT_TRUE(controls.isEnabled(ctl::Redo));
    dlg->OnCommand(ctl::Redo);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Cheeseburger");

    dlg->OnCommand(ctl::Undo);
    clickColourBox(kColourStrip);
    clickSwatch(9);
    EXPECT_FALSE(controls.isEnabled(ctl::Redo));
    dlg->OnCommand(ctl::Redo);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");
    EXPECT_EQ(strip(kColourStrip).BackGroundColor, PaletteColor(9));
}

TEST_F(EditingBoardTest, OpeningALayoutForgetsTheRedoSteps)
{
    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    dlg->OnCommand(ctl::Undo);
    ASSERT_TRUE(ctx().Undo.HasRedo());
    prompter.answers.push_back(PromptAnswer::No); // to the save question
    openByButton(makePackage("Dinner", 2, 10));
    EXPECT_FALSE(ctx().Undo.HasRedo());
    EXPECT_FALSE(controls.isEnabled(ctl::Redo));
}

// Redo closes an open edit as a click elsewhere would: the price's selection
// mark leaves the board, and the click that opened it leaves no step behind.
TEST_F(EditingBoardTest, RedoWithAPriceSelectedClosesItAsAClickDoes)
{
    clickColourBox(kColourStrip);
    clickSwatch(9);
    clickOutside();
    const MenuBoard after = ctx().Board;
    dlg->OnCommand(ctl::Undo);
    const MenuBoard before = ctx().Board;
    clickPrice(kTextStrip);
    ASSERT_TRUE(strip(kTextStrip).Prices.Text.contains(SelectionMarker));
    ASSERT_TRUE(controls.isEnabled(ctl::Redo));

    dlg->OnCommand(ctl::Redo);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(strip(kTextStrip), after.strip(kTextStrip));
    EXPECT_EQ(strip(kColourStrip), after.strip(kColourStrip));
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kColourStrip), before.strip(kColourStrip));
    EXPECT_FALSE(controls.isEnabled(ctl::Undo)) << "a step was left of the click";
}
