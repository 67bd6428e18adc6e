// --save: layouts of every kind the suite makes are saved and read back the
// same, refusals leave files alone, and a save killed at any moment never
// costs the previous package or leaves a half-written TV image.
#include "cli/cli.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "layout_io/scramble.h"
#include "layout_io/zip_builder.h"
#include "support/fixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace sw;

namespace {

// Result of one CLI call made in this process: the exit status and all text written to standard
// output and standard error.
struct CliRun {
    int status = -1;
    QString out, err;
};

// Runs an entry point such as cli::RunSave or cli::RunDump directly, with its two streams writing
// into the strings of the result, so the tests need no child process.
CliRun Cli(int (*entry)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = entry(args, out, err);
    return r;
}

// File paths in a dump name private working folders; only the file names
// belong to the layout.
QJsonValue WithoutFolders(const QJsonValue& v)
{
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Only these two keys are cut down to the text after the last '/', e.g.
            // ".../src_Rich/Shake.png" becomes "Shake.png"; a value with no '/' is kept whole.
            // Every other value is walked in turn, so strips nested at any depth are covered.
            if (it.key() == "BackgroundFileName" || it.key() == "SubImageFileName")
                it.value() = it.value().toString().section('/', -1);
            else
                it.value() = WithoutFolders(it.value());
        }
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = WithoutFolders(*it);
        return a;
    }
    return v;
}

QString DumpOf(const QString& file)
{
    // A failed dump is only an EXPECT; its output then parses as an empty object, so the returned
    // text is "{}" and any comparison against a good dump fails.
    const CliRun r = Cli(cli::RunDump, {file});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = WithoutFolders(QJsonDocument::fromJson(r.out.toUtf8()).object()).toObject();
    // Compact JSON, so two dumps of the same layout compare equal as plain strings.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QByteArray Digest(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty digest, which differs from any real hash, so a
    // comparison also catches a file that vanished.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QByteArray Jpeg(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class SaveCli : public SwTest {
protected:
    // A package of our own writer and packer with the given board on a
    // background of `size`; the pictures the strips name are made as PNGs.
    QString pack(const QString& name, QSize size, const std::function<void(MenuBoard&, const QString&)>& fill)
    {
        const QString src = tempPath("src_" + name);
        QDir().mkpath(src);
        writeFile("src_" + name + "/Background.jpg", Jpeg(size, QColor(40, 70, 100)));
        MenuBoard board;
        fill(board, src);
        PackRequest request;
        request.packagePath = tempPath(name);
        request.workFolder = src;
        request.backgroundSource = src + "/Background.jpg";
        // Each strip that names a picture gets a 24x24 PNG at that path, coloured from its
        // position; e.g. strip (2, 1) gets (180, 20, 200). Each path is also listed for packing.
        for (int c = 0; c < board.usedColumns(); ++c)
            for (int r = 0; r < board.usedRows(); ++r)
                if (!board.strip(c, r).SubImageFileName.isEmpty()) {
                    QImage pic(24, 24, QImage::Format_RGB32);
                    pic.fill(QColor(c * 90, r * 20, 200));
                    pic.save(board.strip(c, r).SubImageFileName, "PNG");
                    request.picturePaths << board.strip(c, r).SubImageFileName;
                }
        // The document names the background by its bare name, matching the Background.jpg in the
        // work folder.
        request.documentText = WriteLayoutDocument(board, "Background.jpg");
        QString error;
        // Any result other than Failed is accepted, and a failure is only an EXPECT, so the path
        // is still returned and later steps fail on it.
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }
};

void RichStrips(MenuBoard& board, const QString& src)
{
    // Strip (1, 12) sets many non-default fields at once: colours, italics, crop, brightness,
    // size, text with CRLF and a non-ASCII letter, and a price with angle brackets. Three more
    // strips reach column 0 and the last column, so a save must carry every one of them.
    board.NumberOfColumns = 3;
    board.NumberOfRows = 24;
    MenuStrip& s = board.strip(1, 12);
    s.BackGroundColor = Rgb(255, 255, 0);
    s.CaloriesTextColor = Rgb(0, 128, 255);
    s.CaloriesItalics = true;
    s.PriceTabSpacingFactor = 9.0;
    s.SubImageFileName = src + "/Shake.png";
    s.SubImageFrameIndex = 4;
    s.SubImageCropPercentageX = 90;
    s.SubImageCropPercentageY = 80;
    s.SubImageBrightnessFactor = 40;
    s.XSizeFactor = 1.5;
    s.MainItem.Text = "Shake & Fries\r\nCafé";
    s.MainItem.Font = "DejaVu Sans";
    s.MainItem.Bold = true;
    s.SubItems.Text = "vanilla";
    s.Prices.Text = "$3.49 <420 Cal>";
    board.strip(0, 3).SubImageFrameIndex = 2;
    board.strip(2, 0).MainItem.Text = "Last";
    board.strip(2, 1).SubImageFileName = src + "/Logo_1.png";
}

