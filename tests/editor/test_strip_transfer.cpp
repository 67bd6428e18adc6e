/*
 * Checks, on plain board and strip values and without a dialog, the arithmetic a strip drag relies
 * on: where a dropped strip may land, which fields a copy or format transfer carries, how a prices
 * anchor and an off-board box are brought back, and which modifier keys and distances start a
 * drag. It also checks how the members of a group are spread onto even gaps. Parameterised suites
 * hold the landing and spacing cases as tables, and each case names itself in failure messages.
 * One fully styled source strip serves all the transfer checks, so any field that moves or stays
 * shows.
 */
#include "editor/group_spacing.h"
#include "editor/strip_drag_state.h"
#include "editor/strip_transfer.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace sw;

namespace {

// Builds a board of the given size; each listed cell gets the main item text "x".
MenuBoard BoardOf(int columns, int rows, std::initializer_list<StripRef> used)
{
    MenuBoard b;
    b.NumberOfColumns = columns;
    b.NumberOfRows = rows;
    for (StripRef r : used)
        b.strip(r).MainItem.Text = "x";
    return b;
}

// One search: the rows in use, the row the drop targets and the row expected.
struct FreeCellCase {
    const char* what;
    std::vector<int> usedRows; // in column 1 of a 2 x 8 board
    int targetRow;
    int expectRow; // -1: nothing
};

class FreeCell : public ::testing::TestWithParam<FreeCellCase> { };

// Every search runs in column 1, from the target row downwards.
TEST_P(FreeCell, FirstCellNotInUseFromTheTargetDown)
{
    const FreeCellCase& c = GetParam();
    MenuBoard b = BoardOf(2, 8, {});
    for (int row : c.usedRows)
        b.strip(1, row).BackGroundColor = 0x00112233; // in use without text
    // An empty result means no cell may take the strip.
    const auto cell = FindFreeCellBelow(b, {1, c.targetRow});
    if (c.expectRow < 0) {
        EXPECT_FALSE(cell) << c.what;
    } else {
        ASSERT_TRUE(cell) << c.what;
        EXPECT_EQ(*cell, (StripRef{1, c.expectRow})) << c.what;
    }
}

// Row 7 is taken only when it is itself the target: with rows 3 to 6 in use, the search from row 3
// fails although row 7 is free, and rows above the target are never looked at.
INSTANTIATE_TEST_SUITE_P(Cases, FreeCell,
    ::testing::Values(FreeCellCase{"free target", {}, 3, 3},
                      FreeCellCase{"occupied target, next free", {3}, 3, 4},
                      FreeCellCase{"run of three", {3, 4, 5}, 3, 6},
                      FreeCellCase{"full down to row 6, last row free", {3, 4, 5, 6}, 3, -1},
                      FreeCellCase{"second-to-last row occupied", {6}, 6, -1},
                      FreeCellCase{"second-to-last row free", {}, 6, 6},
                      FreeCellCase{"last row free", {}, 7, 7},
                      FreeCellCase{"last row occupied", {7}, 7, -1},
                      FreeCellCase{"a free cell above is not looked at", {4, 5, 6}, 4, -1}));

// Column 2, row 8 and column -1 lie outside the 2 x 8 board and give nothing.
TEST(FreeCellOutsideTheBoard, NothingLandsOutsideTheUsedRange)
{
    const MenuBoard b = BoardOf(2, 8, {});
    EXPECT_FALSE(FindFreeCellBelow(b, {2, 0}));
    EXPECT_FALSE(FindFreeCellBelow(b, {0, 8}));
    EXPECT_FALSE(FindFreeCellBelow(b, {-1, 0}));
}

// Every field is set away from its default, so a test can tell which fields a transfer carries.
MenuStrip StyledSource()
{
    MenuStrip s;
    s.MainItem.Text = "Burger";
    s.Prices.Text = "4.99";
    // The same style on all three blocks, though only the main item and prices have text.
    for (TextBlock* b : {&s.MainItem, &s.SubItems, &s.Prices}) {
        b->Xref = 0.21;
        b->Yref = 0.33;
        b->Font = "Carlito";
        b->ScaleFactor = 2.5;
        b->Italics = true;
        b->Bold = true;
        b->CenterInStrip = true;
        b->GroupAlignment = AlignCenter;
        b->TextColor = 0x000000FF;
        b->DropShadowColor = 0x00000000;
        b->LineSpacingFactor = 1.4;
    }
    s.BackGroundColor = 0x00336699;
    s.CaloriesTextColor = 0x0000FF00;
    s.CaloriesItalics = true;
    s.PriceTabSpacingFactor = 5.5;
    s.CaloriesSpacingFactor = 2.2;
    s.XOffsetFactor = 0.3;
    s.YOffsetFactor = 0.7;
    s.XSizeFactor = 0.8;
    s.YSizeFactor = 1.6;
    // Picture fields, which a format transfer must not carry.
    s.SubImageFileName = "/work/Burger.jpg";
    s.SubImageFrameIndex = 3;
    s.SubImageBrightnessFactor = 20;
    return s;
}

TEST(FormatTransfer, RestylesOnlyBlocksWithTextOnBothSidesAndTakesTheStripStyle)
{
    const MenuStrip source = StyledSource();
    MenuStrip target;
    target.MainItem.Text = "Wrap";
    target.SubItems.Text = "with salad"; // the source has no sub items
    target.YOffsetFactor = 0.1;
    const MenuStrip before = target;

    TransferFormat(source, target);

    // Main item: every style field, its own text.
    TextBlock expectMain = source.MainItem;
    // The expected main item is the source's block with the target's text, so every other block
    // field, anchors included, must have come over.
    expectMain.Text = "Wrap";
    EXPECT_EQ(target.MainItem, expectMain);
    // Sub items (no source text) and prices (no target text) stay as they were.
    EXPECT_EQ(target.SubItems, before.SubItems);
    EXPECT_EQ(target.Prices, before.Prices);
    // Strip-wide styling and box.
    EXPECT_EQ(target.BackGroundColor, source.BackGroundColor);
    EXPECT_EQ(target.CaloriesTextColor, source.CaloriesTextColor);
    EXPECT_EQ(target.CaloriesItalics, source.CaloriesItalics);
    EXPECT_EQ(target.PriceTabSpacingFactor, source.PriceTabSpacingFactor);
    EXPECT_EQ(target.CaloriesSpacingFactor, source.CaloriesSpacingFactor);
    EXPECT_EQ(target.XOffsetFactor, source.XOffsetFactor);
    EXPECT_EQ(target.XSizeFactor, source.XSizeFactor);
    EXPECT_EQ(target.YSizeFactor, source.YSizeFactor);
    // Not styling: its place in the column and its picture.
    EXPECT_EQ(target.YOffsetFactor, 0.1);
    EXPECT_TRUE(target.SubImageFileName.isEmpty());
    EXPECT_EQ(target.SubImageFrameIndex, 0);
    EXPECT_EQ(target.SubImageBrightnessFactor, 0);
}

TEST(StripForTargetCell, KeepsTheCellsVerticalPlaceAndItsHorizontalOneWhenItHadText)
{
    const MenuStrip source = StyledSource();
    MenuStrip empty;
    empty.YOffsetFactor = -0.2;
    empty.XOffsetFactor = 0.9;
    // The empty cell has no text, so its 0.9 horizontal offset is dropped and the source's 0.3 is
    // used.
    MenuStrip landed = StripForTargetCell(source, empty);
    EXPECT_EQ(landed.YOffsetFactor, -0.2);
    EXPECT_EQ(landed.XOffsetFactor, 0.3); // the cell had no text: the source's
    EXPECT_EQ(landed.MainItem, source.MainItem);
    EXPECT_EQ(landed.SubImageFileName, source.SubImageFileName);

    // Text in any block counts: prices alone keep the cell's own horizontal offset.
    MenuStrip withText = empty;
    withText.Prices.Text = "1.00";
    landed = StripForTargetCell(source, withText);
    EXPECT_EQ(landed.XOffsetFactor, 0.9);
    // The text itself still comes from the source.
    EXPECT_EQ(landed.Prices.Text, "4.99");
}

TEST(PricesFold, TheAnchorComesDownInOneStepToWhatStepsOfOneGive)
{
    // The reference: subtract 1 while above 1, so 3.75 goes 2.75, 1.75, 0.75; 1.0 and anything
    // below it stay as they are.
    auto stepwise = [](double x) {
        while (x > 1.0)
            x -= 1.0;
        return x;
    };
    for (double x : {-3.5, 0.0, 0.94, 1.0, 1.25, 2.0, 3.75, 17.125, 1000.5})
        EXPECT_EQ(ReducedPricesXref(x), stepwise(x)) << x;
    // Anchors that would never come down a step at a time.
    EXPECT_EQ(ReducedPricesXref(1e300), 1.0);
    // Infinity comes to 1.0 like 1e300, where subtracting 1 no longer changes the double and the
    // loop would never end.
    EXPECT_EQ(ReducedPricesXref(std::numeric_limits<double>::infinity()), 1.0);
    // NaN is never above 1, so it passes through unchanged.
    EXPECT_TRUE(std::isnan(ReducedPricesXref(std::nan(""))));

    MenuStrip s;
    s.Prices.Xref = 3.25;
    s.XOffsetFactor = -0.5;
    // 3.25 comes down to 0.25; the expected -0.25 is that plus the strip's -0.5 offset, which is
    // then cleared.
    FoldPricesIntoCell(s);
    EXPECT_DOUBLE_EQ(s.Prices.Xref, -0.25);
    EXPECT_EQ(s.XOffsetFactor, 0.0);
}

// The last two arguments are pixels per strip unit across and down.
TEST(PullBack, EachEdgeThatSticksOutComesBackByItsOverhangInStripUnits)
{
    const FloatRect board{100, 50, 800, 400};
    EXPECT_FALSE(PullBackOntoBoard({150, 60, 100, 40}, board, 400, 25));
    EXPECT_FALSE(PullBackOntoBoard({100, 50, 800, 400}, board, 400, 25)); // touching is inside

    // The left edge at 80 is 20 px left of the board's 100: +20/400 = 0.05 across, nothing down.
    auto left = PullBackOntoBoard({80, 60, 100, 40}, board, 400, 25);
    ASSERT_TRUE(left);
    EXPECT_FLOAT_EQ(left->X, 20.0 / 400);
    EXPECT_EQ(left->Y, 0.0);

    // The right edge at 950 is 50 past 900 and the bottom at 470 is 20 past 450, giving -0.125
    // across and -0.8 down.
    auto bottomRight = PullBackOntoBoard({850, 430, 100, 40}, board, 400, 25);
    ASSERT_TRUE(bottomRight);
    EXPECT_FLOAT_EQ(bottomRight->X, -50.0 / 400);
    EXPECT_FLOAT_EQ(bottomRight->Y, -20.0 / 25);

    // The top at 40 is 10 above 50: +10/25 = 0.4 down.
    auto top = PullBackOntoBoard({150, 40, 100, 40}, board, 400, 25);
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(top->Y, 10.0 / 25);
    // Nothing recorded, nothing to pull.
    EXPECT_FALSE(PullBackOntoBoard({}, board, 400, 25));
}

// The first flag alone means a format transfer; either of the other two means a move whatever the
// first is; none means a copy.
TEST(DragState, KindFromTheModifiersAndTheFourPixelDeadZone)
{
    EXPECT_EQ(DragKindFor(false, false, false), StripDragKind::Copying);
    EXPECT_EQ(DragKindFor(false, true, false), StripDragKind::Moving);
    EXPECT_EQ(DragKindFor(false, false, true), StripDragKind::Moving);
    EXPECT_EQ(DragKindFor(true, false, false), StripDragKind::FormatTransfer);
    EXPECT_EQ(DragKindFor(true, true, false), StripDragKind::Moving);
    EXPECT_EQ(DragKindFor(true, false, true), StripDragKind::Moving);

    const QPoint p(100, 100);
    // Each axis is judged alone: 4 across and 4 down stay inside the zone though the diagonal is
    // about 5.7, while 5 on one axis is enough.
    EXPECT_FALSE(DraggedFarEnough(p, {104, 96}));
    EXPECT_TRUE(DraggedFarEnough(p, {105, 100}));
    EXPECT_TRUE(DraggedFarEnough(p, {100, 95}));
}

// One case: the members in click order and the offset expected for each.
struct SpacingCase {
    const char* what;
    // Each member is its text group's rectangle and its cell height.
    std::vector<SpacingMember> members;
    // How far each member moves, in units of its own cell's height.
    std::vector<double> expect;
};

class EvenSpacing : public ::testing::TestWithParam<SpacingCase> { };

// The first and last clicked members anchor the ends and never move; with fewer than three members
// nothing moves.
TEST_P(EvenSpacing, MovesTheMiddleMembersOntoEqualGaps)
{
    const SpacingCase& c = GetParam();
    // One offset per member, in the order the members were given.
    const auto got = EvenSpacingOffsets(c.members);
    ASSERT_EQ(got.size(), c.expect.size()) << c.what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], c.expect[k], 1e-6) << c.what << " member " << k;
}

