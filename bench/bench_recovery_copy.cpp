// The recovery copy the editor keeps while a board is edited, on the bundled
// sample and on a full 8 x 200 board: what the window's thread does per timer
// call (take the board, compare it with the copy written last), and what the
// writer thread does (the document, then both files written, flushed and
// renamed, the folder flushed), with the document alone beside them.
#include "editor_bench_support.h"
#include "editor/board_changes.h"
#include "layout_io/layout_loader.h"
#include "layout_io/recovery_copy.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace sw;

namespace {

MenuBoard SampleBoard(const QString& workFolder)
{
    MenuBoard board;
    LoadReport report;
    LoadLayoutFile(QStringLiteral(SW_SOURCE_DIR "/samples/Sample_LAYOUT.TABLOR"), workFolder, board, nullptr, report);
    return board;
}

MenuBoard FullBoard(const QString& workFolder)
{
    MenuBoard board;
    bench::FillFullBoard(board);
    board.BackgroundFileName = workFolder + QStringLiteral("/Background.jpg");
    return board;
}

MenuBoard Board(bool full, const QString& folder) { return full ? FullBoard(folder) : SampleBoard(folder); }

// The window thread's share of a timer call: the board taken as it is now
// and found to differ from the copy written last (one price changed).
void BM_RecoverySnapshot(benchmark::State& state)
{
    QTemporaryDir folder;
    const MenuBoard board = Board(state.range(0) != 0, folder.path());
    MenuBoard written = board;
    written.strip(0, 2).Prices.Text += QStringLiteral("9");
    bool differs = false;
    for (auto _ : state) {
        const MenuBoard snapshot = board;
        differs = !BoardsEqualAsSaved(snapshot, written);
        benchmark::DoNotOptimize(differs);
    }
    if (!differs)
        state.SkipWithError("the change was not seen");
}

void BM_RecoveryDocument(benchmark::State& state)
{
    QTemporaryDir folder;
    const MenuBoard board = Board(state.range(0) != 0, folder.path());
    qsizetype size = 0;
    for (auto _ : state)
        size = RecoveryDocumentText(board).size();
    state.counters["bytes"] = double(size * 2);
}

// The writer thread's whole job, on the disk the data folder is on.
void BM_RecoveryWrite(benchmark::State& state)
{
    QTemporaryDir folder;
    const MenuBoard board = Board(state.range(0) != 0, folder.path());
    const RecoveryInfo info = DescribeRecoveryCopy(board, QStringLiteral("/m/Lunch_LAYOUT.TABLOR"),
                                                   QStringLiteral("Lunch_LAYOUT.TABLOR"), true);
    for (auto _ : state) {
        if (!WriteRecoveryCopy(folder.path(), RecoveryDocumentText(board), info)) {
            state.SkipWithError("the copy could not be written");
            return;
        }
    }
}

} // namespace

// 0: the sample, 1: the full 8 x 200 board. Real time: the write waits for the disk.
BENCHMARK(BM_RecoverySnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoveryDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return sw::bench::RunOffscreenBenchmarks(argc, argv); }
