// The board check against one full-resolution composition of the same board,
// in the same run: the sample layout, and an 8 x 200 board with three texts
// and calories in every strip. Also what the one-pixel surface saves against
// measuring on a painted copy, and the editor's check after an edit with the
// panel open (what the quiet moment after typing costs).
#include "bench_boards.h"
#include "checks/board_check.h"
#include "editor/menu_table.h"
#include "editor_bench_support.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "render/compose.h"
#include "platform/imaging.h"
#include "saving/layout_source.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace sw;

namespace {

QTemporaryDir* gFolder = nullptr;

struct Subject {
    OpenedLayout layout;
    Bitmap background;
};

Subject& Sample()
{
    static Subject s = [] {
        Subject out;
        OpenLayoutSource(QStringLiteral(SW_SOURCE_DIR "/samples/Sample_LAYOUT.TABLOR"), out.layout, nullptr);
        out.background = Bitmap::FromFile(out.layout.board.BackgroundFileName);
        return out;
    }();
    return s;
}

QString BackgroundFile()
{
    const QString path = gFolder->filePath(QStringLiteral("Background.jpg"));
    if (!QFileInfo::exists(path)) {
        QImage img(1920, 1080, QImage::Format_RGB32);
        img.fill(QColor(30, 60, 90));
        QPainter p(&img);
        p.setPen(QPen(QColor(90, 30, 60), 9));
        for (int x = 0; x < 1920; x += 40)
            p.drawLine(x, 0, 1920 - x, 1080);
        p.end();
        img.save(path, "JPEG", 90);
    }
    return path;
}

// Three texts in every strip, two prices with their calories, a colour box in
// every third: the board of the composition benchmark, with declarations.
MenuBoard LargeBoard()
{
    MenuBoard board;
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    board.BackgroundFileName = BackgroundFile();
    int n = 0;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 200; ++r, ++n)
            bench::FillTypicalStrip(board.strip(c, r), n);
    return board;
}

Subject& Large()
{
    static Subject s = [] {
        Subject out;
        out.layout.board = LargeBoard();
        out.background = Bitmap::FromFile(out.layout.board.BackgroundFileName);
        return out;
    }();
    return s;
}

// One check, and one composition, each a function of its own so that an
// instruction count (valgrind --tool=callgrind --toggle-collect='*CheckOnce*')
// takes the timed calls and not the warm-up.
[[gnu::noinline]] size_t CheckOnce(const MenuBoard& board, const Bitmap& background, Jurisdiction rules)
{
    return CheckBoard(board, MeasureBoard(board, background), rules).findings.size();
}

[[gnu::noinline]] bool ComposeOnce(const MenuBoard& board, BoardGeometry& geometry, const Bitmap& background)
{
    Bitmap image = background;
    Graphics g(image);
    ComposeContext context;
    context.flags.SaveRenderActive = true;
    return ComposeBoard(board, geometry, g, context);
}

