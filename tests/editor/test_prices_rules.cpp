// The prices rules as a table of (previous, edited, caret) -> (text, caret).
#include "editor/prices_rules.h"

#include <gtest/gtest.h>

using namespace sw;

namespace {

struct RuleCase {
    const char* name;
    const char* previous;
    const char* edited;
    int caret;
    const char* text;
    int expectedCaret;
};

class PricesRules : public ::testing::TestWithParam<RuleCase> { };

} // namespace

TEST_P(PricesRules, CleanTheEditKeepingWhatTheUserTyped)
{
    const RuleCase& c = GetParam();
    const PricesText r = ApplyPricesRules(QString::fromUtf8(c.previous), QString::fromUtf8(c.edited), c.caret);
    EXPECT_EQ(r.Text, QString::fromUtf8(c.text));
    EXPECT_EQ(r.Caret, c.expectedCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PricesRules,
    ::testing::Values(
        RuleCase{"PlainTypingPasses", "4.9", "4.99", 4, "4.99", 4},
        RuleCase{"BackslashGoes", "4.99", "4.\\99", 3, "4.99", 2},
        RuleCase{"PastedBackslashesAllGo", "", "\\1\\2\\", 5, "12", 2},
        RuleCase{"TypedMarkerGoes", "4.99", "4.~99", 3, "4.99", 2},
        RuleCase{"SecondLineAllowed", "4.99", "4.99\r\n", 6, "4.99\r\n", 6},
        // Return in the middle of the second line: refused, nothing lost.
        RuleCase{"ThirdLineRefusedMidLine", "1.99\r\n2.99", "1.99\r\n2.\r\n99", 10, "1.99\r\n2.99", 8},
        RuleCase{"ThirdLineRefusedAtEnd", "1.99\r\n2.99", "1.99\r\n2.99\r\n", 12, "1.99\r\n2.99", 10},
        // A document that came with three lines can still be edited.
        RuleCase{"OldThreeLineTextEditable", "1\r\n2\r\n3", "1\r\n2\r\n34", 8, "1\r\n2\r\n34", 8},
        // One marker per cell, in the cell being typed in only.
        RuleCase{"SecondMarkerInCellDropped", "$5<550 Cal", "$5<550< Cal", 7, "$5<550 Cal", 6},
        RuleCase{"EarlierMarkerWins", "$5>Large", "$5<>Large", 3, "$5<Large", 3},
        RuleCase{"OtherCellsUntouched", "$5.99 <550 Cal>^4.99", "$5.99 <550 Cal>^4.99<", 21,
                 "$5.99 <550 Cal>^4.99<", 21},
        RuleCase{"CaretStaysWhereTyping", "7<7^$5<5<5", "7<7^$5<5<59", 11, "7<7^$5<559", 10},
        RuleCase{"MarkerCellOnSecondLine", "1\r\n2<3", "1\r\n2<3<", 7, "1\r\n2<3", 6}),
    [](const auto& p) { return std::string(p.param.name); });
