/*
 * Exercises exporting a package's items to CSV and importing an edited CSV back. Each test exports
 * the OptionTest package, edits cells by plain byte replacement, then imports the result with or
 * without --dry-run. It checks standard output, the error line and whether the package bytes
 * changed. An import applies every change or none: one bad line fails the whole file and leaves
 * the package as it was.
 */
#include "cli/cli.h"
#include "items/items.h"
#include "saving/layout_source.h"
#include "option_test.h"

#include <QFileInfo>

#include <QFile>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal
// instead of stopping the test; a missing file and an empty one look the same.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty subclass that gives these tests their own suite name.
class ItemsOptions : public OptionTest { };

} // namespace

TEST_F(ItemsOptions, ExportWritesTheItemsFileBesideThePackageOrAtOut)
{
    ASSERT_EQ(run(cli::RunExportItems, {package}), 0) << err.toStdString();
    const QString beside = tempPath("Lunch_ITEMS.csv");
    EXPECT_EQ(out.trimmed(), beside);
    const QByteArray csv = ReadAll(beside);
    // The file starts with a fixed byte prefix followed by a header row of quoted cells.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Column\",\"Row\""));
    EXPECT_TRUE(csv.contains("\"Classic Cheeseburger\""));

    ASSERT_EQ(run(cli::RunExportItems, {package, "--out", tempPath("other.csv")}), 0);
    // --out writes a file identical byte for byte.
    EXPECT_EQ(ReadAll(tempPath("other.csv")), csv);

    EXPECT_EQ(run(cli::RunExportItems, {tempPath("absent_LAYOUT.TABLOR")}), 1);
    EXPECT_TRUE(err.startsWith("signwright: ")) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1);
    EXPECT_EQ(run(cli::RunExportItems, {}), 1);
}

TEST_F(ItemsOptions, DryRunListsTheChangesAndWritesNothing)
{
    ASSERT_EQ(run(cli::RunExportItems, {package, "--out", tempPath("items.csv")}), 0);
    QByteArray csv = ReadAll(tempPath("items.csv"));
    // The quotes make the replacement match only a cell that holds exactly 4.99.
    csv.replace("\"4.99\"", "\"5.49\"");
    csv.replace("\"380 Cal\"", "\"390 Cal\"");
    writeFile("edited.csv", csv);
    const QByteArray packageBytes = ReadAll(package);

    ASSERT_EQ(run(cli::RunImportItems, {tempPath("edited.csv"), package, "--dry-run"}), 0) << err.toStdString();
    // Each change is one line "old → new"; the price change names its line and cell, the calories
    // change does not.
    EXPECT_EQ(out, QString::fromUtf8("Classic Cheeseburger (line 1, cell 1): 4.99 \u2192 5.49\n"
                                     "Sweet Potato Fries: 380 Cal \u2192 390 Cal\n"));
    EXPECT_EQ(ReadAll(package), packageBytes);

    ASSERT_EQ(run(cli::RunImportItems, {tempPath("items.csv"), package, "--dry-run"}), 0);
    EXPECT_EQ(out, "No changes.\n");
}

TEST_F(ItemsOptions, AnyProblemExitsOneWithItsLineAndLeavesThePackage)
{
    ASSERT_EQ(run(cli::RunExportItems, {package, "--out", tempPath("items.csv")}), 0);
    QByteArray csv = ReadAll(tempPath("items.csv"));
    csv.replace("\"4.99\"", "\"5.49\"");
    // Adds a row for column 9, row 1, where no strip exists, after the one valid price edit.
    csv += "\"9\",\"1\",\"Soup\",\"\",\"1\",\"1\",\"2.99\",\"\"\r\n";
    writeFile("bad.csv", csv);
    // The added row is last and ends in a newline, so the newline count is its line number: a
    // header plus N exported rows makes it line N + 2.
    const qsizetype lines = csv.count('\n');
    const QByteArray packageBytes = ReadAll(package);

    // Even the valid edit is not applied; the package stays byte for byte the same with and
    // without --dry-run.
    for (const QStringList& extra : {QStringList{}, QStringList{"--dry-run"}}) {
        EXPECT_EQ(run(cli::RunImportItems, QStringList{tempPath("bad.csv"), package} + extra), 1);
        EXPECT_EQ(out, "");
        EXPECT_TRUE(err.startsWith(QString("signwright: %1: Line %2: there is no strip at column 9, row 1")
                                       .arg(tempPath("bad.csv"))
                                       .arg(lines)))
            << err.toStdString();
        EXPECT_TRUE(err.endsWith("nothing was changed\n"));
        EXPECT_EQ(ReadAll(package), packageBytes);
    }
    // A missing package argument and the unknown option --force both fail with status 1.
    EXPECT_EQ(run(cli::RunImportItems, {tempPath("bad.csv")}), 1);
    EXPECT_EQ(run(cli::RunImportItems, {tempPath("bad.csv"), package, "--force"}), 1);
}

TEST_F(ItemsOptions, ImportSavesThePackageAndTvImageWithOnlyTheEditedValuesChanged)
{
    ASSERT_EQ(run(cli::RunExportItems, {package, "--out", tempPath("items.csv")}), 0);
    QByteArray csv = ReadAll(tempPath("items.csv"));
    csv.replace("\"4.99\"", "\"5.49\"");
    writeFile("edited.csv", csv);
    OpenedLayout before;
    QString error;
    ASSERT_TRUE(OpenLayoutSource(package, before, &error));

    ASSERT_EQ(run(cli::RunImportItems, {tempPath("edited.csv"), package}), 0) << err.toStdString();
    const QString tv = tempPath("Lunch_TV.jpg");
    // Output lists the change, then the saved package, then the TV image written beside it.
    EXPECT_EQ(out, QString::fromUtf8("Classic Cheeseburger (line 1, cell 1): 4.99 \u2192 5.49\n") + package + "\n"
                       + tv + "\n");
    EXPECT_TRUE(QFileInfo(tv).size() > 0);

    OpenedLayout after;
    ASSERT_TRUE(OpenLayoutSource(package, after, &error)) << error.toStdString();
    // A fresh export of the saved package matches the edited CSV exactly.
    EXPECT_EQ(ExportItemsCsv(after.board), csv);
    // Every other field of every strip is as it was (pictures by file name:
    // each opening unpacks into a folder of its own).
    for (int c = 0; c < MenuBoard::GridColumns; ++c) {
        for (int r = 0; r < MenuBoard::GridRows; ++r) {
            MenuStrip a = after.board.strip(c, r);
            MenuStrip b = before.board.strip(c, r);
            // Price text is copied over before comparing because the CSV check already covers
            // prices; any other field that differs fails the strip.
            a.Prices.Text = b.Prices.Text;
            a.SubImageFileName = QFileInfo(a.SubImageFileName).fileName();
            b.SubImageFileName = QFileInfo(b.SubImageFileName).fileName();
            EXPECT_TRUE(a == b) << c << "," << r;
        }
    }
    // Importing the same file again changes nothing and writes nothing.
    const QByteArray saved = ReadAll(package);
    // The edited file now matches the package, so nothing is written and the package bytes stay
    // the same.
    ASSERT_EQ(run(cli::RunImportItems, {tempPath("edited.csv"), package}), 0);
    EXPECT_EQ(out, "No changes.\n");
    EXPECT_EQ(ReadAll(package), saved);
}
