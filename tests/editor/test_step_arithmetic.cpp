#include "editor/step_arithmetic.h"

#include <gtest/gtest.h>

using namespace sw;

namespace {

struct LengthCase {
    StepKind kind;
    StepTarget target;
    StepModifiers keys;
    double expected;
};

class StepLengthTable : public ::testing::TestWithParam<LengthCase> { };

TEST_P(StepLengthTable, GivesTheTablesStep)
{
    const LengthCase& c = GetParam();
    EXPECT_DOUBLE_EQ(StepLength(c.kind, c.target, c.keys), c.expected);
}

constexpr StepModifiers kNone{};
constexpr StepModifiers kAlt{true, false, false, false};
constexpr StepModifiers kShift{false, true, false, false};
constexpr StepModifiers kMacro{false, false, true, false};
constexpr StepModifiers kAltShift{true, true, false, false};
constexpr StepModifiers kMacroShift{false, true, true, false};
constexpr StepModifiers kMicro{false, false, false, true};

using K = StepKind;
using T = StepTarget;

INSTANTIATE_TEST_SUITE_P(
    Steps, StepLengthTable,
    ::testing::Values(
        // Text moves: Shift refines horizontally only; Alt and Macro are alike and beat Shift.
        LengthCase{K::MoveHorizontal, T::Text, kNone, 0.01}, LengthCase{K::MoveHorizontal, T::Text, kAlt, 0.1},
        LengthCase{K::MoveHorizontal, T::Text, kMacro, 0.1}, LengthCase{K::MoveHorizontal, T::Text, kShift, 0.001},
        LengthCase{K::MoveHorizontal, T::Text, kAltShift, 0.1}, LengthCase{K::MoveVertical, T::Text, kNone, 0.1},
        LengthCase{K::MoveVertical, T::Text, kMacro, 1.0}, LengthCase{K::MoveVertical, T::Text, kShift, 0.1},
        LengthCase{K::SizeVertical, T::Text, kAlt, 1.0}, LengthCase{K::SizeVertical, T::Text, kShift, 0.1},
        // Boxes: Shift refines vertical moves and sizes too.
        LengthCase{K::MoveHorizontal, T::Box, kShift, 0.001}, LengthCase{K::MoveVertical, T::Box, kShift, 0.01},
        LengthCase{K::MoveVertical, T::Box, kAlt, 1.0}, LengthCase{K::SizeVertical, T::Box, kNone, 0.1},
        LengthCase{K::SizeVertical, T::Box, kShift, 0.01}, LengthCase{K::SizeLeft, T::Box, kMacro, 0.1},
        LengthCase{K::SizeLeft, T::Box, kAltShift, 0.1}, LengthCase{K::SizeRight, T::Box, kNone, 0.01},
        LengthCase{K::SizeRight, T::Box, kAlt, 0.1},
        // Size R is the one place where Shift beats Alt and Macro.
        LengthCase{K::SizeRight, T::Box, kAltShift, 0.001}, LengthCase{K::SizeRight, T::Box, kMacroShift, 0.001},
        // Groups: only Micro matters.
        LengthCase{K::MoveHorizontal, T::Group, kNone, 0.01}, LengthCase{K::MoveHorizontal, T::Group, kMicro, 0.001},
        LengthCase{K::MoveVertical, T::Group, kAltShift, 1.0}, LengthCase{K::MoveVertical, T::Group, kMicro, 0.1}));

TEST(ClampStep, KeepsCutsOrRefusesByTheRoomLeft)
{
    // Step 0.01 of a 500-pixel strip is 5 pixels.
    const auto whole = ClampStep(0.01, 500.0, 20.0);
    ASSERT_TRUE(whole);
    EXPECT_DOUBLE_EQ(whole->Step, 0.01);
    EXPECT_FALSE(whole->Shortened);

    const auto cut = ClampStep(0.01, 500.0, 3.0); // 3 pixels left: ends on the edge
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->Step * 500.0, 3.0);
    EXPECT_TRUE(cut->Shortened);

    EXPECT_TRUE(ClampStep(0.01, 500.0, 5.0)->Shortened); // exactly the room counts as reaching it
    EXPECT_FALSE(ClampStep(0.01, 500.0, 0.0));
    EXPECT_FALSE(ClampStep(0.01, 500.0, -2.0));
}

// A 2 x 4 board drawn at (10, 20), 400 x 200: cells of 200 x 50.
BoxStepFrame Frame(FloatRect box, FloatRect texts = {})
{
    return {FloatRect{10, 20, 400, 200}, FloatRect{10, 20, 200, 50}, box, texts};
}

