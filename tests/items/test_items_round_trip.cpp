// Export and import with no edits change nothing, down to the document bytes.
#include "items/item_csv.h"
#include "items/items.h"
#include "items_boards.h"
#include "layout_io/document_writer.h"
#include "layout_io/layout_loader.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// The board's document before, and after the items went out and came back.
void ExpectRoundTripIdentical(const MenuBoard& board)
{
    // Both writes use the same background file name, so any difference between the two strings can
    // only come from the board itself.
    const QString before = WriteLayoutDocument(board, QStringLiteral("Background.jpg"));
    const QByteArray csv = ExportItemsCsv(board);
    // Planning only compares the CSV with the board. Each problem and each change is reported as
    // its own failure with its description, so a broken round trip says what differed.
    const ItemImport import = PlanItemImport(csv, board);
    for (const ItemProblem& p : import.problems)
        ADD_FAILURE() << DescribeProblem(p).toStdString();
    for (const ItemChange& c : import.changes)
        ADD_FAILURE() << DescribeChange(c).toStdString();
    // An unchanged file must plan no updates, as well as reporting no problems or changes.
    EXPECT_TRUE(import.updates.empty());
    // The import is applied to a copy even though nothing is planned. Applying an empty plan must
    // leave the written document byte for byte equal to the one before.
    MenuBoard after = board;
    ApplyItemImport(import, after);
    EXPECT_EQ(WriteLayoutDocument(after, QStringLiteral("Background.jpg")), before);
}

// The same rows written the way spreadsheets write them: no byte-order mark,
// line feeds, quotes only where a field needs them.
QByteArray AsSpreadsheetWritesIt(const QByteArray& csv)
{
    // The export is parsed back into records and then written again field by field. Parsing has to
    // succeed for the rewritten bytes to mean anything.
    const CsvReadResult read = ParseCsv(csv);
    EXPECT_TRUE(read.ok());
    QByteArray out;
    for (const CsvRecord& r : read.records) {
        QStringList fields;
        for (const QString& f : r.fields) {
            // A field is quoted only when it holds a comma, a double quote or a line feed, and its
            // inner quotes are doubled. For example, say "hi" is written as "say ""hi""".
            const bool quote = f.contains(',') || f.contains('"') || f.contains('\n');
            fields << (quote ? '"' + QString(f).replace("\"", "\"\"") + '"' : f);
        }
        // Each record ends with a single line feed and the output has no byte-order mark, unlike
        // ExportItemsCsv, whose output starts with EF BB BF.
        out += fields.join(',').toUtf8() + '\n';
    }
    return out;
}

class ItemsRoundTrip : public SwTest { };

} // namespace

TEST_F(ItemsRoundTrip, SampleLayoutIsUnchanged)
{
    MenuBoard board;
    LoadReport report;
    ASSERT_TRUE(LoadLayoutFile(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", tempPath("work"), board, nullptr,
                               report));
    // This guards against a pass with nothing in it: a board that exports no rows would round-trip
    // trivially.
    ASSERT_FALSE(ExportItemRows(board).empty());
    ExpectRoundTripIdentical(board);
}

TEST_F(ItemsRoundTrip, LargeBoardWithEveryPriceShapeIsUnchanged)
{
    const MenuBoard board = test::LargeBoard();
    ExpectRoundTripIdentical(board);
    // The same file after a spreadsheet wrote it out again.
    const ItemImport again = PlanItemImport(AsSpreadsheetWritesIt(ExportItemsCsv(board)), board);
    EXPECT_TRUE(again.problems.empty());
    EXPECT_TRUE(again.changes.empty());
}

TEST_F(ItemsRoundTrip, ExportHasOneRowPerPriceCellAndOneForAStripWithoutPrices)
{
    MenuBoard board;
    board.strip(0, 0).MainItem.Text = "Burger";
    board.strip(0, 0).Prices.Text = "Single^Double\r\n4.99>550 Cal^6.99>800 Cal";
    board.strip(1, 2).MainItem.Text = "Drinks";
    // Column and row are exported counting from 1: strip(1, 2) becomes "2","3". The "\r\n" inside
    // the sub items comes out as "\n".
    board.strip(1, 2).SubItems.Text = "Cola\r\nLemonade";
    board.strip(1, 3).SubImageFileName = "/tmp/picture.jpg"; // no text: no row
    const std::vector<QStringList> rows = ExportItemRows(board);
    const std::vector<QStringList> expected{
        {"1", "1", "Burger", "", "1", "1", "Single", ""},
        {"1", "1", "Burger", "", "1", "2", "Double", ""},
        {"1", "1", "Burger", "", "2", "1", "4.99", "550 Cal"},
        {"1", "1", "Burger", "", "2", "2", "6.99", "800 Cal"},
        {"2", "3", "Drinks", "Cola\nLemonade", "", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
    const QByteArray csv = ExportItemsCsv(board);
    // The CSV starts with a UTF-8 byte-order mark, and every header field is quoted.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Column\",\"Row\",\"Main item\""));
    EXPECT_TRUE(csv.contains("\"Cola\nLemonade\""));
    // The last row's empty final field is written as "" and every record ends with "\r\n".
    EXPECT_TRUE(csv.endsWith("\"\"\r\n"));
}

TEST_F(ItemsRoundTrip, CsvKeepsQuotesCommasLineBreaksAndLineNumbers)
{
    const std::vector<QStringList> records{
        {"a", "say \"hi\", then", "two\nlines"},
        {" spaced ", "", "\u00e9\u6f22"},
        {"x", "y", "z"},
    };
    // A blank line between records, as hand-edited files have.
    const CsvReadResult read = ParseCsv(WriteCsv(records).replace("\"z\"\r\n", "\"z\"\r\n\r\n").replace("\"x\"", "\r\n\"x\""));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // Blank lines, including the trailing one, do not become records.
    ASSERT_EQ(read.records.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read.records[i].fields, records[i]);
    // The second record starts after the line break inside the first.
    EXPECT_EQ(read.records[0].line, 1);
    EXPECT_EQ(read.records[1].line, 3);
    EXPECT_EQ(read.records[2].line, 5);
}

TEST_F(ItemsRoundTrip, SemicolonsAndLoneCarriageReturnsAsOtherSpreadsheetsWriteThem)
{
    const CsvReadResult read = ParseCsv("Column;Row;Main item\r\"Fries; large\";\"two\rlines\";4,99\r1;2;3");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[1].fields, (QStringList{"Fries; large", "two\rlines", "4,99"}));
    EXPECT_EQ(read.records[1].line, 2);
    EXPECT_EQ(read.records[2].line, 4);
}

TEST_F(ItemsRoundTrip, ImportOfTheLargeBoardIsQuick)
{
    const MenuBoard board = test::LargeBoard();
    QByteArray csv = ExportItemsCsv(board);
    // Every quoted "4.99" field is changed to "5.49", which gives more than 100 changes on the
    // large board.
    csv.replace("\"4.99\"", "\"5.49\"");
    QElapsedTimer timer;
    timer.start();
    const ItemImport import = PlanItemImport(csv, board);
    MenuBoard after = board;
    ApplyItemImport(import, after);
    // The time covers both planning and applying.
    const qint64 ms = timer.elapsed();
    EXPECT_TRUE(import.problems.empty());
    EXPECT_GT(import.changes.size(), 100u);
    // Generous for a loaded shared machine; it takes a few tens of milliseconds.
    EXPECT_LT(ms, 1000);
}
