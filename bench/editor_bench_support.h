#pragma once
// What the editor benchmarks share: the editor object started on a layout the
// way the window starts it, the yardstick their figures are given against,
// and the offscreen main().
#include "editor/control_ids.h"
#include "editor/fake_controls.h"
#include "editor/signwright_dlg.h"
#include "platform/imaging.h"
#include "render/compose.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace sw::bench {

// The editor on `layout`, with its working and data folders in `folder`, in a
// 1600 x 1000 client area with the main item box where the window puts it
// (the preview lies below it). Opened as the window opens a command-line
// layout: the first paint, then the posted call. Null when start-up failed.
inline std::unique_ptr<CSignwrightDlg> StartEditor(test::FakeControls& controls, test::ScriptedPrompter& prompter,
                                                   const QString& folder, const QString& layout)
{
    const QDir dir(folder);
    dir.mkpath(QStringLiteral("work"));
    dir.mkpath(QStringLiteral("data"));
    // The layouts it opens are remembered (File > Open Recent) here, not in
    // the settings of whoever runs the benchmarks.
    dir.mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    controls.client = QSize(1600, 1000);
    controls.controls[ctl::MainItemEdit].Rect = QRect(616, 48, 140, 78);
    EditorEnvironment env;
    env.WorkFolder = dir.filePath(QStringLiteral("work"));
    env.ProgramDataFolder = dir.filePath(QStringLiteral("data"));
    env.ProgramFolder = folder + QLatin1Char('/');
    env.CommandLineLayoutPath = layout;
    auto dlg = std::make_unique<CSignwrightDlg>(controls, prompter, env);
    if (!dlg->OnInitDialog())
        return nullptr;
    dlg->OnPaint();
    dlg->OnAfterPaint();
    return dlg;
}

// The full board of the editor benchmarks: 8 x 200, every strip with a main
// item and two lines of prices.
inline void FillFullBoard(MenuBoard& board)
{
    board.NumberOfColumns = MenuBoard::MaxColumns;
    board.NumberOfRows = MenuBoard::MaxRows;
    for (int c = 0; c < board.NumberOfColumns; ++c)
        for (int r = 0; r < board.NumberOfRows; ++r) {
            MenuStrip& s = board.strip(c, r);
            s.MainItem.Text = QStringLiteral("Item %1-%2").arg(c).arg(r);
            s.MainItem.Font = QStringLiteral("DejaVu Sans");
            s.Prices.Font = QStringLiteral("DejaVu Sans");
            s.Prices.Text = QStringLiteral("1.99^2.99\r\n350 Cal<3.99");
        }
}

// CPU seconds this thread has used.
inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One full-resolution composition of the editor's board as a save renders it:
// the background read from disk at its full size, every strip composed on it.
// noinline: callgrind counts it by name.
[[gnu::noinline]] inline void ComposeAtFullResolution(const MenuBoard& board, BoardGeometry& geometry)
{
    Bitmap image = Bitmap::FromFile(board.BackgroundFileName);
    Graphics g(image);
    ComposeContext context;
    context.flags.SaveRenderActive = true;
    benchmark::DoNotOptimize(ComposeBoard(board, geometry, g, context));
}

// The yardstick of the editing figures: the least CPU time of a few
// full-resolution compositions of the same board, in the same run.
inline double FullCompositionCpuSeconds(const CSignwrightDlg& dlg, int runs = 5)
{
    const MenuBoard& board = const_cast<CSignwrightDlg&>(dlg).context().Board;
    const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
    BoardGeometry geometry;
    PlaceBoard(geometry, {0, 0, background.Width() + 1, background.Height() + 1}, std::nullopt,
               {std::uint32_t(background.Width()), std::uint32_t(background.Height()), background.VerticalResolution()});
    ComputeStripGrid(geometry, board);
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadCpuSeconds();
        ComposeAtFullResolution(board, geometry);
        best = std::min(best, ThreadCpuSeconds() - start);
    }
    return best;
}

// Runs the benchmark's loop and reports its CPU time per iteration as a share
// of one full-resolution composition of the board (counter "of_full_composition").
template <typename Body>
void RunAgainstFullComposition(benchmark::State& state, const CSignwrightDlg& dlg, Body body)
{
    const double yardstick = FullCompositionCpuSeconds(dlg);
    const double start = ThreadCpuSeconds();
    for (auto _ : state)
        body();
    const double perIteration = (ThreadCpuSeconds() - start) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["of_full_composition"] = perIteration / yardstick;
    state.counters["full_composition_ms"] = yardstick * 1e3;
}

inline int RunOffscreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace sw::bench
