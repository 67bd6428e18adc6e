// The two paths the user feels most: a click on a price (close the open TEXT
// mode, find the block, the probe of the clicked strip, the marked redraw)
// and a keystroke in the prices box (the prices rules, commit, redraw).
// Measured end to end through the main window object on the bundled sample
// and on a full 8 x 200 board, window 1600 x 1000, and given as a share of
// one full-resolution composition of the same board ("of_full_composition").
#include "editor_bench_support.h"
#include "editor/control_ids.h"
#include "editor/fake_controls.h"
#include "editor/signwright_dlg.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace sw;

namespace {

// An 8 x 200 board on a 1920 x 1080 background, every strip with a main item
// and two lines of prices.
QString MakeFullBoard(const QString& folder)
{
    const QString background = folder + "/Background.jpg";
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 30));
    image.save(background, "JPEG");
    MenuBoard board;
    bench::FillFullBoard(board);
    PackRequest request;
    request.packagePath = folder + "/Full_LAYOUT.TABLOR";
    request.workFolder = folder;
    request.backgroundSource = background;
    request.documentText = WriteLayoutDocument(board, QStringLiteral("Background.jpg"));
    QString error;
    return Pack(request, &error) == PackResult::Failed ? QString() : request.packagePath;
}

struct OpenEditor {
    QTemporaryDir folder;
    test::FakeControls controls;
    test::ScriptedPrompter prompter;
    std::unique_ptr<CSignwrightDlg> dlg;

    // Opens `layout` (empty: a full 8 x 200 board made here).
    explicit OpenEditor(QString layout)
    {
        QDir(folder.path()).mkpath("board");
        if (layout.isEmpty())
            layout = MakeFullBoard(folder.filePath("board"));
        dlg = bench::StartEditor(controls, prompter, folder.path(), layout);
    }
    bool ready() const { return dlg && dlg->context().LayoutLoaded(); }
    // A point on the right part of the prices of `s`, from the drawn rectangles.
    QPoint priceAt(StripRef s) const
    {
        const FloatRect r = dlg->context().Geometry.TextBlockRect(s, TextBlockKind::Prices);
        return QPoint(int(double(r.X) + 0.95 * double(r.Width)), int(double(r.Y) + 0.25 * double(r.Height)));
    }
};

QString SamplePath() { return QStringLiteral(SW_SOURCE_DIR "/samples/Sample_LAYOUT.TABLOR"); }

// Two strips whose prices the clicks alternate between.
void RunPriceClicks(benchmark::State& state, OpenEditor& e, StripRef a, StripRef b)
{
    if (!e.ready()) {
        state.SkipWithError("the layout did not open");
        return;
    }
    const QPoint pa = e.priceAt(a);
    const QPoint pb = e.priceAt(b);
    const int before = e.dlg->context().Preview.Redraws;
    const int wholeBefore = e.dlg->preview().WholeCompositions();
    bool first = true;
    bench::RunAgainstFullComposition(state, *e.dlg, [&] {
        e.dlg->OnLButtonDown(first ? pa : pb, {});
        first = !first;
    });
    if (!e.dlg->context().State.TextEditActive() || e.dlg->context().State.ActiveBlock != 2)
        state.SkipWithError("the click did not select a price");
    state.counters["redraws_per_click"] =
        double(e.dlg->context().Preview.Redraws - before) / double(state.iterations());
    state.counters["whole_compositions"] = double(e.dlg->preview().WholeCompositions() - wholeBefore);
}

void RunKeystrokes(benchmark::State& state, OpenEditor& e, StripRef s)
{
    if (!e.ready()) {
        state.SkipWithError("the layout did not open");
        return;
    }
    e.dlg->OnLButtonDown(e.priceAt(s), {});
    if (!e.dlg->context().State.TextEditActive()) {
        state.SkipWithError("the click did not select a price");
        return;
    }
    QString text = e.dlg->context().Board.strip(s).Prices.Text;
    text.remove(QLatin1Char('~'));
    const QString other = text + QLatin1Char('9');
    const int before = e.dlg->context().Preview.Redraws;
    const int wholeBefore = e.dlg->preview().WholeCompositions();
    bool grow = true;
    bench::RunAgainstFullComposition(state, *e.dlg, [&] {
        e.controls.setText(ctl::PricesEdit, grow ? other : text);
        e.dlg->OnEditChanged(ctl::PricesEdit);
        grow = !grow;
    });
    state.counters["redraws_per_key"] = double(e.dlg->context().Preview.Redraws - before) / double(state.iterations());
    state.counters["whole_compositions"] = double(e.dlg->preview().WholeCompositions() - wholeBefore);
}

void BM_PriceClickSample(benchmark::State& state)
{
    OpenEditor e(SamplePath());
    RunPriceClicks(state, e, {0, 2}, {1, 2});
}

void BM_KeystrokeSample(benchmark::State& state)
{
    OpenEditor e(SamplePath());
    RunKeystrokes(state, e, {0, 2});
}

void BM_PriceClickFull8x200(benchmark::State& state)
{
    OpenEditor e({});
    RunPriceClicks(state, e, {0, 10}, {7, 150});
}

void BM_KeystrokeFull8x200(benchmark::State& state)
{
    OpenEditor e({});
    RunKeystrokes(state, e, {3, 100});
}

} // namespace

BENCHMARK(BM_PriceClickSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceClickFull8x200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeFull8x200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return sw::bench::RunOffscreenBenchmarks(argc, argv); }
