// Opening a layout package that carries 10 fonts of families this computer
// lacks, against the same package carrying none, through the editor's open
// button: what registering carried fonts (reading their names, handing them to
// the font database, the offer to install them) adds to an open.
#include "editor_bench_support.h"
#include "fonts/font_maker.h"
#include "fonts/layout_fonts.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"

#include <QImage>
#include <QTemporaryDir>

using namespace sw;

namespace {

constexpr int kFonts = 10;

QTemporaryDir* gFolder = nullptr;

// Name_LAYOUT.TABLOR: a 1920 x 1080 board whose first strips are written in
// ten families; with `carried` the package holds a font file for each.
QString MakePackage(const QString& name, const QStringList& families, bool carried)
{
    const QString staging = gFolder->filePath("staging_" + name);
    QDir().mkpath(staging);
    QImage background(1920, 1080, QImage::Format_RGB32);
    background.fill(QColor(40, 30, 20));
    background.save(staging + "/Background.jpg", "JPEG");
    MenuBoard board;
    board.NumberOfColumns = 2;
    board.NumberOfRows = 12;
    QString fontList;
    for (int i = 0; i < families.size(); ++i) {
        MenuStrip& s = board.strip(i % 2, i / 2);
        s.MainItem.Text = QStringLiteral("Item %1").arg(i);
        s.MainItem.Font = families[i];
        s.Prices.Text = QStringLiteral("4.99");
        s.Prices.Font = families[i];
        if (carried) {
            const QString file = QStringLiteral("font%1.ttf").arg(i);
            QFile f(staging + "/" + file);
            if (f.open(QIODevice::WriteOnly))
                f.write(test::MakeTestFont(families[i]));
            fontList += families[i] + QLatin1Char(',') + file + QLatin1Char(';');
        }
    }
    PackRequest request;
    request.packagePath = gFolder->filePath(name + "_LAYOUT.TABLOR");
    request.workFolder = staging;
    request.backgroundSource = staging + "/Background.jpg";
    request.documentText = WriteLayoutDocument(board, QStringLiteral("Background.jpg"));
    request.layoutFontList = fontList;
    return Pack(request, nullptr) == PackResult::Failed ? QString() : request.packagePath;
}

void BM_OpenPackage(benchmark::State& state)
{
    const bool carried = state.range(0) > 0;
    QStringList families;
    for (int i = 0; i < kFonts; ++i)
        families << test::UniqueFamily(QStringLiteral("Bench Carried"));
    const QString package = MakePackage(carried ? "Carrying" : "Bare", families, carried);
    test::FakeControls controls;
    test::ScriptedPrompter prompter;
    auto dlg = bench::StartEditor(controls, prompter, gFolder->filePath(carried ? "carrying" : "bare"), {});
    if (package.isEmpty() || !dlg) {
        state.SkipWithError("the package or the editor could not be set up");
        return;
    }
    for (auto _ : state) {
        prompter.files.push_back(package);
        dlg->OnCommand(ctl::OpenLayout);
        if (!dlg->context().LayoutLoaded() || LayoutCarriesFamily(families[0]) != carried) {
            state.SkipWithError("the package did not open as expected");
            break;
        }
        // The unscripted prompter answers the install offer and closes the
        // panel; its records would grow with every open.
        prompter.messages.clear();
        prompter.fontPanelRequests.clear();
    }
    state.counters["fonts"] = carried ? kFonts : 0;
    UnregisterLayoutFonts();
}
BENCHMARK(BM_OpenPackage)->Arg(0)->Arg(kFonts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    return bench::RunOffscreenBenchmarks(argc, argv);
}
