// Price cells as the painter lays them out, mapped back to offsets in the text.
#include "editor/price_cell_pick.h"
#include "render/markup.h"

#include <gtest/gtest.h>

using namespace sw;

namespace {

struct SpanCase {
    const char* prices;
    int line;
    int column; // from the right
    int start;  // -1: no such cell
    int length;
};

class PriceCellSpanTable : public ::testing::TestWithParam<SpanCase> { };

} // namespace

TEST_P(PriceCellSpanTable, MapsTheDrawnCellToItsOffsets)
{
    const SpanCase& c = GetParam();
    const QString prices = QString::fromUtf8(c.prices);
    const auto span = PriceCellSpan(prices, c.line, c.column);
    if (c.start < 0) {
        EXPECT_FALSE(span.has_value());
        return;
    }
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(span->Start, c.start);
    EXPECT_EQ(span->Length, c.length);
    // The span holds exactly the text the painter draws in that cell.
    const QStringList lines = SplitLines(prices);
    EXPECT_EQ(prices.mid(span->Start, span->Length), SplitCellsFromRight(lines[c.line])[c.column]);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PriceCellSpanTable,
    ::testing::Values(SpanCase{"4.99", 0, 0, 0, 4}, SpanCase{"4.99", 0, 1, -1, 0},
                      SpanCase{"1.99^2.99", 0, 1, 0, 4}, SpanCase{"1.99^2.99", 0, 0, 5, 4},
                      // A run of "^" is one gap: two cells, not three.
                      SpanCase{"9.99^^4.99", 0, 0, 6, 4}, SpanCase{"9.99^^4.99", 0, 1, 0, 4},
                      SpanCase{"9.99^^4.99", 0, 2, -1, 0},
                      // The shorter second line is right-aligned under the first.
                      SpanCase{"1.99^2.99^3.99\r\n4.99", 0, 2, 0, 4}, SpanCase{"1.99^2.99^3.99\r\n4.99", 1, 0, 16, 4},
                      SpanCase{"1.99^2.99^3.99\r\n4.99", 1, 1, -1, 0},
                      SpanCase{"$5<550 Cal^$7<700\r\n6^8", 1, 1, 19, 1}, SpanCase{"$5<550 Cal^$7<700\r\n6^8", 0, 1, 0, 10},
                      SpanCase{"^4.99", 0, 0, 1, 4}, SpanCase{"^4.99", 0, 1, -1, 0},
                      SpanCase{"1\r\n2\r\n3", 2, 0, -1, 0}, SpanCase{"", 0, 0, -1, 0}));

TEST(PriceCellSelection, NeverSelectsTheCalorieMarker)
{
    const QString prices = QStringLiteral("$5.99<550 Cal^>Large");
    struct Case {
        TextSpan cell;
        bool right;
        TextSpan expected;
    };
    for (const Case& c : {Case{{0, 13}, false, {0, 5}}, Case{{0, 13}, true, {6, 7}}, Case{{14, 6}, false, {15, 5}},
                          Case{{14, 6}, true, {15, 5}}})
        EXPECT_EQ(PriceCellSelection(prices, c.cell, c.right), c.expected) << c.cell.Start << c.right;
    // A cell without marker is selected whole; spans past the text are clamped.
    EXPECT_EQ(PriceCellSelection(QStringLiteral("4.99"), {0, 4}, false), (TextSpan{0, 4}));
    EXPECT_EQ(PriceCellSelection(QStringLiteral("4.99"), {2, 9}, false), (TextSpan{2, 2}));
    EXPECT_EQ(PriceCellSelection(QStringLiteral("4.99"), {7, 3}, true), (TextSpan{4, 0}));
}
