// GROUP mode through Shift+clicks and the group buttons, at points taken from
// what the last redraw recorded.
#include "editor/group_mode.h"
#include "editor/hit_tests.h"
#include "editor/undo_ops.h"
#include "editor/status_texts.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

QPoint Centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }
constexpr KeyModifiers kShift{true, false, false};

void FillBoard(MenuBoard& b)
{
    for (int row : {2, 4, 7}) {
        b.strip(0, row).MainItem.Text = QString("Item %1").arg(row);
        b.strip(0, row).Prices.Text = "1.00";
    }
    b.strip(1, 3).MainItem.Text = "Other column";
}

} // namespace

class GroupTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        makeDialog().OnInitDialog();
        openByButton(makePackage("Lunch", 2, 12, FillBoard));
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    EditorContext& ctx() { return dlg->context(); }
    MenuStrip& strip(int c, int r) { return ctx().Board.strip(c, r); }
    QPoint textPoint(int c, int r) { return Centre(ctx().Geometry.TextBlockRect({c, r}, TextBlockKind::MainItem)); }
    void shiftClick(int c, int r) { dlg->OnLButtonDown(textPoint(c, r), kShift); }
    bool groupButtons(bool on)
    {
        return controls.isEnabled(ctl::SpaceEvenly) == on && controls.isEnabled(ctl::MoveGroupButton) == on
            && controls.isEnabled(ctl::DeleteGroup) == on;
    }
    FloatRect groupExtent()
    {
        FloatRect e;
        for (int row : {2, 4, 7})
            e = e.united(TextGroupRect(ctx().Geometry, {0, row}));
        return e;
    }
};

TEST_F(GroupTest, ShiftClicksCollectMembersAndTheButtonsWaitForTheSecond)
{
    shiftClick(0, 2);
    EXPECT_TRUE(ctx().State.GroupModeActive);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  GROUP");
    EXPECT_TRUE(groupButtons(false));
    // With one member the actions do nothing, even when reached directly.
    dlg->OnCommand(ctl::SpaceEvenly);
    dlg->OnCommand(ctl::DeleteGroup);
    EXPECT_TRUE(ctx().State.GroupModeActive);
    EXPECT_FALSE(ctx().Undo.HasRecords());
    EXPECT_EQ(strip(0, 2).MainItem.Text, "Item 2");

    shiftClick(0, 2); // the same row again is ignored
    ASSERT_EQ(ctx().State.GroupMembers.size(), 1u);
    shiftClick(0, 7);
    EXPECT_EQ(ctx().State.GroupMembers.size(), 2u);
    EXPECT_TRUE(groupButtons(true));

    // A member of another column: told, and the group starts anew.
    shiftClick(1, 3);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kGroupColumnMessage);
    EXPECT_TRUE(ctx().State.GroupMembers.empty());
    EXPECT_TRUE(groupButtons(false));

    // A click without Shift leaves GROUP mode and is an ordinary click.
    shiftClick(0, 2);
    dlg->OnLButtonDown(textPoint(0, 4), {});
    EXPECT_FALSE(ctx().State.GroupModeActive);
    EXPECT_TRUE(ctx().State.TextEditActive());
}

TEST_F(GroupTest, ShiftClickInTextModeClosesItAsAClickDoes)
{
    dlg->OnLButtonDown(Centre(ctx().Geometry.TextBlockRect({0, 4}, TextBlockKind::Prices)), {});
    ASSERT_TRUE(strip(0, 4).Prices.Text.contains('~'));
    shiftClick(0, 2);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(strip(0, 4).Prices.Text, "1.00");
    EXPECT_EQ(ctx().State.GroupMembers.size(), 1u);
}

TEST_F(GroupTest, EvenSpacingKeepsTheFirstAndLastClickedAndPlacesTheOthersBetween)
{
    // Rows 2, 7 and then 4: row 4 is the bottom anchor, row 7 goes between.
    shiftClick(0, 2);
    shiftClick(0, 7);
    shiftClick(0, 4);
    const FloatRect top = TextGroupRect(ctx().Geometry, {0, 2});
    const FloatRect bottom = TextGroupRect(ctx().Geometry, {0, 4});
    const FloatRect middle = TextGroupRect(ctx().Geometry, {0, 7});
    const MenuBoard before = ctx().Board;
    dlg->OnCommand(ctl::SpaceEvenly);

    EXPECT_EQ(strip(0, 2), before.strip(0, 2));
    EXPECT_EQ(strip(0, 4), before.strip(0, 4));
    const float gap = (bottom.bottom() - top.Y - top.Height - middle.Height - bottom.Height) / 2;
    const FloatRect moved = TextGroupRect(ctx().Geometry, {0, 7});
    EXPECT_NEAR(moved.Y, top.bottom() + gap, 0.5);
    EXPECT_NEAR(bottom.Y - moved.bottom(), gap, 0.5);
    EXPECT_FALSE(ctx().State.GroupModeActive);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_TRUE(groupButtons(false));

    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(0, 7), before.strip(0, 7));
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

