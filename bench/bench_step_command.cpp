// One "Size and Move" step as the user gets it: the step through OnCommand,
// the preview brought up to date, the outline drawn again. Measured on the bundled sample
// (a picture selected) and on a full 8 x 200 board with a text in every strip
// (a colour box selected). The window is 1600 x 1000. Each iteration is one
// step; the steps alternate right and left so the box stays where it is. The
// figure is also given as a share of one full-resolution composition of the
// same board ("of_full_composition").
#include "editor_bench_support.h"
#include "editor/board_changes.h"
#include "editor/control_ids.h"
#include "editor/fake_controls.h"
#include "editor/signwright_dlg.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "model/palette.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace sw;

namespace {

struct Editor {
    QTemporaryDir folder;
    test::FakeControls controls;
    test::ScriptedPrompter prompter;
    std::unique_ptr<CSignwrightDlg> dlg;

    bool open(const QString& package)
    {
        dlg = bench::StartEditor(controls, prompter, folder.path(), package);
        return dlg && dlg->context().Geometry.PreviewImageRect.Width > 0;
    }
    bool select(StripRef ref)
    {
        const FloatRect r = dlg->context().Geometry.PictureHitRect(ref);
        dlg->OnLButtonDown(QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)), {});
        return dlg->context().State.PictureEditActive() || dlg->context().State.BackgroundEditActive();
    }
};

void RunSteps(benchmark::State& state, Editor& editor)
{
    const KeyModifiers fine{true, false, false}; // Shift: the smallest step
    bool right = true;
    const int wholeBefore = editor.dlg->preview().WholeCompositions();
    bench::RunAgainstFullComposition(state, *editor.dlg, [&] {
        editor.dlg->OnCommand(right ? ctl::MoveRight : ctl::MoveLeft, fine);
        right = !right;
    });
    state.counters["whole_compositions"] = double(editor.dlg->preview().WholeCompositions() - wholeBefore);
}

void BM_StepCommandSample(benchmark::State& state)
{
    Editor editor;
    if (!editor.open(QStringLiteral(SW_SOURCE_DIR "/samples/Sample_LAYOUT.TABLOR")) || !editor.select({0, 8})) {
        state.SkipWithError("the sample did not open with its picture selectable");
        return;
    }
    RunSteps(state, editor);
}

QString MakeLargeBoard(const QString& folder)
{
    const QString staging = folder + "/staging";
    QDir().mkpath(staging);
    QImage background(1920, 1080, QImage::Format_RGB32);
    background.fill(QColor(30, 30, 40));
    background.save(staging + "/Background.jpg", "JPEG");
    MenuBoard board;
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 200; ++r) {
            MenuStrip& s = board.strip(c, r);
            s.MainItem.Text = QStringLiteral("Item %1-%2").arg(c).arg(r);
            s.Prices.Text = QStringLiteral("4.99");
            s.BackGroundColor = PaletteColor(5 + (c + r) % 20);
        }
    }
    PackRequest request;
    request.packagePath = folder + "/Large_LAYOUT.TABLOR";
    request.workFolder = staging;
    request.backgroundSource = staging + "/Background.jpg";
    request.documentText = WriteLayoutDocument(board, "Background.jpg");
    QString error;
    return Pack(request, &error) == PackResult::Failed ? QString() : request.packagePath;
}

// The 8 x 200 board open with a colour box selected; false (and the
// benchmark skipped) when that could not be set up.
bool OpenLargeBoardWithABoxSelected(benchmark::State& state, const QTemporaryDir& packages, Editor& editor)
{
    const QString package = MakeLargeBoard(packages.path());
    if (package.isEmpty() || !editor.open(package) || !editor.select({3, 100})) {
        state.SkipWithError("the 8 x 200 board did not open with its boxes selectable");
        return false;
    }
    return true;
}

void BM_StepCommandLargeBoard(benchmark::State& state)
{
    QTemporaryDir packages;
    Editor editor;
    if (OpenLargeBoardWithABoxSelected(state, packages, editor))
        RunSteps(state, editor);
}

// What every input now pays for the title's change mark: the whole board
// compared with the saved copy (one strip differs, as after a step).
void BM_ChangedStateLargeBoard(benchmark::State& state)
{
    QTemporaryDir packages;
    Editor editor;
    if (!OpenLargeBoardWithABoxSelected(state, packages, editor))
        return;
    editor.dlg->OnCommand(ctl::MoveRight);
    const EditorContext& ctx = editor.dlg->context();
    if (!IsBoardChanged(ctx)) {
        state.SkipWithError("the step did not change the board");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(IsBoardChanged(ctx));
}

} // namespace

BENCHMARK(BM_StepCommandSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepCommandLargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangedStateLargeBoard)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return sw::bench::RunOffscreenBenchmarks(argc, argv); }
