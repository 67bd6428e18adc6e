// Items import: a 1,600-row file (one price per strip of an 8 x 200 board,
// every row edited) read, matched and applied, before any save.
#include "items/items.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace sw;

namespace {

// Fills all 8 x 200 strips with a main item, a two-line sub item carrying a comma and quotes, and
// a price with calories. Odd rows put the price first ("4.99>380 Cal") and even rows put the
// calories first ("380 Cal<4.99").
MenuBoard FullBoard()
{
    MenuBoard board;
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 200; ++r) {
            MenuStrip& s = board.strip(c, r);
            s.MainItem.Text = QStringLiteral("Item %1-%2").arg(c).arg(r);
            s.SubItems.Text = QStringLiteral("with cheese,\r\nand \"onions\"");
            s.Prices.Text = r % 2 ? QStringLiteral("4.99>380 Cal") : QStringLiteral("380 Cal<4.99");
        }
    }
    return board;
}

void BM_ImportItems1600Rows(benchmark::State& state)
{
    const MenuBoard board = FullBoard();
    QByteArray csv = ExportItemsCsv(board);
    // Swaps every quoted "4.99" field of the export for "5.49", so each of the 1,600 rows reads as
    // edited.
    csv.replace("\"4.99\"", "\"5.49\"");
    for (auto _ : state) {
        ItemImport import = PlanItemImport(csv, board);
        // Applying to a copy leaves `board` unchanged, so every iteration plans against the same
        // board.
        MenuBoard after = board;
        ApplyItemImport(import, after);
        benchmark::DoNotOptimize(after);
        // One change per strip, 8 x 200 = 1600.
        if (import.changes.size() != 1600)
            state.SkipWithError("expected 1600 changes");
    }
}
BENCHMARK(BM_ImportItems1600Rows)->Unit(benchmark::kMillisecond);

void BM_ExportItems1600Rows(benchmark::State& state)
{
    const MenuBoard board = FullBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportItemsCsv(board));
}
BENCHMARK(BM_ExportItems1600Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