TEST_F(GroupTest, AGroupMoveStopsOnTheBoardsEdge)
{
    shiftClick(0, 2);
    shiftClick(0, 7);
    shiftClick(0, 4);
    const MenuBoard before = ctx().Board;
    auto moved = [&](int row) { return strip(0, row).XOffsetFactor - before.strip(0, row).XOffsetFactor; };
    dlg->OnCommand(ctl::MoveGroupButton);
    EXPECT_EQ(controls.caption(ctl::MoveGroup), "Move Group");
    EXPECT_FALSE(controls.isChecked(ctl::Micro));
    EXPECT_TRUE(controls.isChecked(ctl::Macro));
    EXPECT_TRUE(controls.isEnabled(ctl::MoveLeft));
    EXPECT_FALSE(controls.isEnabled(ctl::SpaceEvenly));
    EXPECT_FALSE(controls.isEnabled(ctl::DeleteGroup));

    const float cellWidth = ctx().Geometry.StripRect({0, 2}).Width;
    dlg->OnCommand(ctl::MoveRight);
    EXPECT_NEAR(moved(2), 0.01, 1e-9);
    EXPECT_NEAR(moved(7), 0.01, 1e-9);
    controls.check(ctl::Micro, true);
    dlg->OnCommand(ctl::MoveLeft);
    EXPECT_NEAR(moved(4), 0.009, 1e-9);

    // Far to the left: the texts end on the board's edge and stay there.
    controls.check(ctl::Micro, false);
    for (int i = 0; i < 200; ++i)
        dlg->OnCommand(ctl::MoveLeft);
    EXPECT_EQ(controls.lastStatus(), kStatusBoardEdge);
    const float board = ctx().Geometry.PreviewImageRect.X;
    EXPECT_NEAR(double(groupExtent().X), double(board), 0.01 * double(cellWidth));
    EXPECT_GE(groupExtent().X, board - 0.5f);
    // Up by whole rows: the top member's texts stop at the board's top.
    for (int i = 0; i < 20; ++i)
        dlg->OnCommand(ctl::MoveUp);
    EXPECT_GE(groupExtent().Y, ctx().Geometry.PreviewImageRect.Y - 0.5f);
    EXPECT_NEAR(groupExtent().Y, ctx().Geometry.PreviewImageRect.Y, 1.0);

    // A Shift+click disarms the arrows; the group stays and its actions are back.
    shiftClick(0, 2);
    EXPECT_FALSE(ctx().State.MoveGroupArmed);
    EXPECT_EQ(controls.caption(ctl::MoveGroup), "Move Text");
    EXPECT_EQ(ctx().State.GroupMembers.size(), 3u);
    EXPECT_TRUE(groupButtons(true));

    // One Undo brings all three back from the whole move.
    dlg->OnCommand(ctl::Undo);
    for (int row : {2, 4, 7})
        EXPECT_EQ(strip(0, row), before.strip(0, row)) << row;
}

TEST_F(GroupTest, DeleteGroupEmptiesEveryMemberAndTheirRectanglesAndOneUndoBringsThemBack)
{
    // An edit of one member before the group: its own step.
    PushUndo(ctx(), 0, 7, false);
    strip(0, 7).MainItem.Text = "Item 7b";
    dlg->OnSize();

    const QPoint wasItem4 = textPoint(0, 4);
    shiftClick(0, 2);
    shiftClick(0, 4);
    shiftClick(0, 7);
    dlg->OnCommand(ctl::DeleteGroup);
    for (int row : {2, 4, 7})
        EXPECT_FALSE(IsStripInUse(strip(0, row))) << row;
    EXPECT_FALSE(HitTextBlock(ctx().Board, ctx().Geometry, wasItem4.x(), wasItem4.y()).hit());
    EXPECT_FALSE(ctx().State.GroupModeActive);

    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(0, 2).MainItem.Text, "Item 2");
    EXPECT_EQ(strip(0, 4).MainItem.Text, "Item 4");
    EXPECT_EQ(strip(0, 7).MainItem.Text, "Item 7b");
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(0, 7).MainItem.Text, "Item 7");
}

TEST_F(GroupTest, MembersAreOutlinedOnEveryRedraw)
{
    shiftClick(0, 4);
    const FloatRect r = TextGroupRect(ctx().Geometry, {0, 4});
    // The outline runs 2 pixels inside the rectangle: black under white dashes.
    auto edge = [&] {
        const QImage& s = dlg->surface();
        int dark = 0, light = 0;
        for (int x = int(r.X) + 4; x < int(r.right()) - 4; ++x) {
            const QColor c = s.pixelColor(x, int(r.Y + 2));
            dark += c.lightness() < 40;
            light += c.lightness() > 215;
        }
        return std::pair(dark, light);
    };
    dlg->OnSize(); // a later redraw draws it again from the member list
    const auto [dark, light] = edge();
    EXPECT_GT(dark, 3);
    EXPECT_GT(light, 3);
    dlg->OnLButtonDown(QPoint(1, 1), {}); // leaves GROUP mode
    const auto [darkAfter, lightAfter] = edge();
    EXPECT_LT(darkAfter + lightAfter, dark + light);
}

TEST_F(GroupTest, InstructionsAreShown)
{
    dlg->OnCommand(ctl::GroupInstructions);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("INSTRUCTIONS FOR GROUPED MENU ITEMS EDITING\n\n"));
}
