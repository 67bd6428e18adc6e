// Edited rows come back into exactly the characters they stand for; bad files
// are refused with the line they fail on and change nothing.
#include "items/items.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace sw;

namespace {

const QByteArray kHeader = "Column,Row,Main item,Sub items,Price line,Price cell,Price,Calories\r\n";

// A board whose strip (1, 1) holds "Burger" with the given prices.
MenuBoard BurgerBoard(const QString& prices)
{
    // The rows name this strip as column 1, row 1, and the tests read it back through strip(0, 0),
    // so the file counts from 1 where strip() counts from 0.
    MenuBoard board;
    board.strip(0, 0).MainItem.Text = "Burger";
    board.strip(0, 0).Prices.Text = prices;
    return board;
}

// One edit of Burger's prices: `name` becomes the test's name, `prices` is the text before the
// import, `row` is the single CSV row after the header, and `expected` is the price text after
// applying.
struct EditCase {
    const char* name;
    const char* prices;
    const char* row; // after the header, for strip (1, 1) "Burger"
    const char* expected;
};

class PriceEdit : public ::testing::TestWithParam<EditCase> { };

// The import is planned against the original board and applied to a copy, so only Prices.Text may
// differ, and the main item must come through unchanged.
TEST_P(PriceEdit, RewritesOnlyTheEditedSide)
{
    const EditCase& c = GetParam();
    const MenuBoard board = BurgerBoard(QString::fromUtf8(c.prices));
    const ItemImport import = PlanItemImport(kHeader + QByteArray(c.row) + "\r\n", board);
    // gtest evaluates the streamed message only when the assertion fails, so front() is reached
    // only when there is a problem to describe.
    ASSERT_TRUE(import.problems.empty()) << DescribeProblem(import.problems.front()).toStdString();
    MenuBoard after = board;
    ApplyItemImport(import, after);
    EXPECT_EQ(after.strip(0, 0).Prices.Text, QString::fromUtf8(c.expected));
    EXPECT_EQ(after.strip(0, 0).MainItem.Text, "Burger");
}

// In CaloriesBefore, "380 Cal<4.99" with price 5.49 and 380 Cal keeps the calories before the
// price, giving "380 Cal<5.49". SpreadsheetDropsZeros sends 5 for 5.00 and expects the text
// untouched. NewNumberKeepsDecimals turns 5.5 into "5.50" to match the two decimals of 4.99. The
// last argument names each instance by its `name`.
INSTANTIATE_TEST_SUITE_P(
    Items, PriceEdit,
    ::testing::Values(
        EditCase{"PlainPrice", "4.99", "1,1,Burger,,1,1,5.49,", "5.49"},
        EditCase{"CaloriesAfter", "4.99>380 Cal", "1,1,Burger,,1,1,4.99,390 Cal", "4.99>390 Cal"},
        EditCase{"CaloriesBefore", "380 Cal<4.99", "1,1,Burger,,1,1,5.49,380 Cal", "380 Cal<5.49"},
        EditCase{"BothSidesKeepBlanks", "$5.99 > 550 Cal^$7.49", "1,1,Burger,,1,1,$6.29,560 Cal",
                 "$6.29 > 560 Cal^$7.49"},
        EditCase{"SecondLineLastCell", "S^M^L\r\n1.99^2.99^3.49", "1,1,Burger,,2,3,3.79,", "S^M^L\r\n1.99^2.99^3.79"},
        EditCase{"BlanksAroundAPlainPriceStay", "  4.99^Large", "1,1,Burger,,1,1,5.49,", "  5.49^Large"},
        EditCase{"BlankCellFilled", "1.99^2.99^ ", "1,1,Burger,,1,3,3.49,", "1.99^2.99^3.49"},
        EditCase{"PriceCleared", "1.99^2.99", "1,1,Burger,,1,2,,", "1.99^"},
        EditCase{"SpreadsheetDropsZeros", "5.00^4.50", "1,1,Burger,,1,1,5,", "5.00^4.50"},
        EditCase{"NewNumberKeepsDecimals", "4.99", "1,1,Burger,,1,1,5.5,", "5.50"},
        EditCase{"DecimalCommaBecomesPoint", "4.99", "1,1,Burger,,1,1,\"5,25\",", "5.25"},
        EditCase{"CaloriesAddedAfterPrice", "4.99", "1,1,Burger,,1,1,4.99,250 Cal", "4.99>250 Cal"},
        EditCase{"CaloriesAddedOnTheStripsSide", "100 Cal<1.99^2.99", "1,1,Burger,,1,2,2.99,250 Cal",
                 "100 Cal<1.99^250 Cal<2.99"},
        EditCase{"CaloriesCleared", "4.99>380 Cal", "1,1,Burger,,1,1,4.99,", "4.99>"},
        EditCase{"OldCellWithTwoMarkersGetsOne", "<250 Cal>4.99", "1,1,Burger,,1,1,250 Cal,5.49", "250 Cal>5.49"},
        EditCase{"NonLatinPrice", "4.99", "1,1,Burger,,1,1,\xe2\x82\xac 4\xe2\x80\xaf" "99,", "\xe2\x82\xac 4\xe2\x80\xaf" "99"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class ItemsImport : public SwTest { };

// Both Fries rows carry the same sub items, once with LF and once with CRLF breaks. They must
// agree with each other, since a main item given two ways is refused, and the listing names a
// single sub items change.
TEST_F(ItemsImport, TextsChangeWithLineBreaksAndTheListingNamesEachChange)
{
    MenuBoard board;
    board.strip(0, 0).MainItem.Text = "Burger";
    board.strip(0, 0).Prices.Text = "4.99";
    board.strip(0, 1).MainItem.Text = "Fries";
    board.strip(0, 1).SubItems.Text = "Salted\r\nCrisp";
    board.strip(0, 1).Prices.Text = "Small^Large\r\n1.99>380 Cal^2.99>520 Cal";
    const QByteArray csv = kHeader + "1,1,Cheeseburger,,1,1,5.49,\r\n"
                         + "1,2,Fries,\"Salted\nCrisp\nHot\",2,1,1.99,390 Cal\r\n"
                         + "1,2,Fries,\"Salted\r\nCrisp\r\nHot\",2,2,2.99,520 Cal\r\n";
    const ItemImport import = PlanItemImport(csv, board);
    ASSERT_TRUE(import.problems.empty());
    QStringList listing;
    for (const ItemChange& c : import.changes)
        listing << DescribeChange(c);
    // The listing follows the order of the rows, and a price change names its strip by the main
    // item text the board held before the import.
    EXPECT_EQ(listing, (QStringList{QString::fromUtf8("Main item at column 1, row 1: Burger \u2192 Cheeseburger"),
                                    QString::fromUtf8("Burger: 4.99 \u2192 5.49"),
                                    QString::fromUtf8("Fries, sub items: Salted / Crisp \u2192 Salted / Crisp / Hot"),
                                    QString::fromUtf8("Fries (line 2, cell 1): 380 Cal \u2192 390 Cal")}));
    MenuBoard after = board;
    ApplyItemImport(import, after);
    EXPECT_EQ(after.strip(0, 0).MainItem.Text, "Cheeseburger");
    EXPECT_EQ(after.strip(0, 0).Prices.Text, "5.49");
    EXPECT_EQ(after.strip(0, 1).SubItems.Text, "Salted\r\nCrisp\r\nHot");
    EXPECT_EQ(after.strip(0, 1).Prices.Text, "Small^Large\r\n1.99>390 Cal^2.99>520 Cal");
    // Nothing else of the board moved.
    after.strip(0, 0) = board.strip(0, 0);
    after.strip(0, 1) = board.strip(0, 1);
    for (int c = 0; c < MenuBoard::GridColumns; ++c)
        for (int r = 0; r < MenuBoard::GridRows; ++r)
            ASSERT_TRUE(after.strip(c, r) == board.strip(c, r));
}

// `file` is a QByteArray so a case can hold bytes that are not UTF-8. `line` is the file line of
// the first problem, with 0 for an empty file, and `says` must appear in its message.
struct ProblemCase {
    const char* name;
    QByteArray file;
    int line;
    const char* says;
};

class ItemsProblem : public ::testing::TestWithParam<ProblemCase> { };

TEST_P(ItemsProblem, IsReportedWithItsLineAndNothingIsApplied)
{
    const ProblemCase& c = GetParam();
    MenuBoard board;
    board.NumberOfColumns = 2;
    board.NumberOfRows = 16;
    board.strip(0, 0).MainItem.Text = "Burger";
    board.strip(0, 0).Prices.Text = "4.99>380 Cal";
    board.strip(0, 1).MainItem.Text = "Fries";
    board.strip(0, 1).Prices.Text = "1.99^2.99";
    // Every file also carries a good change, which must not be applied either.
    const ItemImport import = PlanItemImport(c.file, board);
    // This is an ASSERT, so the front() calls below never run on an empty list.
    ASSERT_FALSE(import.problems.empty());
    EXPECT_EQ(import.problems.front().fileLine, c.line);
    EXPECT_TRUE(import.problems.front().message.contains(QString::fromUtf8(c.says)))
        << DescribeProblem(import.problems.front()).toStdString();
    // Planning is all or nothing: one bad row leaves no updates and no changes, not even the good
    // row.
    EXPECT_FALSE(import.canApply());
    EXPECT_TRUE(import.updates.empty());
    EXPECT_TRUE(import.changes.empty());
}

const QByteArray kGood = "1,1,Burger,,1,1,5.49,380 Cal\r\n";

INSTANTIATE_TEST_SUITE_P(
    Items, ItemsProblem,
    ::testing::Values(
        ProblemCase{"EmptyFile", "", 0, "empty"},
        ProblemCase{"WrongHeader", "Col,Row,Name,Price\r\n" + kGood, 1, "not those of an items file"},
        ProblemCase{"WrongColumnCount", kHeader + kGood + "1,2,Fries,,1,1\r\n", 3, "6 columns"},
        ProblemCase{"NotANumber", kHeader + kGood + "one,2,Fries,,1,1,1.99,\r\n", 3, "Column \"one\""},
        ProblemCase{"StripOutsideBoard", kHeader + kGood + "3,1,Soup,,1,1,1.99,\r\n", 3, "no strip at column 3"},
        ProblemCase{"EmptyStrip", kHeader + kGood + "2,5,Soup,,,,,\r\n", 3, "holds no item"},
        ProblemCase{"UnknownCell", kHeader + kGood + "1,2,Fries,,1,3,3.99,\r\n", 3, "no price in line 1, cell 3"},
        ProblemCase{"UnknownLine", kHeader + kGood + "1,2,Fries,,2,1,3.99,\r\n", 3, "no price in line 2, cell 1"},
        ProblemCase{"PriceWithoutCell", kHeader + kGood + "1,2,Fries,,,,3.99,\r\n", 3, "needs its Price line"},
        ProblemCase{"CellTwice", kHeader + kGood + "1,2,Fries,,1,1,1.99,\r\n1,2,Fries,,1,1,1.89,\r\n", 4,
                    "given twice (also on line 3)"},
        ProblemCase{"MainItemTwoWays", kHeader + kGood + "1,2,Chips,,1,1,1.99,\r\n1,2,Wedges,,1,2,2.99,\r\n", 4,
                    "differs from the one given on line 3"},
        ProblemCase{"TabMarkInPrice", kHeader + kGood + "1,2,Fries,,1,1,1.99^2.49,\r\n", 3, "\"^\""},
        ProblemCase{"CalorieMarkInCalories", kHeader + kGood + "1,2,Fries,,1,1,1.99,<300\r\n", 3, "calorie marks"},
        ProblemCase{"BackslashInPrice", kHeader + kGood + "1,2,Fries,,1,1,1\\99,\r\n", 3, "backslash"},
        ProblemCase{"LineBreakInPrice", kHeader + kGood + "1,2,Fries,,1,1,\"1.99\n2.99\",\r\n", 3, "line break"},
        ProblemCase{"TagInMainItem", kHeader + kGood + "1,2,Fries</Text>,,1,1,1.99,\r\n", 3, "tag of the layout"},
        ProblemCase{"SelectionMarkInName", kHeader + kGood + "1,2,Fries ~ hot,,1,1,1.99,\r\n", 3, "\"~\""},
        ProblemCase{"QuoteInsideUnquotedField", kHeader + kGood + "1,2,Fries \"hot\",,1,1,1.99,\r\n", 3,
                    "quoting is broken"},
        ProblemCase{"UnclosedQuote", kHeader + kGood + "1,2,\"Fries,,1,1,1.99,\r\n1,1,Burger,,1,1,5.49,\r\n", 3,
                    "never closed"},
        ProblemCase{"NotUtf8", kHeader + kGood + "1,2,Fr\xe9tes,,1,1,1.99,\r\n", 3, "not UTF-8"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The file is read from disk here, so its size limit and a missing path are covered as well as its
// text.
TEST_F(ItemsImport, AHugeFileIsRefusedByItsSizeAtOnce)
{
    MenuBoard board;
    board.strip(0, 0).MainItem.Text = "Burger";
    const QString path = tempPath("huge.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHeader);
        // 100 << 20 is 104857600 bytes, which is described as "100.0 MB", so MB here means 2^20
        // bytes. The file gets this size without 100 MB being written.
        ASSERT_TRUE(f.resize(qint64(100) << 20)); // sparse: no 100 MB written
    }
    QElapsedTimer timer;
    timer.start();
    const ItemImport import = PlanItemImportFromFile(path, board);
    // The size alone decides the refusal, which must come within 200 ms.
    EXPECT_LT(timer.elapsed(), 200);
    ASSERT_EQ(import.problems.size(), 1u);
    EXPECT_EQ(DescribeProblem(import.problems.front()),
              "The file is 100.0 MB; an items file is at most 16 MB, so this is not one");
    // A missing path gives exactly one problem, and nothing is planned.
    const ItemImport missing = PlanItemImportFromFile(tempPath("absent.csv"), board);
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_TRUE(missing.problems.front().message.startsWith("cannot find the file"));
}

} // namespace
