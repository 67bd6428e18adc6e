// The styling of a block's first text, and the spacing steps.
#include "editor/spacing_steps.h"
#include "editor/text_styling.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// Strips here start from ResetStrip. Each pair sets the text of one block by index, and blocks not
// listed keep their reset values.
MenuStrip StripWith(std::initializer_list<std::pair<int, const char*>> texts)
{
    MenuStrip s;
    ResetStrip(s);
    for (auto [b, t] : texts)
        s.block(TextBlockKind(b)).Text = QString::fromUtf8(t);
    return s;
}

// Italics is always set to true, so each test can see whether a styling call copies italics across
// or leaves them as they were.
void Styled(MenuStrip& s, int b, const char* font, ColorRef color, bool bold, ColorRef shadow)
{
    TextBlock& k = s.block(TextBlockKind(b));
    k.Font = QString::fromUtf8(font);
    k.TextColor = color;
    k.Bold = bold;
    k.DropShadowColor = shadow;
    k.Italics = true;
}

} // namespace

// typed is the block getting its first text. source is the block whose look it should take. scale
// is the scale it should end with.
struct EntryCase {
    const char* name;
    int typed;
    std::vector<int> withText; // blocks that already hold text, styled "Source"
    int source;                // -1: the new-text look
    double scale;
};

class EntryStyling : public ::testing::TestWithParam<EntryCase> { };

TEST_P(EntryStyling, TakesTheLookOfTheFirstBlockWithText)
{
    const EntryCase& c = GetParam();
    MenuStrip s;
    ResetStrip(s);
    for (int b : c.withText) {
        s.block(TextBlockKind(b)).Text = "x";
        // Every block with text gets its own colour (0x0000FF00 plus the block index) and scale
        // (2.0 plus the index). So the expected colour shows which block was chosen. For example,
        // in MainFromSub the sub items (scale 3.0) are picked over the prices (4.0), and the main
        // item gets 3.0 × 1.2 = 3.6.
        Styled(s, b, "Source", 0x0000FF00 + ColorRef(b), true, 0x00000080);
        s.block(TextBlockKind(b)).ScaleFactor = 2.0 + b;
    }
    ApplyEntryStyling(s, c.typed);
    const TextBlock& t = s.block(TextBlockKind(c.typed));
    EXPECT_NEAR(t.ScaleFactor, c.scale, 1e-9);
    if (c.source < 0) {
        EXPECT_EQ(t.Font, kNewTextFont);
        EXPECT_EQ(t.TextColor, 0x00FFFFFFu);
        EXPECT_EQ(t.DropShadowColor, 0u);
    } else {
        EXPECT_EQ(t.Font, "Source");
        EXPECT_EQ(t.TextColor, 0x0000FF00 + ColorRef(c.source));
        EXPECT_EQ(t.DropShadowColor, 0x00000080u);
        EXPECT_FALSE(t.Italics); // the entry styling leaves italics alone
    }
    EXPECT_TRUE(t.Bold);
}

