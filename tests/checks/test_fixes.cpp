// Fixes are checked by checking again: each fix clears its finding, creates
// no other, and leaves every strip it does not touch exactly as it was.
#include "check_boards.h"
#include "checks/declarations.h"

#include <gtest/gtest.h>

using namespace sw;
using namespace sw::test;

namespace {

// Both statements the US check accepts, the calorie statement and the availability line, split by
// the boards' CRLF line break. Placing it in a free strip keeps statement findings out of tests
// about other rules; the statement-size test shows that only its size is then judged.
const QString kUsStatements = QStringLiteral(
    "2,000 calories a day is used for general nutrition advice,\r\nbut calorie needs vary.\r\nAdditional nutrition "
    "information available upon request.");

// Shared by the tests below: fix() runs the whole FixBoard pass on a board in place, and Has()
// asks a check result for one rule by name.
class Fixes : public CheckTest {
protected:
    // Fixes everything and returns the board's findings afterwards.
    FixRun fix(MenuBoard& board, Jurisdiction rules, std::vector<StripRef>* touched = nullptr)
    {
        // FixBoard takes the decoded background as well as the board, so the file the board names
        // is read again on each call.
        const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
        // The callback reports each strip a fix changed. With no vector it does nothing, so tests
        // that only need the findings pass nullptr. The whole-board test relies on this list to
        // tell which rows may differ from the copy taken before.
        return FixBoard(board, background, rules, [touched](StripRef r) {
            if (touched)
                touched->push_back(r);
        });
    }

    // The rule must match exactly, as a QString against a Latin-1 literal; one finding with that
    // rule is enough.
    static bool Has(const BoardCheck& check, const char* rule)
    {
        return std::any_of(check.findings.begin(), check.findings.end(),
                           [rule](const Finding& f) { return f.rule == QLatin1String(rule); });
    }
};

// One row of the parameter table: the rules to fix against, the Prices text before, and the exact
// Prices text Fix All must leave.
struct TextFixCase {
    const char* name;
    Jurisdiction rules;
    // In this notation '<' puts the calories before the price and '>' puts them after it, as in
    // "350 Cal<4.99" and "4.99>350"; '^' separates the price cells of several sizes.
    const char* prices;   // as written
    const char* expected; // after Fix All
};

// gtest prints a parameter through PrintTo; printing only the name keeps failure messages readable
// instead of dumping the struct's bytes.
void PrintTo(const TextFixCase& c, std::ostream* os) { *os << c.name; }

class PricesTextFixes : public Fixes, public ::testing::WithParamInterface<TextFixCase> { };

const TextFixCase kTextFixes[] = {
    {"UnitWrittenAfterTheNumber", Jurisdiction::UnitedStates, "350<4.99", "350 Cal<4.99"},
    {"UnitBeforeMovesAfter", Jurisdiction::England, "Cal 350<4.99", "350 kcal<4.99"},
    {"CalIsNotEnoughInOntario", Jurisdiction::Ontario, "350 Cal<4.99", "350 Calories<4.99"},
    {"KilocaloriesConvertedToKilojoules", Jurisdiction::NewSouthWales, "350 Cal<4.99", "1464 kJ<4.99"},
    {"RangeConvertedBothEnds", Jurisdiction::NewSouthWales, "250-1,400 kcal<4.99", "1046-5,858 kJ<4.99"},
    // Converted into Calories, then rounded the way the US rules ask.
    {"KilojoulesConvertedThenRounded", Jurisdiction::UnitedStates, "1500 kJ<4.99", "360 Cal<4.99"},
    {"RoundedToTen", Jurisdiction::UnitedStates, "347 Cal<4.99", "350 Cal<4.99"},
    {"HalvesRoundUp", Jurisdiction::UnitedStates, "55 Cal<4.99", "60 Cal<4.99"},
    {"AboveFiftyToTheNearestTen", Jurisdiction::UnitedStates, "52 Cal<4.99", "50 Cal<4.99"},
    {"UpToFiftyToFive", Jurisdiction::UnitedStates, "23 Cal<4.99", "25 Cal<4.99"},
    {"BelowFiveIsZero", Jurisdiction::UnitedStates, "3 Cal<4.99", "0 Cal<4.99"},
    {"ThousandsKeepTheirComma", Jurisdiction::UnitedStates, "1,234 Cal<4.99", "1,230 Cal<4.99"},
    {"CaloriesAfterThePrice", Jurisdiction::England, "4.99>350", "4.99>350 kcal"},
};

} // namespace

