// The prices rules as a table of (previous, edited, caret) -> (text, caret,
// why it differs from the edit).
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
    PricesRefusal refusal = PricesRefusal::None;
};

using R = PricesRefusal;

class PricesRules : public ::testing::TestWithParam<RuleCase> { };

} // namespace

TEST_P(PricesRules, RefuseABrokenRuleWholeAndSayWhy)
{
    const RuleCase& c = GetParam();
    const PricesText r = ApplyPricesRules(QString::fromUtf8(c.previous), QString::fromUtf8(c.edited), c.caret);
    EXPECT_EQ(r.Text, QString::fromUtf8(c.text));
    EXPECT_EQ(r.Caret, c.expectedCaret);
    EXPECT_EQ(r.Refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PricesRules,
    ::testing::Values(
        RuleCase{"PlainTypingPasses", "4.9", "4.99", 4, "4.99", 4},
        RuleCase{"BackslashRefused", "4.99", "4.\\99", 3, "4.99", 2, R::Backslash},
        // A paste with a backslash is refused whole, never kept without it.
        RuleCase{"PastedBackslashRefusedWhole", "", "3.00\\4.00", 9, "", 0, R::Backslash},
        RuleCase{"TypedMarkerRefused", "4.99", "4.~99", 3, "4.99", 2, R::SelectionMarker},
        RuleCase{"SecondLineAllowed", "4.99", "4.99\r\n", 6, "4.99\r\n", 6},
        // Return in the middle of the second line: refused, nothing lost.
        RuleCase{"ThirdLineRefusedMidLine", "1.99\r\n2.99", "1.99\r\n2.\r\n99", 10, "1.99\r\n2.99", 8, R::ThirdLine},
        RuleCase{"ThirdLineRefusedAtEnd", "1.99\r\n2.99", "1.99\r\n2.99\r\n", 12, "1.99\r\n2.99", 10, R::ThirdLine},
        // Three lines and a backslash pasted at once: the first rule it breaks is named.
        RuleCase{"PastedThreeLinesRefusedWhole", "", "1.00\r\n2.00\r\n3.00\\4.00", 21, "", 0, R::Backslash},
        RuleCase{"PastedThreeLinesWithoutBackslash", "", "1.00\r\n2.00\r\n3.00", 16, "", 0, R::ThirdLine},
        // A document that came with three lines can still be edited.
        RuleCase{"OldThreeLineTextEditable", "1\r\n2\r\n3", "1\r\n2\r\n34", 8, "1\r\n2\r\n34", 8},
        // One marker per cell: a second one in a cell is refused.
        RuleCase{"SecondMarkerInCellRefused", "$5<550 Cal", "$5<550< Cal", 7, "$5<550 Cal", 6, R::CalorieMark},
        RuleCase{"MarkerBeforeTheCellsMarkerRefused", "$5>Large", "$5<>Large", 3, "$5>Large", 2, R::CalorieMark},
        RuleCase{"OtherCellsUntouched", "$5.99 <550 Cal>^4.99", "$5.99 <550 Cal>^4.99<", 21,
                 "$5.99 <550 Cal>^4.99<", 21},
        RuleCase{"MarkerCellOnSecondLine", "1\r\n2<3", "1\r\n2<3<", 7, "1\r\n2<3", 6, R::CalorieMark},
        RuleCase{"ReplacingTheMarkerIsNoSecondOne", "$5<550", "$5>550", 3, "$5>550", 3},
        // What an older layout brought along is cleaned where the user types.
        RuleCase{"OldSecondMarkerGoesWhereTyping", "7<7^$5<5<5", "7<7^$5<5<59", 11, "7<7^$5<559", 10, R::CalorieMark},
        RuleCase{"OldBackslashGoesWhenTyping", "4\\99", "4\\991", 5, "4991", 4, R::Backslash}),
    [](const auto& p) { return std::string(p.param.name); });
