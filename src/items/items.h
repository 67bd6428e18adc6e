#pragma once
// The items of a board as spreadsheet rows, and bringing edited rows back:
// one row per price cell with the strip's main item and sub items beside it,
// matched back by strip and cell. A value the user did not change leaves its
// text exactly as it was; a changed value replaces only its own characters.
#include "model/board.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace sw {

// The header row, in the order of the columns.
QStringList ItemsHeader();

// Every strip of the used range that has text, columns outer and rows inner;
// one row per price cell, or one row for the texts of a strip without prices.
// Column and row are counted from 1, as a spreadsheet user counts.
std::vector<QStringList> ExportItemRows(const MenuBoard& board);
// The file: header and rows.
QByteArray ExportItemsCsv(const MenuBoard& board);

enum class ItemField { MainItem, SubItems, Price, Calories };

struct ItemChange {
    int fileLine = 0; // line of the file the new value comes from
    StripRef strip;
    ItemField field = ItemField::Price;
    int priceLine = 0; // price and calories: line and cell of the price
    int priceCell = 0;
    int cellsInStrip = 0; // price cells of the strip; with one, the listing names none
    QString itemName;  // the strip's main item as it was (first line), for the listing
    QString before;
    QString after;
};
// One line of the listing: "Burger: 4.99 → 5.49", "Fries: 380 Cal → 390 Cal".
QString DescribeChange(const ItemChange& change);

struct ItemProblem {
    int fileLine = 0; // 0 when it concerns the file as a whole
    QString message;
};
// "Line 7: ..." (or the message alone for the whole file).
QString DescribeProblem(const ItemProblem& problem);

// The new texts of one strip.
struct StripTexts {
    StripRef strip;
    QString mainItem;
    QString subItems;
    QString prices;
};

struct ItemImport {
    std::vector<ItemChange> changes;
    std::vector<ItemProblem> problems;
    std::vector<StripTexts> updates; // one per strip with a change
    bool canApply() const { return problems.empty() && !updates.empty(); }
};

// Compares the file with the board and works out what would change; the board
// is not touched. Any problem means nothing is to be applied.
ItemImport PlanItemImport(const QByteArray& fileBytes, const MenuBoard& board);
// The same from a file on disk, refusing a file far too large by its size.
ItemImport PlanItemImportFromFile(const QString& path, const MenuBoard& board);

// Writes the planned texts into the board's strips.
void ApplyItemImport(const ItemImport& import, MenuBoard& board);

} // namespace sw

namespace sw {

// The items file a layout's items are exported to by default, beside it:
// "Lunch_LAYOUT.TABLOR" -> "Lunch_ITEMS.csv".
QString ItemsFilePathForPackage(const QString& packagePath);

} // namespace sw
