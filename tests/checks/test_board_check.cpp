// Boards of our own, each with the findings expected under each choice of
// rules, compliant boards included: what the check finds is exactly what the
// rules ask, and nothing on a board that follows them.
#include "check_boards.h"

#include <gtest/gtest.h>
#include <map>

using namespace sw;
using namespace sw::test;

namespace {

// The two lines are joined by \r\n, as a strip's text holds a line break.
const QString kUsStatement =
    QStringLiteral("2,000 calories a day is used for general nutrition advice,\r\nbut calorie needs vary.");
// The US rules ask for this line as well: CompliantEngland, which lacks it, gets 0,0
// availability-statement-missing under kUs besides statement-missing.
const QString kAvailability = QStringLiteral("Additional nutrition information available upon request.");
// This is CompliantOntario's only statement, and under kUs and kEngland that board still gets
// statement-missing, so each set of rules looks for its own wording.
const QString kOntarioStatement =
    QStringLiteral("Adults and youth (ages 13 and older) need an average\r\nof 2,000 calories a day, and children "
                   "(ages 4 to 12)\r\nneed an average of 1,500 calories a day.\r\nHowever, individual needs vary.");

// `folder` is the test's own, for the pictures a board names.
using Build = void (*)(const QString& folder, MenuBoard& b);
using Expected = std::map<Jurisdiction, QStringList>;

struct BoardCase {
    // It is printed for the parameter and also becomes the test's name in
    // INSTANTIATE_TEST_SUITE_P, so it must stay unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Build is a plain function pointer, so each case's lambda must capture nothing to convert to
    // it.
    Build build;
    // Rules left out of the map are not checked for that board, and a list may be written in any
    // order because the test sorts it before comparing.
    Expected expected; // every choice listed is checked
};

// These are short names for the map keys. Under kNone the calorie boards give nothing, while
// HiddenCaloriesAndLayoutProblems gives its off-board, overlap and missing-picture findings but no
// calories-obscured one.
const Jurisdiction kUs = Jurisdiction::UnitedStates;
const Jurisdiction kEngland = Jurisdiction::England;
const Jurisdiction kOntario = Jurisdiction::Ontario;
const Jurisdiction kNsw = Jurisdiction::NewSouthWales;
const Jurisdiction kNone = Jurisdiction::None;

// Items are placed by 0-based row, but findings name places as column,row counted from 1, with 0,0
// for the board as a whole: Item(b, 0, ...) is reported at 1,1 and Item(b, 1, ...) at 1,2.
const BoardCase kCases[] = {
    {"CompliantUnitedStates",
     [](const QString&, MenuBoard& b) {
         // Cal here and on the next row passes under kUs but draws calories-unit under kEngland,
         // kOntario and kNsw.
         Item(b, 0, "Burger", "Beef, cheese", "350 Cal<4.99");
         // One range over two price cells draws no calories-per-size under kUs, unlike the single
         // number for two cells in MissingCaloriesAndOnePerSize.
         Item(b, 1, "Fries", "", "250-400 Cal<2.49^3.49");
         Statement(b, 3, kUsStatement);
         Statement(b, 4, kAvailability);
     },
     {{kNone, {}},
      {kUs, {}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}},
      {kOntario, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}},
      {kNsw, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}}}},
    {"CompliantEngland",
     [](const QString&, MenuBoard& b) {
         // kcal passes under kEngland but draws calories-unit under each of the other rules
         // checked for this board.
         Item(b, 0, "Burger", "", "520 kcal<4.99");
         Statement(b, 2, "Adults need around 2000 kcal a day");
     },
     {{kNone, {}},
      {kEngland, {}},
      {kUs, {"0,0 availability-statement-missing", "0,0 statement-missing", "1,1 calories-unit"}},
      {kOntario, {"0,0 statement-missing", "1,1 calories-unit"}},
      {kNsw, {"0,0 statement-missing", "1,1 calories-unit"}}}},
    {"CompliantOntario",
     [](const QString&, MenuBoard& b) {
         // Cals draws 1,1 calories-unit under kUs, while Calories on the next row passes under
         // both kUs and kOntario.
         Item(b, 0, "Burger", "", "520 Cals<4.99");
         Item(b, 1, "Shake", "", "300/450 Calories<3.49^4.49");
         Statement(b, 3, kOntarioStatement);
     },
     {{kNone, {}},
      {kOntario, {}},
      {kUs, {"0,0 availability-statement-missing", "0,0 statement-missing", "1,1 calories-unit"}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}}}},
    {"CompliantNewSouthWales",
     [](const QString&, MenuBoard& b) {
         // Of the rules checked for this board, kJ passes only under kNsw.
         Item(b, 0, "Burger", "", "2,180 kJ<4.99");
         Statement(b, 2, "The average adult daily energy intake is 8,700 kJ");
     },
     {{kNone, {}},
      {kNsw, {}},
      {kUs, {"0,0 availability-statement-missing", "0,0 statement-missing", "1,1 calories-unit"}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-unit"}}}},
    {"MissingCaloriesAndOnePerSize",
     [](const QString&, MenuBoard& b) {
         // A plain price with no calorie part draws calories-missing under every rules but kNone,
         // while Free on row 2 draws nothing.
         Item(b, 0, "Soup", "", "4.99");
         // One number for two cells draws calories-per-size only under kUs and kOntario.
         Item(b, 1, "Fries", "", "250 Cal<2.49^3.49");
         Item(b, 2, "Water", "", "Free");
         Statement(b, 4, kUsStatement);
         Statement(b, 5, kAvailability);
     },
     {{kNone, {}},
      {kUs, {"1,1 calories-missing", "1,2 calories-per-size"}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-missing", "1,2 calories-unit"}},
      {kOntario, {"0,0 statement-missing", "1,1 calories-missing", "1,2 calories-per-size", "1,2 calories-unit"}},
      {kNsw, {"0,0 statement-missing", "1,1 calories-missing", "1,2 calories-unit"}}}},
    {"UnitsWrittenEveryWay",
     [](const QString&, MenuBoard& b) {
         // Under kUs, row 0 is flagged for its missing unit, row 2 for unit and size, and row 3
         // because Calorie is not accepted. CAL 420 passes under kUs but not under kEngland or
         // kOntario.
         Item(b, 0, "Soup", "", "350<4.99");      // a calorie part without a unit
         Item(b, 1, "Pie", "", "CAL 420<3.99");   // unit first, any case
         Item(b, 2, "Tea", "80 kcal", "1.99");    // in a description
         Item(b, 3, "Cake", "", "1,200 Calorie<5.99");
         Statement(b, 4, kUsStatement);
         Statement(b, 5, kAvailability);
     },
     {{kNone, {}},
      {kUs, {"1,1 calories-unit", "1,3 calories-size", "1,3 calories-unit", "1,4 calories-unit"}},
      {kEngland,
       {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit", "1,4 calories-unit"}},
      {kOntario,
       {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit", "1,3 calories-size", "1,3 calories-unit",
        "1,4 calories-unit"}}}},
    {"RoundingUnitedStates",
     [](const QString&, MenuBoard& b) {
         // Under kUs, 347, 3 and the range 1,234-1,500 are reported as calories-rounding, while 45
         // and 0 pass. The range gives one finding for its strip.
         Item(b, 0, "A", "", "347 Cal<4.99");
         Item(b, 1, "B", "", "45 Cal<1.99");
         Item(b, 2, "C", "", "3 Cal<0.99");
         Item(b, 3, "D", "", "0 Cal<0.49");
         Item(b, 4, "E", "", "1,234-1,500 Cal<9.99");
         // Both statements in one strip, joined by a line break, leave no statement finding under
         // kUs.
         Statement(b, 5, kUsStatement + QStringLiteral("\r\n") + kAvailability);
     },
     {{kNone, {}}, {kUs, {"1,1 calories-rounding", "1,3 calories-rounding", "1,5 calories-rounding"}}}},
    {"SizeAgainstNameAndPrice",
     [](const QString&, MenuBoard& b) {
         // At 0.25 the description is smaller than both the name (0.4) and the price (0.3), so kUs
         // and kNsw report 1,1 calories-size, while kEngland gives no size finding.
         Item(b, 0, "Burger", "Beef, 350 Cal", "4.99"); // description below name and price
         MenuStrip& cake = Item(b, 1, "Cake 410 Cal", "", "3.99");
         cake.MainItem.ScaleFactor = 0.25; // in the name, compared with the price only
         // Calories in the price block at 0.3, beside a name of 0.2, give no size finding.
         MenuStrip& tart = Item(b, 2, "Tart", "", "280 Cal<2.99");
         tart.MainItem.ScaleFactor = 0.2; // a name smaller than the price sets the bar
         Statement(b, 4, kUsStatement);
         Statement(b, 5, kAvailability);
     },
     {{kNone, {}},
      {kUs, {"1,1 calories-size", "1,2 calories-size"}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit", "1,3 calories-unit"}},
      {kNsw,
       {"0,0 statement-missing", "1,1 calories-size", "1,1 calories-unit", "1,2 calories-size", "1,2 calories-unit",
        "1,3 calories-unit"}}}},
    {"ColourAgainstTheName",
     [](const QString&, MenuBoard& b) {
         // Item makes both calories and name white. Grey calories here draw calories-colour under
         // kUs and kOntario, but not under kEngland.
         Item(b, 0, "Burger", "", "350 Cal<4.99").CaloriesTextColor = Rgb(90, 90, 90);
         Item(b, 1, "Fries", "", "320 Cal<2.49").CaloriesTextColor = Rgb(250, 250, 250); // 4 % less: fine
         Statement(b, 4, kUsStatement);
         Statement(b, 5, kAvailability);
     },
     {{kNone, {}},
      {kUs, {"1,1 calories-colour"}},
      {kOntario, {"0,0 statement-missing", "1,1 calories-colour", "1,1 calories-unit", "1,2 calories-unit"}},
      {kEngland, {"0,0 statement-missing", "1,1 calories-unit", "1,2 calories-unit"}}}},
    {"HiddenCaloriesAndLayoutProblems",
     [](const QString& folder, MenuBoard& b) {
         Item(b, 0, "Burger", "", "350 Cal<4.99");
         // A logo lies over everything: here over the calories of the strip above.
         MenuStrip& logo = b.strip(0, 1);
         ResetStrip(logo);
         logo.SubImageFileName = WriteImage(folder + "/logo.png", {40, 30}, QColor(200, 120, 40));
         logo.SubImageCropPercentageX = logo.SubImageCropPercentageY = 100;
         // 0.75 plus 0.25 reaches the strip's right edge, so the picture spans the right-aligned
         // price of row 0, which is set at 0.95.
         logo.XOffsetFactor = 0.75;
         logo.XSizeFactor = 0.25;
         logo.YOffsetFactor = -1.0;
         logo.YSizeFactor = 0.6;
         // A long name starting at 0.8 of the width runs past the board's edge and gives
         // text-off-board at 1,3.
         Item(b, 2, "Wide name that runs off", "", "").MainItem.Xref = 0.8;
         // Text set at 0.9 of its strip reaches into row 4's name, so both strips get
         // text-overlap.
         Item(b, 3, "Low", "", "").MainItem.Yref = 0.9;
         Item(b, 4, "Next", "", "");
         MenuStrip& gone = Item(b, 5, "Gone", "", "");
         // Unlike logo.png, this file is never written, so the strip gives picture-missing at 1,6.
         gone.SubImageFileName = folder + "/gone.jpg";
         gone.XOffsetFactor = 0.6;
         gone.XSizeFactor = 0.3;
     },
     {{kNone, {"1,3 text-off-board", "1,4 text-overlap", "1,5 text-overlap", "1,6 picture-missing"}},
      {kEngland,
       {"0,0 statement-missing", "1,1 calories-obscured", "1,1 calories-unit", "1,3 text-off-board",
        "1,4 text-overlap", "1,5 text-overlap", "1,6 picture-missing"}}}},
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class BoardCheckTable : public CheckTest, public ::testing::WithParamInterface<BoardCase> { };


} // namespace

TEST_P(BoardCheckTable, FindsExactlyWhatTheRulesAsk)
{
    MenuBoard board = newBoard();
    // Each case gets a fresh board from newBoard, and the same board is then checked under every
    // rules in its map.
    GetParam().build(tempPath(), board);
    for (const auto& [rules, expected] : GetParam().expected) {
        // This names the rules in any failure, since one test covers several of them.
        SCOPED_TRACE(RulesOf(rules).key);
        // PlacesAndRules returns a sorted list, so the expected list is sorted too before
        // comparing.
        QStringList sorted = expected;
        sorted.sort();
        // Check measures the board against its background picture before applying the rules, and
        // any extra or missing finding fails the comparison.
        EXPECT_EQ(PlacesAndRules(Check(board, rules)), sorted);
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, BoardCheckTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