// Row 0 holds the item and row 3 the statements, so what is left to fix concerns the Prices text
// of strip (0, 0).
TEST_P(PricesTextFixes, ClearTheirFindingAndWriteTheRightText)
{
    MenuBoard board = newBoard();
    Item(board, 0, "Burger", "", QString::fromUtf8(GetParam().prices));
    Statement(board, 3, kUsStatements);
    const FixRun run = fix(board, GetParam().rules);
    // strip(column, row) counts from zero, while the places in findings count from one.
    EXPECT_EQ(board.strip(0, 0).Prices.Text, QString::fromUtf8(GetParam().expected));
    EXPECT_FALSE(Has(run.after, "calories-unit"));
    EXPECT_FALSE(Has(run.after, "calories-rounding"));
    // Beyond the two named rules nothing fixable may remain, so a fix that created another fixable
    // finding fails here.
    EXPECT_EQ(run.after.fixableCount(), 0);
}

// Each instance is named after its case, e.g. UnitBeforeMovesAfter, instead of a numbered index.
INSTANTIATE_TEST_SUITE_P(Checks, PricesTextFixes, ::testing::ValuesIn(kTextFixes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Fixes, FixAllLeavesOnlyUnfixableFindingsAndEveryOtherStripAsItWas)
{
    MenuBoard board = newBoard();
    // Calories written in the sub-items give calories-size. Fixing it moves "350 Cal" into the
    // prices and leaves the description without that last comma-separated part.
    Item(board, 0, "Burger", "Beef, cheese, 350 Cal", "4.99");           // size: moves beside the price
    // Grey calories next to a name of another colour give calories-colour; fixing it gives them
    // the name's colour.
    Item(board, 1, "Fries", "", "320 Cal<2.49").CaloriesTextColor = Rgb(90, 90, 90); // colour
    // A price with no calories gives calories-missing, which has nothing to write with and stays.
    Item(board, 2, "Soup", "", "4.49");                                    // missing: nothing to fix with
    // A correct item that must come out exactly as it was.
    Item(board, 3, "Cake", "", "410 Cal<3.99");                            // nothing wrong
    // Copy taken before fixing; the loop below compares each row against it.
    const MenuBoard before = board;

    std::vector<StripRef> touched;
    const FixRun run = fix(board, Jurisdiction::UnitedStates, &touched);

    QStringList fixed;
    // A finding line reads "place rule: message". Keeping the part before the first colon leaves
    // "column,row rule", e.g. "1,1 calories-size" for strip (0, 0), and "0,0" for findings about
    // the whole board.
    for (const Finding& f : run.fixed)
        fixed << FindingLine(f).section(':', 0, 0);
    // Sorted, because the order in which findings are fixed is not what this test checks.
    fixed.sort();
    EXPECT_EQ(fixed, QStringList({"0,0 availability-statement-missing", "0,0 statement-missing", "1,1 calories-size",
                                  "1,2 calories-colour"}));
    EXPECT_EQ(PlacesAndRules(run.after), QStringList({"1,3 calories-missing"}));

    const MenuStrip& burger = board.strip(0, 0);
    EXPECT_EQ(burger.SubItems.Text, "Beef, cheese");
    EXPECT_EQ(burger.Prices.Text, "350 Cal<4.99");
    // The spacing factor grows so that the moved calories stand apart from the price.
    EXPECT_GT(burger.CaloriesSpacingFactor, before.strip(0, 0).CaloriesSpacingFactor);
    EXPECT_EQ(board.strip(0, 1).CaloriesTextColor, board.strip(0, 1).MainItem.TextColor);

    // The two statements went into the free strips from the last row upwards.
    EXPECT_TRUE(HoldsStatement(board.strip(0, 5).MainItem.Text, RulesOf(Jurisdiction::UnitedStates).statement));
    EXPECT_TRUE(HoldsStatement(board.strip(0, 4).MainItem.Text, kAvailabilityStatement));

    // A row must differ from the copy exactly when the callback reported it. An unreported row
    // that changed fails as much as a reported one that did not.
    for (int r = 0; r < board.usedRows(); ++r) {
        const bool wasTouched = std::find(touched.begin(), touched.end(), StripRef{0, r}) != touched.end();
        EXPECT_EQ(board.strip(0, r) == before.strip(0, r), !wasTouched) << "row " << r;
    }
    // Four fixes on four different strips: rows 0 and 1 and the two statement rows 4 and 5.
    EXPECT_EQ(touched.size(), 4u);
}

TEST_F(Fixes, AWrittenStatementTakesTheFirstDeclarationsFontColourAndSmallestSize)
{
    MenuBoard board = newBoard();
    MenuStrip& burger = Item(board, 0, "Burger", "", "350 Cal<4.99");
    burger.Prices.Font = "Liberation Serif";
    burger.Prices.Bold = true;
    burger.CaloriesTextColor = Rgb(240, 230, 200);
    burger.MainItem.TextColor = Rgb(240, 230, 200);
    // 0.25 is smaller than any other declaration on the board, so the written statement must take
    // this size, while its font, bold and colour come from the burger, the first item.
    Item(board, 1, "Cake", "", "410 Cal<3.99").Prices.ScaleFactor = 0.25;
    const BoardCheck check = Check(board, Jurisdiction::England);
    // Under England's rules "Cal" is the wrong unit for both items, and no statement exists yet.
    ASSERT_EQ(PlacesAndRules(check), QStringList({"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}));

    fix(board, Jurisdiction::England);
    const TextBlock& written = board.strip(0, 5).MainItem;
    EXPECT_TRUE(HoldsStatement(written.Text, RulesOf(Jurisdiction::England).statement));
    EXPECT_EQ(written.Font, "Liberation Serif");
    EXPECT_TRUE(written.Bold);
    EXPECT_EQ(written.TextColor, Rgb(240, 230, 200));
    // The size may sit a hair above 0.25 but must not take another declaration's size: 0.25 <=
    // scale < 0.2501.
    EXPECT_GE(written.ScaleFactor, 0.25);
    EXPECT_LT(written.ScaleFactor, 0.2501);
    // The unit fixes and the written statement together leave no finding at all, fixable or not.
    EXPECT_TRUE(Check(board, Jurisdiction::England).findings.empty());
}

TEST_F(Fixes, AStatementThatFindsNoRoomIsNotFixable)
{
    // Every strip in use: no free strip at all.
    MenuBoard full = newBoard(1, 4, {1000, 400});
    // Four items fill every row of this 1 x 4 board.
    for (int r = 0; r < 4; ++r)
        Item(full, r, QStringLiteral("Item %1").arg(r), "", "350 kcal<4.99");
    const BoardCheck check = Check(full, Jurisdiction::England);
    ASSERT_EQ(check.findings.size(), 1u);
    EXPECT_EQ(check.findings.front().rule, "statement-missing");
    // The statement is still reported; only its fixability depends on finding room.
    EXPECT_FALSE(check.findings.front().fixable());

    // A free strip whose neighbour's text reaches into it: the statement
    // would run into that text wherever it went, so it is not written.
    MenuBoard crowded = newBoard(1, 4, {1000, 400});
    // Rows 0 to 2 are used, so row 3 is the only free strip.
    for (int r = 0; r < 3; ++r)
        Item(crowded, r, QStringLiteral("Item %1").arg(r), "", "350 kcal<4.99");
    MenuStrip& tall = crowded.strip(0, 2);
    tall.SubItems.Text = "A long description that runs along the whole width of the\r\n"
                         "strip below it, leaving no room for anything else there";
    tall.SubItems.ScaleFactor = 0.35;
    // With this scale and reference, the two-line description of row 2 reaches into row 3.
    tall.SubItems.Yref = 1.2;
    const BoardCheck crowdedCheck = Check(crowded, Jurisdiction::England);
    ASSERT_EQ(PlacesAndRules(crowdedCheck), QStringList({"0,0 statement-missing"}));
    // The only finding is the statement, and it cannot be fixed.
    EXPECT_FALSE(crowdedCheck.findings.front().fixable());
}

TEST_F(Fixes, StatementRaisedToTheSmallestDeclaration)
{
    MenuBoard board = newBoard();
    Item(board, 0, "Burger", "", "350 Cal<4.99");
    Statement(board, 3, kUsStatements);
    // 0.2 is below every declaration on this board, so the statement at place 1,4 is too small.
    board.strip(0, 3).MainItem.ScaleFactor = 0.2;
    ASSERT_EQ(PlacesAndRules(Check(board, Jurisdiction::UnitedStates)), QStringList({"1,4 statement-size"}));
    fix(board, Jurisdiction::UnitedStates);
    // It is raised to 0.3, the smallest declaration here, within 1e-3.
    EXPECT_NEAR(board.strip(0, 3).MainItem.ScaleFactor, 0.3, 1e-3);
    EXPECT_TRUE(Check(board, Jurisdiction::UnitedStates).findings.empty());
}

TEST_F(Fixes, ColourOnTheWhitePrintIsNotFixableAndSizeNeedsOnePriceCell)
{
    MenuBoard board = newBoard();
    // On white print a colour finding is still reported but cannot be fixed.
    board.WhitePrintBackground = true;
    Item(board, 0, "Burger", "", "350 Cal<4.99"); // drawn dark grey on white, the name black
    // Fixing calories-size needs a single price cell. With two cells, calories-size stays
    // unfixable and calories-per-size is reported as well.
    Item(board, 1, "Fries", "Crisp, 320 Cal", "2.49^3.49");
    Statement(board, 3, kUsStatements);
    const BoardCheck check = Check(board, Jurisdiction::UnitedStates);
    ASSERT_EQ(PlacesAndRules(check),
              QStringList({"1,1 calories-colour", "1,2 calories-per-size", "1,2 calories-size"}));
    for (const Finding& f : check.findings)
        EXPECT_FALSE(f.fixable()) << f.rule.toStdString();
}

TEST_F(Fixes, FixesThatWouldWriteTheSameCharactersAreTakenOneAtATime)
{
    MenuBoard board = newBoard();
    Item(board, 0, "Burger", "", "350<4.99");
    // Builds a finding whose only content is a text edit on the Prices of strip (0, 0): replace
    // `length` characters from `start` with `text`.
    auto writing = [](const char* name, qsizetype start, qsizetype length, const char* text) {
        StripEdit e;
        e.strip = {0, 0};
        e.texts.push_back(TextEdit{TextBlockKind::Prices, start, length, text});
        Finding f;
        f.fix = Fix{name, {e}};
        return f;
    };
    // a replaces "350" (positions 0 to 3) with "360". b replaces the "5" at position 1, inside a's
    // range, so it is dropped. c inserts " Cal" at 3 with length zero; it touches a's end without
    // overlapping it, so it is kept.
    const Finding a = writing("a", 0, 3, "360");
    const Finding b = writing("b", 1, 1, "9");
    const Finding c = writing("c", 3, 0, " Cal");
    const std::vector<Finding> findings{a, b, c};
    // ApplyFixes returns pointers into `findings` in the order taken, so the vector must outlive
    // the result.
    const std::vector<const Finding*> applied = ApplyFixes(board, findings);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0]->fix->description, "a");
    EXPECT_EQ(applied[1]->fix->description, "c");
    // "350<4.99" becomes "360<4.99", then "360 Cal<4.99".
    EXPECT_EQ(board.strip(0, 0).Prices.Text, "360 Cal<4.99");
}

TEST_F(Fixes, FixesThatWouldSetOneValueTwiceAreTakenOneAtATime)
{
    MenuBoard board = newBoard();
    Item(board, 0, "Burger", "", "350<4.99");
    // The same shape for the settings that are not text: scale and text colour per block, calories
    // colour and calories spacing.
    auto setting = [](const char* name, void (*set)(StripEdit&)) {
        StripEdit e;
        e.strip = {0, 0};
        set(e);
        Finding f;
        f.fix = Fix{name, {e}};
        return f;
    };
    const std::vector<Finding> findings{
        setting("prices scale", [](StripEdit& e) { e.scale = {{TextBlockKind::Prices, 1.5}}; }),
        setting("other prices scale", [](StripEdit& e) { e.scale = {{TextBlockKind::Prices, 1.25}}; }),
        setting("same prices scale", [](StripEdit& e) { e.scale = {{TextBlockKind::Prices, 1.5}}; }),
        setting("name scale", [](StripEdit& e) { e.scale = {{TextBlockKind::MainItem, 1.25}}; }),
        setting("prices colour", [](StripEdit& e) { e.textColor = {{TextBlockKind::Prices, Rgb(0, 0, 255)}}; }),
        setting("calories colour", [](StripEdit& e) { e.caloriesColor = Rgb(0, 255, 0); }),
        setting("other calories colour", [](StripEdit& e) { e.caloriesColor = Rgb(255, 0, 0); }),
        setting("calories spacing", [](StripEdit& e) { e.caloriesSpacing = 2.0; }),
        setting("other calories spacing", [](StripEdit& e) { e.caloriesSpacing = 3.0; }),
    };
    QStringList applied;
    for (const Finding* f : ApplyFixes(board, findings))
        applied << f->fix->description;
    // The first setting wins for each value. The Prices scale of 1.25 after 1.5 is dropped, while
    // another 1.5 agrees and is taken. The name scale and the Prices colour set other values. The
    // second calories colour and the second spacing conflict and are dropped.
    EXPECT_EQ(applied, QStringList({"prices scale", "same prices scale", "name scale", "prices colour",
                                    "calories colour", "calories spacing"}));
    const MenuStrip& s = board.strip(0, 0);
    EXPECT_EQ(s.Prices.ScaleFactor, 1.5);
    EXPECT_EQ(s.MainItem.ScaleFactor, 1.25);
    EXPECT_EQ(s.Prices.TextColor, Rgb(0, 0, 255));
    EXPECT_EQ(s.CaloriesTextColor, Rgb(0, 255, 0));
    EXPECT_EQ(s.CaloriesSpacingFactor, 2.0);
}