TEST_F(SaveCli, EveryKindOfLayoutReadsBackTheSameAfterASave)
{
    // The file handed to --save, and the package path the save must report on its first line.
    struct Source {
        QString path;
        QString expectedPackage;
    };
    std::vector<Source> sources;
    // The sample is copied so that reading and saving happen in the test's own temporary folder.
    QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", tempPath("Sample_LAYOUT.TABLOR"));
    sources.push_back({tempPath("Sample_LAYOUT.TABLOR"), tempPath("out/Sample_LAYOUT.TABLOR")});
    pack("Rich_LAYOUT.TABLOR", {640, 360}, RichStrips);
    // Chosen as its TV image, which stands for the package.
    sources.push_back({tempPath("Rich_TV.jpg"), tempPath("out/Rich_LAYOUT.TABLOR")});
    // A portrait board whose name carries _WHITE_PRINT_BGND; the saved package must keep that same
    // name.
    pack("White_LAYOUT_WHITE_PRINT_BGND.TABLOR", {200, 300}, [](MenuBoard& b, const QString&) {
        b.WhitePrintBackground = true;
        b.NumberOfRows = 4;
        b.strip(0, 0).MainItem.Text = "Tall";
    });
    sources.push_back(
        {tempPath("White_LAYOUT_WHITE_PRINT_BGND.TABLOR"), tempPath("out/White_LAYOUT_WHITE_PRINT_BGND.TABLOR")});
    // Older entry names inside the package.
    const QString olderDoc = WriteLayoutDocument(MenuBoard{}, "Old-TABLORBGD.jpg");
    // An archive built by hand, with a scrambled UTF-16LE document and an older background entry
    // name. ASSERT stops the test if it cannot be written.
    ASSERT_TRUE(test::WriteZip(tempPath("Old_LAYOUT.TABLOR"),
                               {{"TablorLayout_Old.XTABLOR", ToUtf16LeBytes(Scramble(olderDoc))},
                                {"Old-TABLORBGD.jpg", Jpeg({160, 90}, Qt::gray)}}));
    sources.push_back({tempPath("Old_LAYOUT.TABLOR"), tempPath("out/Old_LAYOUT.TABLOR")});

    // The out folder must exist, because --out into a missing folder is refused.
    QDir().mkpath(tempPath("out"));
    for (const Source& s : sources) {
        SCOPED_TRACE(s.path.toStdString());
        const QString before = DumpOf(s.path);
        // The output path takes only its file name from the expected package, so the TV image
        // source Rich_TV.jpg saves to out/Rich_LAYOUT.TABLOR.
        const QString out = tempPath("out/" + QFileInfo(s.expectedPackage).fileName());
        const CliRun saved = Cli(cli::RunSave, {s.path, "--out", out});
        ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
        // A successful save prints exactly two lines: the package written, then its TV image.
        const QStringList lines = saved.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], s.expectedPackage);
        EXPECT_TRUE(QImageReader(lines[1]).canRead());
        EXPECT_EQ(DumpOf(lines[0]), before);
        EXPECT_EQ(DumpOf(lines[1]), before);  // the TV image leads back to the package
    }
}

TEST_F(SaveCli, AnOlderFolderLayoutSavesAsItsNewPackage)
{
    writeFile("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg", Jpeg({320, 180}, Qt::darkGreen));
    QImage fries(20, 20, QImage::Format_RGB32);
    fries.fill(Qt::yellow);
    QDir().mkpath(tempPath("Menus/Lunch_SupportFiles"));
    fries.save(tempPath("Menus/Lunch_SupportFiles/fries.png"));
    MenuBoard board;
    board.NumberOfRows = 4;
    board.strip(0, 0).MainItem.Text = "Burger";
    // A Windows-style path to the picture, as an older layout would store it.
    board.strip(0, 0).SubImageFileName = "C:\\Menus\\Lunch_SupportFiles\\fries.png";
    board.strip(0, 0).SubImageCropPercentageX = 100;
    board.strip(0, 0).SubImageCropPercentageY = 100;
    const QString doc = writeFile("Menus/TablorLayout_Lunch.XTABLOR",
                                  ToUtf16LeBytes(WriteLayoutDocument(board, "Lunch-TABLORBGD.jpg")));
    // The saved package calls its background Background.jpg, so the older name is swapped before
    // comparing.
    const QString before = DumpOf(doc).replace("Lunch-TABLORBGD.jpg", "Background.jpg");

    // Without --out, the outputs go beside the document and are named from the text after
    // "TablorLayout_": Lunch_LAYOUT.TABLOR and Lunch_TV.jpg.
    const CliRun saved = Cli(cli::RunSave, {doc});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, tempPath("Menus/Lunch_LAYOUT.TABLOR") + "\n" + tempPath("Menus/Lunch_TV.jpg") + "\n");
    EXPECT_EQ(DumpOf(tempPath("Menus/Lunch_LAYOUT.TABLOR")), before);
    // Saving is not migrating: the older layout stays where it was.
    EXPECT_TRUE(QFile::exists(doc));
    EXPECT_TRUE(QFile::exists(tempPath("Menus/Lunch_SupportFiles/fries.png")));
}

