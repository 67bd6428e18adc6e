// The redraw the editor runs after every command, measured end to end through
// the main window object: background (or its reduced copy) loaded, the whole
// board composed on it, scaled into the preview, grid and outlines drawn. The
// board is the bundled sample layout; the window is 1600 x 1000.
#include "editor_bench_support.h"
#include "editor/control_ids.h"
#include "editor/signwright_dlg.h"
#include "editor/fake_controls.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace sw;

namespace {

void BM_EditorPreviewRedrawSample(benchmark::State& state)
{
    QTemporaryDir folder;
    test::FakeControls controls;
    test::ScriptedPrompter prompter;
    const auto editor = bench::StartEditor(controls, prompter, folder.path(),
                                           QStringLiteral(SW_SOURCE_DIR "/samples/Sample_LAYOUT.TABLOR"));
    if (!editor) {
        state.SkipWithError("start-up failed");
        return;
    }
    CSignwrightDlg& dlg = *editor;
    if (dlg.context().Board.NumberOfRows == 0 || dlg.context().Geometry.PreviewImageRect.Width <= 0) {
        state.SkipWithError("the sample did not open");
        return;
    }
    for (auto _ : state)
        dlg.OnCommand(ctl::VerticalGrid); // a full redraw, as after any command
    state.counters["preview_px"] = double(dlg.context().Geometry.PreviewImageRect.Width);
}

} // namespace

BENCHMARK(BM_EditorPreviewRedrawSample)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return sw::bench::RunOffscreenBenchmarks(argc, argv); }
