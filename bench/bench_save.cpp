// The save of a 3840 x 2160 board with pictures (full-resolution composition,
// TV JPEG, package, flushes) against its floor in the same run: decoding the
// background, encoding one JPEG of that size and writing the package's bytes.
// Also the package alone with already-compressed entries stored or deflated.
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "saving/save_core.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace sw;

namespace {

// Set in main to a folder that lives for the whole run; Work and Out are subfolders of it.
QTemporaryDir* gFolder = nullptr;
// Points at the static board Setup builds; the benchmarks only read it.
MenuBoard* gBoard = nullptr;

QString Work() { return gFolder->filePath("work"); }
QString Out() { return gFolder->filePath("out"); }

// A photograph-like image: gradients, strokes and grain, so the JPEG has the
// size and decode cost of a real background.
void WritePhoto(const QString& path, int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(40 + seed * 20, 30, 20));
    g.setColorAt(1, QColor(120, 90 + seed * 10, 60));
    p.fillRect(img.rect(), g);
    // Seeded, so each seed draws the same strokes and grain on every run.
    QRandomGenerator rng(seed);
    for (int i = 0; i < 400; ++i) {
        p.setPen(QPen(QColor::fromRgb(rng.generate()), 1 + rng.bounded(12)));
        p.drawLine(rng.bounded(w), rng.bounded(h), rng.bounded(w), rng.bounded(h));
    }
    p.end();
    // XORs 0 to 7 into the low bits of each pixel in every second row. The grain keeps the JPEG
    // from compressing as well as smooth gradients would.
    for (int y = 0; y < h; y += 2) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] ^= rng.bounded(8u);
    }
    img.save(path, "JPEG", 90);
}

// Must run once before any benchmark: the directories, the 3840 x 2160 background and the board,
// pictures included, all exist only after it.
void Setup()
{
    QDir().mkpath(Work());
    QDir().mkpath(Out());
    WritePhoto(Work() + "/Background.jpg", 3840, 2160, 1);
    // Static, so gBoard stays valid after Setup returns.
    static MenuBoard board;
    board.NumberOfColumns = 2;
    board.NumberOfRows = 16;
    int n = 0;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 16; ++r, ++n) {
            MenuStrip& s = board.strip(c, r);
            s.MainItem.Text = QStringLiteral("Double Cheeseburger %1").arg(n);
            s.MainItem.Font = QStringLiteral("DejaVu Sans");
            s.MainItem.Bold = true;
            s.SubItems.Text = QStringLiteral("lettuce, tomato, onion, pickles");
            s.SubItems.Yref = 0.5;
            s.SubItems.ScaleFactor = 0.6;
            s.Prices.Text = QStringLiteral("Sm^Lg\r\n4.99>520 Cal^6.49>780 Cal");
            s.Prices.Font = QStringLiteral("DejaVu Sans");
            s.Prices.Xref = 0.95;
            s.Prices.GroupAlignment = AlignRight;
            // A picture in every fourth strip (n = 0, 4, …, 28, so 8 of the 32). Each is its own
            // 1200 x 900 photo in the work folder, shown uncropped.
            if (n % 4 == 0) {
                const QString pic = Work() + QStringLiteral("/dish%1.jpg").arg(n);
                WritePhoto(pic, 1200, 900, n);
                s.SubImageFileName = pic;
                s.SubImageCropPercentageX = 100;
                s.SubImageCropPercentageY = 100;
                s.XSizeFactor = 0.4;
            }
        }
    }
    board.BackgroundFileName = Work() + "/Background.jpg";
    gBoard = &board;
}

void BM_Save3840x2160(benchmark::State& state)
{
    SaveRequest request;
    request.packagePath = Out() + "/Bench_LAYOUT.TABLOR";
    request.workFolder = Work();
    qint64 bytes = 0;
    for (auto _ : state) {
        const SaveResult r = SaveLayoutFiles(*gBoard, request);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.error));
        // Only the last iteration's package and TV image sizes are kept for the MB_written
        // counter.
        bytes = QFileInfo(r.packagePath).size() + QFileInfo(r.tvImagePath).size();
    }
    state.counters["MB_written"] = double(bytes) / 1e6;
}

// What no save can avoid: the background decoded, one 3840 x 2160 JPEG
// encoded, and as many bytes as the package holds written and flushed.
void BM_Floor3840x2160(benchmark::State& state)
{
    // Reads the package the save benchmark wrote, so this depends on that one running first in the
    // same process and skips when the file is missing or empty.
    QFile packageFile(Out() + "/Bench_LAYOUT.TABLOR");
    QByteArray packageBytes;
    if (packageFile.open(QIODevice::ReadOnly))
        packageBytes = packageFile.readAll();
    if (packageBytes.isEmpty()) {
        state.SkipWithError("run BM_Save3840x2160 first");
        return;
    }
    for (auto _ : state) {
        // Decoding the background is timed inside the loop, as a save must decode it too.
        const Bitmap background = Bitmap::FromFile(gBoard->BackgroundFileName);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // Encodes the decoded background into memory only; no JPEG file is written.
        writer.setQuality(84);
        writer.write(background.image());
        benchmark::DoNotOptimize(jpeg.size());
        // Writes exactly as many bytes as the package holds, through the same durable write.
        if (!WriteFileDurably(Out() + "/floor.bin", packageBytes))
            state.SkipWithError("cannot write");
    }
}

// The request, document text and picture list are built once, so each iteration times only Pack;
// `store` chooses whether already-compressed pictures are stored or deflated.
void PackOnly(benchmark::State& state, bool store)
{
    PackRequest request;
    request.packagePath = Out() + "/Pack_LAYOUT.TABLOR";
    request.workFolder = Work();
    request.backgroundSource = gBoard->BackgroundFileName;
    request.documentText = WriteLayoutDocument(*gBoard, "Background.jpg");
    request.picturePaths = PicturePathsOfBoard(*gBoard);
    request.storeCompressedImages = store;
    for (auto _ : state) {
        QString error;
        if (Pack(request, &error) == PackResult::Failed)
            state.SkipWithError(qPrintable(error));
    }
    // Size of the package the last iteration left on disk.
    state.counters["MB_package"] = double(QFileInfo(request.packagePath).size()) / 1e6;
}

void BM_PackStoringImages(benchmark::State& state) { PackOnly(state, true); }
void BM_PackDeflatingImages(benchmark::State& state) { PackOnly(state, false); }

} // namespace

// A fixed eight iterations each, so every benchmark runs the same number of multi-megabyte saves
// or writes.
BENCHMARK(BM_Save3840x2160)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Floor3840x2160)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PackStoringImages)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PackDeflatingImages)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv)
{
    // Forces the offscreen platform unless one is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    gFolder = &folder;
    // Runs after gFolder is set, since Work and Out read it, and before the benchmarks, which read
    // gBoard.
    Setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