TEST(StepMoveBox, ABoxStopsExactlyOnEveryEdgeAndThenStays)
{
    struct Case {
        StepDirection d;
        FloatRect box;
        double expectedX, expectedY; // offsets after one step of 0.1
    };
    // Each box lies 3 pixels from the edge it moves towards: 0.1 of a cell
    // (20 px across, 5 px down) is cut to 3 px.
    const Case cases[] = {
        {StepDirection::Left, {13, 40, 100, 30}, -3.0 / 200, 0},
        {StepDirection::Right, {307, 40, 100, 30}, 3.0 / 200, 0},
        {StepDirection::Up, {50, 23, 100, 30}, 0, -3.0 / 50},
        {StepDirection::Down, {50, 187, 100, 30}, 0, 3.0 / 50},
    };
    for (const Case& c : cases) {
        MenuStrip s;
        EXPECT_EQ(StepMoveBox(s, c.d, 0.1, Frame(c.box)), StepOutcome::Limited);
        EXPECT_NEAR(s.XOffsetFactor, c.expectedX, 1e-9);
        EXPECT_NEAR(s.YOffsetFactor, c.expectedY, 1e-9);
        // Redrawn where it now is, the box touches the edge: the next step does nothing.
        const FloatRect moved = PictureBoxWindow(s, FloatRect{c.box.X, c.box.Y, 200, 50});
        FloatRect at = c.box;
        at.X = moved.X;
        at.Y = moved.Y;
        const MenuStrip before = s;
        EXPECT_EQ(StepMoveBox(s, c.d, 0.1, Frame(at)), StepOutcome::Unchanged);
        EXPECT_EQ(s, before);
    }
}

TEST(StepMoveBox, TextsReachingPastTheBoxKeepTheWholeContentOnTheBoard)
{
    // The box ends 100 px before the right edge but its prices reach 2 px before it.
    MenuStrip s;
    s.MainItem.Text = "Soup";
    EXPECT_EQ(StepMoveBox(s, StepDirection::Right, 0.1, Frame({200, 40, 110, 30}, {220, 40, 188, 30})),
              StepOutcome::Limited);
    EXPECT_NEAR(s.XOffsetFactor, 2.0 / 200, 1e-9);

    // The same on the left, where the texts start left of the box.
    MenuStrip t;
    EXPECT_EQ(StepMoveBox(t, StepDirection::Left, 0.1, Frame({100, 40, 100, 30}, {14, 40, 120, 30})),
              StepOutcome::Limited);
    EXPECT_NEAR(t.XOffsetFactor, -4.0 / 200, 1e-9);

    // Room enough: the whole step.
    MenuStrip u;
    EXPECT_EQ(StepMoveBox(u, StepDirection::Down, 0.1, Frame({50, 40, 100, 30}, {60, 45, 50, 20})),
              StepOutcome::Stepped);
    EXPECT_DOUBLE_EQ(u.YOffsetFactor, 0.1);
}

TEST(StepSizeBox, GrowsToTheBottomEdgeAndNeverBelowZero)
{
    MenuStrip s;
    s.YSizeFactor = 1.0;
    // Bottom 2 px above the board's: 0.1 (5 px) is cut to 2 px.
    EXPECT_EQ(StepSizeBox(s, true, 0.1, Frame({50, 168, 100, 50})), StepOutcome::Limited);
    EXPECT_NEAR(s.YSizeFactor, 1.0 + 2.0 / 50, 1e-9);

    // A box reaching 10 px past the bottom is brought back to the edge.
    s.YSizeFactor = 1.0;
    EXPECT_EQ(StepSizeBox(s, true, 0.1, Frame({50, 180, 100, 50})), StepOutcome::Limited);
    EXPECT_NEAR(s.YSizeFactor, 1.0 - 10.0 / 50, 1e-9);

    // Past the edge by more than the whole box: it shrinks to 0, not below.
    s.YSizeFactor = 0.2;
    StepSizeBox(s, true, 0.1, Frame({50, 235, 100, 10}));
    EXPECT_DOUBLE_EQ(s.YSizeFactor, 0.0);

    // Down: to zero and no further, for pictures and colour boxes alike.
    s.YSizeFactor = 0.05;
    EXPECT_EQ(StepSizeBox(s, false, 0.1, Frame({50, 40, 100, 2})), StepOutcome::Limited);
    EXPECT_DOUBLE_EQ(s.YSizeFactor, 0.0);
    EXPECT_EQ(StepSizeBox(s, false, 0.1, Frame({50, 40, 100, 0})), StepOutcome::Unchanged);
    EXPECT_DOUBLE_EQ(s.YSizeFactor, 0.0);
}

TEST(StepWidthBox, NarrowsToZeroAndWidensToTheRightEdge)
{
    MenuStrip s;
    s.XSizeFactor = 0.015;
    EXPECT_EQ(StepWidthBox(s, false, 0.01, Frame({50, 40, 3, 50})), StepOutcome::Stepped);
    EXPECT_NEAR(s.XSizeFactor, 0.005, 1e-12);
    EXPECT_EQ(StepWidthBox(s, false, 0.01, Frame({50, 40, 1, 50})), StepOutcome::Limited);
    EXPECT_DOUBLE_EQ(s.XSizeFactor, 0.0);
    EXPECT_EQ(StepWidthBox(s, false, 0.01, Frame({50, 40, 0, 50})), StepOutcome::Unchanged);

    s.XSizeFactor = 1.0;
    EXPECT_EQ(StepWidthBox(s, true, 0.1, Frame({210, 40, 199, 50})), StepOutcome::Limited);
    EXPECT_NEAR(s.XSizeFactor, 1.0 + 1.0 / 200, 1e-9);
    EXPECT_EQ(StepWidthBox(s, true, 0.01, Frame({50, 40, 100, 50})), StepOutcome::Stepped);
}