// Warm: the strings measured and the pictures read once before, as in the
// editor, where a preview redraw has drawn the board already.
void Check(benchmark::State& state, Subject& subject, Jurisdiction rules)
{
    const MenuBoard& board = subject.layout.board;
    size_t findings = CheckBoard(board, MeasureBoard(board, subject.background), rules).findings.size();
    for (auto _ : state) {
        findings = CheckOnce(board, subject.background, rules);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = double(findings);
}

// A save's composition of the same board on its decoded background.
// The first check of a board: no string measured before (the editor's later
// checks find the strings that did not change measured already).
void CheckFirst(benchmark::State& state, Subject& subject, Jurisdiction rules)
{
    const MenuBoard& board = subject.layout.board;
    for (auto _ : state) {
        state.PauseTiming();
        ClearFontCache();
        {
            // Faces come back with the advances a preview redraw has measured already.
            BoardGeometry geometry;
            PlaceBoard(geometry, {0, 0, 1921, 1081}, std::nullopt, {1920, 1080, 96});
            ComputeStripGrid(geometry, board);
            Bitmap image = subject.background;
            Graphics g(image);
            ComposeBoard(board, geometry, g, ComposeContext{});
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(CheckBoard(board, MeasureBoard(board, subject.background), rules).findings.size());
    }
}

void Compose(benchmark::State& state, Subject& subject)
{
    const MenuBoard& board = subject.layout.board;
    BoardGeometry geometry;
    PlaceBoard(geometry, {0, 0, subject.background.Width() + 1, subject.background.Height() + 1}, std::nullopt,
               {std::uint32_t(subject.background.Width()), std::uint32_t(subject.background.Height()),
                subject.background.VerticalResolution()});
    ComputeStripGrid(geometry, board);
    {
        Bitmap warm = subject.background;
        Graphics g(warm);
        ComposeBoard(board, geometry, g, ComposeContext{});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeOnce(board, geometry, subject.background));
}

void Measure(benchmark::State& state, Subject& subject, bool paintPixels)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureBoard(subject.layout.board, subject.background, paintPixels).drawn.texts.size());
}

void BM_CheckSampleUs(benchmark::State& s) { Check(s, Sample(), Jurisdiction::UnitedStates); }
void BM_CheckSampleNone(benchmark::State& s) { Check(s, Sample(), Jurisdiction::None); }
void BM_ComposeSample(benchmark::State& s) { Compose(s, Sample()); }
void BM_Check8x200Us(benchmark::State& s) { Check(s, Large(), Jurisdiction::UnitedStates); }
void BM_Check8x200UsFirst(benchmark::State& s) { CheckFirst(s, Large(), Jurisdiction::UnitedStates); }
void BM_Compose8x200(benchmark::State& s) { Compose(s, Large()); }
void BM_Measure8x200WithoutPainting(benchmark::State& s) { Measure(s, Large(), false); }
void BM_Measure8x200PaintingPixels(benchmark::State& s) { Measure(s, Large(), true); }

// The editor with the panel open on an 8 x 200 layout: one price changed, then
// the quiet moment's check, through the window object's handlers.
void BM_PanelCheckAfterAnEdit8x200(benchmark::State& state)
{
    const QString folder = gFolder->filePath(QStringLiteral("panel"));
    QDir().mkpath(folder);
    const QString package = folder + QStringLiteral("/Large_LAYOUT.TABLOR");
    if (!QFileInfo::exists(package)) {
        PackRequest request;
        request.packagePath = package;
        request.workFolder = folder;
        request.backgroundSource = BackgroundFile();
        request.documentText = WriteLayoutDocument(LargeBoard(), QStringLiteral("Background.jpg"));
        Pack(request, nullptr);
    }
    test::FakeControls controls;
    test::ScriptedPrompter prompter;
    const auto dlg = bench::StartEditor(controls, prompter, folder, package);
    if (!dlg || !dlg->context().LayoutLoaded()) {
        state.SkipWithError("the layout did not open");
        return;
    }
    dlg->OnCommand(ctl::MenuCheckBoard);
    controls.at(ctl::CheckRulesCombo).ComboIndex = 1; // United States
    dlg->OnComboChanged(ctl::CheckRulesCombo);
    int n = 0;
    for (auto _ : state) {
        dlg->context().Board.strip(3, 100).Prices.Text = QStringLiteral("Sm^Lg\r\n4.99>%1 Cal^6.49>780 Cal").arg(500 + n++ % 2 * 10);
        dlg->OnCommand(ctl::CheckAgainAfterEdits);
    }
    state.counters["findings"] = double(controls.at(ctl::CheckFindings).Items.size());
}

} // namespace

BENCHMARK(BM_CheckSampleUs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSampleNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check8x200Us)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check8x200UsFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compose8x200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measure8x200WithoutPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measure8x200PaintingPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelCheckAfterAnEdit8x200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    return bench::RunOffscreenBenchmarks(argc, argv);
}