TEST_F(SaveCli, RefusalsAndFailuresLeaveEveryFileAndSayWhyOnOneLine)
{
    const QString package = pack("Lunch_LAYOUT.TABLOR", {160, 90}, [](MenuBoard& b, const QString&) {
        b.strip(0, 0).MainItem.Text = "Soup";
    });
    // Taken once, before every refusal, so one comparison at the end covers all the cases.
    const QByteArray old = Digest(package);
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{package}, "exists already"},                      // saving over itself needs --replace
        {{package, "--rotation", "up"}, "--rotation"},
        {{package, "--out"}, "--out needs a value"},
        {{package, "--bogus"}, "unknown option"},
        {{tempPath("none_LAYOUT.TABLOR")}, "cannot read"},
        {{package, "--out", tempPath("no/such/folder/X")}, "does not exist"},
        {{}, "needs a SOURCE"},
    };
    // Each case must exit 1, print nothing on standard output, and write exactly one line to
    // standard error that starts with "signwright: " and holds the given reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = Cli(cli::RunSave, c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_TRUE(r.err.startsWith("signwright: ") && r.err.contains(c.says)) << r.err.toStdString();
    }
    EXPECT_EQ(Digest(package), old);
    // No refused call may have written a TV image beside the package.
    EXPECT_FALSE(QFile::exists(tempPath("Lunch_TV.jpg")));

    // With --replace, saving over itself succeeds, and --white-print puts _WHITE_PRINT_BGND into
    // the names of both the package and the TV image.
    const CliRun replaced = Cli(cli::RunSave, {package, "--replace", "--white-print"});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(replaced.out.trimmed().split('\n'),
              QStringList({tempPath("Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR"), tempPath("Lunch_TV_WHITE_PRINT_BGND.jpg")}));
}

#ifdef SW_SIGNWRIGHT_BINARY
// The real program is killed at a spread of moments during a save over its
// own package. The package must open every time with the content it had, and
// the TV image must be the old file or a complete new one.
TEST_F(SaveCli, ASaveKilledAtAnyMomentKeepsTheOldPackageAndAWholeTvImage)
{
    // A full-HD background with eight pictures makes the save long enough for the kills to land at
    // different stages.
    const QString package = pack("Kill_LAYOUT.TABLOR", {1920, 1080}, [](MenuBoard& b, const QString& src) {
        b.NumberOfRows = 8;
        for (int r = 0; r < 8; ++r) {
            b.strip(0, r).MainItem.Text = QString("Item %1").arg(r);
            b.strip(0, r).Prices.Text = "4.99";
            b.strip(1, r).SubImageFileName = src + QString("/pic%1.png").arg(r);
            b.strip(1, r).SubImageCropPercentageX = 100;
            b.strip(1, r).SubImageCropPercentageY = 100;
        }
    });
    const QString tv = tempPath("Kill_TV.jpg");
    writeFile("Kill_TV.jpg", Jpeg({64, 36}, Qt::magenta));  // the "old" TV image
    const QByteArray oldTv = Digest(tv);
    const QString before = DumpOf(package);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the real binary run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Every run is the same save over its own package; --replace avoids the "exists already"
    // refusal.
    auto start = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.start(SW_SIGNWRIGHT_BINARY, {"--save", package, "--replace"});
        return p.waitForStarted();
    };

    // One whole save, to spread the kills over its length.
    QElapsedTimer clock;
    clock.start();
    {
        QProcess p;
        ASSERT_TRUE(start(p));
        ASSERT_TRUE(p.waitForFinished(20000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    const qint64 whole = clock.elapsed();
    writeFile("Kill_TV.jpg", Jpeg({64, 36}, Qt::magenta));

    constexpr int kKills = 10;
    int completeNewTv = 0;
    for (int k = 0; k < kKills; ++k) {
        // Delays run from 0 to 1.2 times one whole save. E.g. with whole = 1000 ms, k = 1 gives
        // 133 ms and k = 9 gives 1200 ms. The last delays come after a finished save. Multiplying
        // first keeps the integer division exact enough.
        const qint64 delay = whole * 12 * k / (10 * (kKills - 1));
        SCOPED_TRACE(delay);
        QProcess p;
        ASSERT_TRUE(start(p));
        QThread::msleep(static_cast<unsigned long>(delay));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(5000);

        // After every kill the package must read back unchanged and pass the archive check.
        EXPECT_EQ(DumpOf(package), before);
        QString error;
        EXPECT_TRUE(VerifyPackageArchive(package, -1, &error)) << error.toStdString();
        if (Digest(tv) != oldTv) {
            QImageReader reader(tv);
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), QSize(1920, 1080)) << reader.errorString().toStdString();
            ++completeNewTv;
            writeFile("Kill_TV.jpg", Jpeg({64, 36}, Qt::magenta));
        }
    }
    // The spread reached both ends: early kills keep the old image, the last
    // ones come after a complete save.
    EXPECT_GT(completeNewTv, 0);
    // The kill at 0 ms should land before any new image exists, so not every kill may end with a
    // new one.
    EXPECT_LT(completeNewTv, kKills);
}
#endif

} // namespace