TEST(StepMoveText, MovesTheActiveBlockOrAllBlocksWithinTheBoard)
{
    const FloatRect board{10, 20, 400, 200};
    const FloatRect cell{10, 20, 200, 50};
    // A main item 3 px right of the board's left edge, moved with a 5 px step: ends on the edge.
    MenuStrip s;
    s.MainItem.Xref = 0.02;
    EXPECT_EQ(StepMoveText(s, TextBlockKind::MainItem, StepDirection::Left, 0.025, {board, cell, {13, 30, 80, 20}},
                           false, true),
              StepOutcome::Limited);
    EXPECT_NEAR(s.MainItem.Xref, 0.02 - 3.0 / 200, 1e-9);
    EXPECT_EQ(StepMoveText(s, TextBlockKind::MainItem, StepDirection::Left, 0.025, {board, cell, {10, 30, 80, 20}},
                           false, true),
              StepOutcome::Unchanged);

    // All Text: horizontal moves every block's Xref; vertical moves Yref in TEXT mode...
    MenuStrip a;
    const TextStepFrame roomy{board, cell, {60, 60, 80, 20}};
    StepMoveText(a, TextBlockKind::SubItems, StepDirection::Right, 0.01, roomy, true, true);
    EXPECT_DOUBLE_EQ(a.MainItem.Xref, 0.01);
    EXPECT_DOUBLE_EQ(a.SubItems.Xref, 0.31);
    EXPECT_DOUBLE_EQ(a.Prices.Xref, 0.95);
    StepMoveText(a, TextBlockKind::SubItems, StepDirection::Down, 0.1, roomy, true, true);
    EXPECT_DOUBLE_EQ(a.MainItem.Yref, 0.1);
    EXPECT_DOUBLE_EQ(a.Prices.Yref, 0.1);
    EXPECT_DOUBLE_EQ(a.YOffsetFactor, 0.0);
    // ...and the box outside it.
    StepMoveText(a, TextBlockKind::SubItems, StepDirection::Up, 0.1, roomy, true, false);
    EXPECT_DOUBLE_EQ(a.YOffsetFactor, -0.1);
    EXPECT_DOUBLE_EQ(a.MainItem.Yref, 0.1);

    // Only the active block moves without All Text.
    MenuStrip one;
    StepMoveText(one, TextBlockKind::Prices, StepDirection::Down, 0.1, roomy, false, true);
    EXPECT_DOUBLE_EQ(one.Prices.Yref, 0.1);
    EXPECT_DOUBLE_EQ(one.MainItem.Yref, 0.0);
}

TEST(StepSizeText, StopsAtTheLimitsAndSaysSo)
{
    struct Case {
        double from;
        bool up;
        double step;
        double to;
        StepOutcome outcome;
    };
    const Case cases[] = {
        {1.0, true, 0.1, 1.1, StepOutcome::Stepped},     {47.95, true, 0.1, 48.0, StepOutcome::Limited},
        {48.0, true, 0.1, 48.0, StepOutcome::Unchanged}, {0.15, false, 0.1, 0.1, StepOutcome::Limited},
        {0.1, false, 1.0, 0.1, StepOutcome::Unchanged},  {2.0, false, 1.0, 1.0, StepOutcome::Stepped},
    };
    for (const Case& c : cases) {
        TextBlock b;
        b.ScaleFactor = c.from;
        EXPECT_EQ(StepSizeText(b, c.up, c.step), c.outcome) << c.from;
        EXPECT_NEAR(b.ScaleFactor, c.to, 1e-12) << c.from;
    }
}

TEST(ReleaseCenteredBlock, KeepsTheBlockWhereItWasDrawn)
{
    // A box of 1.5 cells (300 px of 200-px cells) starting at x = 40; the
    // centred block was drawn 100 px wide from x = 140.
    const FloatRect cell{10, 20, 200, 50};
    const FloatRect box{40, 20, 300, 50};
    const FloatRect drawn{140, 25, 100, 20};
    struct Case {
        int alignment;
        double xref;
    };
    for (const Case& c : {Case{AlignLeft, 0.5}, Case{AlignCenter, 0.75}, Case{AlignRight, 1.0}}) {
        TextBlock b;
        b.CenterInStrip = true;
        b.GroupAlignment = c.alignment;
        EXPECT_TRUE(ReleaseCenteredBlock(b, TextBlockKind::MainItem, drawn, box, cell));
        EXPECT_FALSE(b.CenterInStrip);
        EXPECT_DOUBLE_EQ(b.Xref, c.xref) << c.alignment;
    }
    TextBlock positioned;
    positioned.Xref = 0.2;
    EXPECT_FALSE(ReleaseCenteredBlock(positioned, TextBlockKind::MainItem, drawn, box, cell));
    EXPECT_DOUBLE_EQ(positioned.Xref, 0.2);
}

} // namespace
