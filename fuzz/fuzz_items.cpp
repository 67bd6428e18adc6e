// libFuzzer target for the items file reader: the bytes are read as an edited
// items file against a board with prices of every shape, and whatever it
// plans is applied. An import with no problems must leave a board whose own
// export imports again without changes.
// Build: see fuzz/README.md.
#include "items/items.h"
#include "model/board.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

sw::MenuBoard MakeBoard()
{
    sw::MenuBoard board;
    board.NumberOfColumns = 2;
    board.NumberOfRows = 4;
    const char* prices[] = {"4.99", "4.99>380 Cal", "380 Cal<4.99", "S^M\r\n1.99^2.99^ ", "<250 Cal>4.99", "", "5.00", "^^"};
    for (int i = 0; i < 8; ++i) {
        sw::MenuStrip& s = board.strip(i / 4, i % 4);
        s.MainItem.Text = QStringLiteral("Item %1").arg(i);
        s.Prices.Text = QString::fromUtf8(prices[i]);
    }
    return board;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const sw::MenuBoard board = MakeBoard();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const sw::ItemImport import = sw::PlanItemImport(bytes, board);
    if (!import.problems.empty())
        return 0;
    sw::MenuBoard after = board;
    sw::ApplyItemImport(import, after);
    const sw::ItemImport again = sw::PlanItemImport(sw::ExportItemsCsv(after), after);
    if (!again.problems.empty() || !again.changes.empty())
        std::abort();
    return 0;
}