// Cells 20 pixels high; text groups 10 high unless said.
INSTANTIATE_TEST_SUITE_P(Cases, EvenSpacing,
    ::testing::Values(
        SpacingCase{"no members", {}, {}},
        SpacingCase{"one member", {{{0, 40, 50, 10}, 20}}, {}},
        SpacingCase{"two members stay", {{{0, 40, 50, 10}, 20}, {{0, 140, 50, 10}, 20}}, {0, 0}},
        // Rows 2, 7, 4 clicked in that order: 4 is the bottom anchor, 7 goes between.
        SpacingCase{"clicked out of order",
                    {{{0, 40, 50, 10}, 20}, {{0, 140, 50, 10}, 20}, {{0, 80, 50, 10}, 20}},
                    // 40..50 and 80..90 hold 30 pixels of text: gap 10, row 7 goes to 60.
                    {0, (60.0 - 140.0) / 20.0, 0}},
        // 0..10, 25..35, 60..80, 100..110: 50 pixels of text in 110, gap 20;
        // the second goes to 30, the third is already at 30 + 10 + 20.
        SpacingCase{"four members of unequal heights",
                    {{{0, 0, 50, 10}, 20}, {{0, 25, 50, 10}, 20}, {{0, 60, 50, 20}, 20}, {{0, 100, 50, 10}, 20}},
                    {0, (30.0 - 25.0) / 20.0, 0, 0}},
        SpacingCase{"five members, cells of two heights",
                    {{{0, 0, 50, 10}, 20}, {{0, 12, 50, 10}, 40}, {{0, 30, 50, 10}, 20}, {{0, 31, 50, 10}, 40},
                     {{0, 90, 50, 10}, 20}},
                    // gap (100 - 50) / 4 = 12.5: tops 22.5, 45, 67.5
                    {0, (22.5 - 12.0) / 40.0, (45.0 - 30.0) / 20.0, (67.5 - 31.0) / 40.0, 0}}));

} // namespace