INSTANTIATE_TEST_SUITE_P(Table, EntryStyling,
                         ::testing::Values(EntryCase{"MainFromSub", 0, {1, 2}, 1, 3.0 * 1.2},
                                           EntryCase{"MainFromPrices", 0, {2}, 2, 4.0},
                                           EntryCase{"MainAlone", 0, {}, -1, 5.0},
                                           EntryCase{"SubFromMain", 1, {0, 2}, 0, 2.0 * 0.8},
                                           EntryCase{"SubFromPrices", 1, {2}, 2, 4.0},
                                           EntryCase{"SubAlone", 1, {}, -1, 5.0},
                                           EntryCase{"PricesFromMain", 2, {0, 1}, 0, 2.0},
                                           EntryCase{"PricesFromSub", 2, {1}, 1, 3.0 / 0.8},
                                           EntryCase{"PricesAlone", 2, {}, -1, 4.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EntryStyling, ABlockAlreadySizedByTheUserKeepsItsLook)
{
    // The main item has no text but already has a scale of its own and the font "Mine". The entry
    // styling leaves both as they are.
    MenuStrip s = StripWith({});
    s.MainItem.ScaleFactor = 2.5;
    s.MainItem.Font = "Mine";
    ApplyEntryStyling(s, 0);
    EXPECT_EQ(s.MainItem.ScaleFactor, 2.5);
    EXPECT_EQ(s.MainItem.Font, "Mine");
}

TEST(TypingStyling, PlacesTheNewBlockFromItsSource)
{
    // Drawn sizes are in pixels, per block index, against a strip of 200 × 40.
    DrawnSizes z;
    z.BlockWidth[0] = 80;
    z.BlockHeight[0] = 20;
    z.BlockWidth[1] = 50;
    z.BlockHeight[1] = 10;
    z.StripWidth = 200;
    z.StripHeight = 40;

    MenuStrip sub = StripWith({{0, "Burger"}});
    sub.MainItem.Xref = 0.05;
    sub.MainItem.Yref = 0.2;
    sub.MainItem.ScaleFactor = 2.0;
    Styled(sub, 0, "Main", 0x000000FF, true, ClearColor);
    // Sub items typed after the main item: scale 2.0 × 0.8 = 1.6 and the same Yref. Xref is the
    // main Xref plus the main width as a strip fraction plus 0.1: 0.05 + 0.4 + 0.1 = 0.55.
    ApplyTypingStyling(sub, 1, 0, z);
    EXPECT_NEAR(sub.SubItems.ScaleFactor, 1.6, 1e-9);
    EXPECT_NEAR(sub.SubItems.Yref, 0.2, 1e-9);
    EXPECT_NEAR(sub.SubItems.Xref, 0.05 + 80.0 / 200 + 0.1, 1e-9);
    EXPECT_EQ(sub.SubItems.Font, "Main");
    EXPECT_TRUE(sub.SubItems.Italics); // typing styling takes italics too

    MenuStrip main = StripWith({{1, "with cheese"}});
    main.SubItems.Xref = 0.3;
    main.SubItems.Yref = 0.6;
    // A main item entered above sub items keeps their Xref. It is raised by 1.4 sub-item heights:
    // 0.6 − 1.4 × 10 / 40 = 0.25.
    ApplyTypingStyling(main, 0, 1, z);
    EXPECT_NEAR(main.MainItem.ScaleFactor, 0.5 * 1.36, 1e-9);
    EXPECT_NEAR(main.MainItem.Xref, 0.3, 1e-9);
    EXPECT_NEAR(main.MainItem.Yref, 0.6 - 1.4 * 10.0 / 40, 1e-9);

    MenuStrip prices = StripWith({{0, "Burger"}});
    prices.MainItem.Yref = 0.2;
    // Prices after the main item are right-aligned on its Yref. Xref is (80 + 24 × 20 / 40) / 200
    // = 0.46.
    ApplyTypingStyling(prices, 2, 0, z);
    EXPECT_NEAR(prices.Prices.Xref, (80.0 + 24.0 * 20.0 / 40) / 200, 1e-9);
    EXPECT_EQ(prices.Prices.GroupAlignment, AlignRight);
    EXPECT_NEAR(prices.Prices.Yref, 0.2, 1e-9);

    // Entered on another block, the main item does not follow the sub items.
    MenuStrip other = StripWith({{1, "with cheese"}});
    // With the source being the typed block itself, nothing is copied and the main item stays as
    // reset.
    ApplyTypingStyling(other, 0, 0, z);
    EXPECT_EQ(other.MainItem, StripWith({}).MainItem);
}

TEST(TypingStyling, AZeroSizePreviewNeverYieldsNaN)
{
    MenuStrip s = StripWith({{0, "Burger"}, {1, "x"}});
    // All sizes are zero, so every position that divides by a drawn size must still come out
    // finite. Each block is tried as the typed one.
    const DrawnSizes zero;
    for (int b = 0; b < 3; ++b) {
        MenuStrip t = s;
        t.block(TextBlockKind(b)).Text.clear();
        ApplyTypingStyling(t, b, b == 0 ? 1 : 0, zero);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(t.block(TextBlockKind(k)).Xref)) << b;
            EXPECT_TRUE(std::isfinite(t.block(TextBlockKind(k)).Yref)) << b;
        }
    }
}

TEST(SpacingSteps, TabAndCalorieStepsStopAtTheirBounds)
{
    MenuStrip s;
    ResetStrip(s);
    int steps = 0;
    // From the reset strip the tab factor steps down 15 times and stops at 5.0, while the calorie
    // factor is at its reset value.
    while (StepTabSpacing(s, false))
        ++steps;
    EXPECT_EQ(steps, 15);
    EXPECT_NEAR(s.PriceTabSpacingFactor, 5.0, 1e-6);

    ResetStrip(s);
    steps = 0;
    // The cap of 100 ends the loop even if the step never returns false. The calorie factor stops
    // after 10 steps up, at 5.8.
    while (StepCalorieSpacing(s, true) && steps < 100)
        ++steps;
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(s.CaloriesSpacingFactor, 5.8, 1e-6);

    // Down to 2.0 and no further, both of them.
    s.CaloriesSpacingFactor = 3.0;
    while (StepCalorieSpacing(s, false)) { }
    EXPECT_NEAR(s.CaloriesSpacingFactor, 2.0, 1e-6);
    // The tab floor shows only with a calorie gap the panel never makes.
    s.CaloriesSpacingFactor = 0.5;
    s.PriceTabSpacingFactor = 3.0;
    while (StepTabSpacing(s, false)) { }
    EXPECT_NEAR(s.PriceTabSpacingFactor, 2.0, 1e-6);
    // At the tab floor a step down fails, but a step up still succeeds.
    EXPECT_TRUE(StepTabSpacing(s, true));
}

TEST(SpacingSteps, LineSpacingHasNoLowerBoundAndAFineStep)
{
    TextBlock b;
    // Eleven coarse steps down pass zero. One fine step up then gives −0.09, that is 1.0 − 11 ×
    // 0.1 + 0.01, from a starting factor of 1.0.
    for (int i = 0; i < 11; ++i)
        StepLineSpacing(b, false, false);
    EXPECT_LT(b.LineSpacingFactor, 0.0);
    StepLineSpacing(b, true, true);
    EXPECT_NEAR(b.LineSpacingFactor, -0.09, 1e-9);
}
