// What counts as a calorie declaration in a strip's texts, and what is a
// statement instead.
#include "checks/declarations.h"

#include <gtest/gtest.h>

using namespace sw;

namespace {

// One text is put into one block of a default strip, together with the declarations
// FindDeclarations should return for it.
struct DeclarationCase {
    const char* name;
    // The cases with calorie parts (<, > and ^) all put their text in Prices, where 350<4.99
    // counts without a unit, while Pack of 12 in SubItems counts nothing.
    TextBlockKind block;
    // The text is read with QString::fromUtf8, which the en dash in SlashAndEnDash needs.
    const char* text;
    // Each declaration as "text|values|unit" ("350 Cal|350|Cal"); empty for none.
    std::vector<std::string> expected;
};

void PrintTo(const DeclarationCase& c, std::ostream* os) { *os << c.name; }

// Values drop thousands commas (1,200 gives 1200) and a range gives one value per number. The
// statements give no declaration although they hold a number and a unit.
const DeclarationCase kCases[] = {
    {"NumberThenUnit", TextBlockKind::SubItems, "Beef, 350 Cal", {"350 Cal|350|Cal"}},
    {"UnitThenNumber", TextBlockKind::SubItems, "Beef (Calories: 350)", {"Calories: 350|350|Calories"}},
    {"AnyCase", TextBlockKind::MainItem, "Burger 350 CAL", {"350 CAL|350|CAL"}},
    {"ThousandsAndRange", TextBlockKind::SubItems, "1,200-1,500 kcal", {"1,200-1,500 kcal|1200,1500|kcal"}},
    {"SlashAndEnDash", TextBlockKind::SubItems, "250/400 Cals or 80\u2013120 kJ",
     {"250/400 Cals|250,400|Cals", "80\u2013120 kJ|80,120|kJ"}},
    {"OnSecondLine", TextBlockKind::SubItems, "Beef\r\n350kcal", {"350kcal|350|kcal"}},
    {"APriceIsNotCalories", TextBlockKind::SubItems, "add $2.99 Cal", {}},
    {"AWordThatStartsLikeAUnit", TextBlockKind::SubItems, "California roll 12 Calzones", {}},
    {"NoUnitOutsideACaloriePart", TextBlockKind::SubItems, "Pack of 12", {}},
    {"CaloriePartWithoutUnit", TextBlockKind::Prices, "350<4.99", {"350|350|"}},
    {"CaloriePartAfterThePrice", TextBlockKind::Prices, "4.99>Cal 350", {"Cal 350|350|Cal"}},
    {"CaloriePartPerCell", TextBlockKind::Prices, "250 Cal<2.49^400 Cal<3.49",
     {"250 Cal|250|Cal", "400 Cal|400|Cal"}},
    {"PriceCellWithUnitInNormalPart", TextBlockKind::Prices, "4.99 (350 Cal)", {"350 Cal|350|Cal"}},
    {"CaloriePartWithoutNumber", TextBlockKind::Prices, "Cal<4.99", {}},
    {"StatementIsNotADeclaration", TextBlockKind::MainItem,
     "2,000 CALORIES a day is used for general nutrition advice -\r\nbut calorie needs vary", {}},
    {"EnglandStatement", TextBlockKind::SubItems, "Adults need around 2,000 kcal a day.", {}},
};

class Declarations : public ::testing::TestWithParam<DeclarationCase> { };

} // namespace

TEST_P(Declarations, AreFoundAsWritten)
{
    MenuStrip strip;
    // Only the chosen block gets text, and the other blocks stay as a default MenuStrip has them.
    strip.block(GetParam().block).Text = QString::fromUtf8(GetParam().text);
    std::vector<std::string> found;
    for (const Declaration& d : FindDeclarations(strip, {0, 0})) {
        // The range is an offset and a length into the text of the block named by d.block, and it
        // must pick out exactly d.text.
        EXPECT_EQ(strip.block(d.block).Text.mid(d.range.start, d.range.length), d.text);
        QStringList values;
        for (const CalorieNumber& n : d.numbers)
            values << QString::number(n.value);
        // A declaration without a unit gives an empty last field, as in 350|350|.
        found.push_back(QStringLiteral("%1|%2|%3").arg(d.text, values.join(','), d.unitWord).toStdString());
    }
    // The vectors are compared in order, so declarations must come back in the order they appear
    // in the text.
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Checks, Declarations, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Statements, AreComparedWithoutCasePunctuationBlanksOrThousandsCommas)
{
    const char* us = RulesOf(Jurisdiction::UnitedStates).statement;
    // A prefix, a line break, upper case and a closing ! still match the US statement.
    EXPECT_TRUE(HoldsStatement("Note: 2000 CALORIES a day is used for\r\ngeneral nutrition advice but calorie needs vary!",
                               us));
    // Half of the statement does not match.
    EXPECT_FALSE(HoldsStatement("2,000 calories a day is used for general nutrition advice", us));
    // Lower-case kj and 8700 written without its comma still match.
    EXPECT_TRUE(HoldsStatement("the average adult daily energy intake is 8700 kj",
                               RulesOf(Jurisdiction::NewSouthWales).statement));
}
