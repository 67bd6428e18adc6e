// The command-line options on crafted input: paths that are not files, names
// with control characters, cut-short layouts, oversized images, and private
// working folders left by a killed run.
#include "cli/board_json.h"
#include "cli/cli.h"
#include "cli/cli_support.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "platform/data_folders.h"
#include "support/fixture.h"
#include "support/hostile_images.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QTextStream>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unzip.h>
#include <zip.h>

using namespace sw;

namespace {

// The status stays -1 until the option returns.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Calls any option entry point with string-backed streams and returns what it wrote, so one test
// can keep several runs side by side.
template <typename Entry>
CliRun RunCli(Entry entry, const QStringList& args)
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = entry(args, out, err);
    out.flush();
    err.flush();
    return run;
}

// Writes a zip with minizip exactly as given, so entry names and contents can be ones Pack would
// never produce.
bool WriteRawZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // Once a step fails, short-circuiting skips the remaining steps, but the archive is still
    // closed. The result is false if any step or the close failed.
    bool ok = true;
    for (const auto& [name, data] : entries) {
        // Zeroed info gives the entries no timestamps or attributes.
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A real 64 x 36 dark blue JPEG held in memory, small enough for every option to decode.
QByteArray SmallJpeg()
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class CliHostile : public SwTest {
protected:
    // A package of a 1 x 4 board whose strip (0, 0) names `picture`, with
    // the given background and document text (cut when `cut`).
    QString package(const QByteArray& background, const QByteArray& picture, bool cut = false,
                    const QByteArray& extraName = {})
    {
        // One column of four rows, with the soup in strip (0, 0).
        MenuBoard board;
        board.NumberOfColumns = 1;
        board.NumberOfRows = 4;
        board.strip(0, 0).MainItem.Text = "Soup";
        // The picture is named by a Windows path while the package holds it only as dish.jpg; the
        // warnings in the tests below name dish.jpg.
        board.strip(0, 0).SubImageFileName = "C:\\x\\dish.jpg";
        QString text = WriteLayoutDocument(board, "Background.jpg");
        // The stored document runs backwards: a file cut short loses its start.
        if (cut)
            text = text.mid(text.indexOf("<MenuGeneralData>"));
        // The entries are the background, the document in stored form as Layout.XTABLOR, and the
        // picture.
        QList<QPair<QByteArray, QByteArray>> entries = {{"Background.jpg", background},
                                                        {"Layout.XTABLOR", ToStored(text)},
                                                        {"dish.jpg", picture}};
        // An extra entry with the given name and one byte of content.
        if (!extraName.isEmpty())
            entries.append({extraName, "x"});
        const QString path = tempPath("Menu_LAYOUT.TABLOR");
        EXPECT_TRUE(WriteRawZip(path, entries));
        return path;
    }
    // In stored form the characters are in reverse order and each UTF-16 unit is raised by one,
    // then written as raw UTF-16 in host byte order; "ab" becomes "cb".
    static QByteArray ToStored(const QString& plain)
    {
        QString scrambled;
        for (qsizetype i = plain.size() - 1; i >= 0; --i)
            scrambled += QChar(char16_t(plain[i].unicode() + 1));
        return QByteArray(reinterpret_cast<const char*>(scrambled.utf16()), scrambled.size() * 2);
    }
    // An empty listing of ZPF entries in the program data folder, hidden ones included, means no
    // run left a working folder behind.
    bool NoWorkingFolderLeft() const
    {
        return QDir(ProgramDataFolder()).entryList({"ZPF*"}, QDir::AllEntries | QDir::Hidden).isEmpty();
    }
};

} // namespace

TEST_F(CliHostile, DumpRefusesWhatIsNotAPlainFileWithoutBlocking)
{
    // A FIFO under a package's name: opening it for reading would wait for a writer, so a refusal
    // within 2 s shows the dump checked what the path is before reading it.
    const QString fifo = tempPath("Lunch_LAYOUT.TABLOR");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A folder named like a layout document.
    QDir().mkpath(tempPath("folder.XTABLOR"));
    for (const QString& path : {fifo, tempPath("folder.XTABLOR")}) {
        QElapsedTimer timer;
        timer.start();
        const CliRun run = RunCli(cli::RunDump, {path});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("is not a file")) << run.err.toStdString();
        EXPECT_LT(timer.elapsed(), 2000);
    }
    // The TV renderer refuses the FIFO as well.
    const CliRun render = RunCli(cli::RunRenderTv, {fifo});
    EXPECT_EQ(render.status, 1);
}

TEST_F(CliHostile, NamesFromPackagesArePrintedWithControlCharactersEscaped)
{
    EXPECT_EQ(cli::EscapeForTerminal(QString("a\x1b[2Jb\r\n") + QChar(0x202E) + "gpj.exe" + QChar(0x85)),
              "a\\x1b[2Jb\\x0d\\x0a\\u202egpj.exe\\x85");
    // The extra entry's name holds an escape sequence and a BEL; the dump reports it on standard
    // error only in escaped form.
    const CliRun run = RunCli(cli::RunDump, {package(SmallJpeg(), SmallJpeg(), false, "evil\x1b]0;owned\x07.jpg")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("evil\\x1b]0;owned\\x07.jpg")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QChar(0x1b)));
    EXPECT_TRUE(NoWorkingFolderLeft());
}

TEST_F(CliHostile, SavesAndFailuresPrintNamesWithControlCharactersEscaped)
{
    // What a save was without: names from the package.
    MenuBoard board;
    // A package with no picture entry and a font that has no file, both names holding control
    // characters.
    board.NumberOfColumns = 1;
    board.NumberOfRows = 4;
    board.strip(0, 0).MainItem.Text = "Soup";
    board.strip(0, 0).MainItem.Font = "Evil\x1b[2J Family";
    board.strip(0, 0).SubImageFileName = "C:\\x\\evil\x1b]0;owned\x07.jpg";
    const QString menu = tempPath("Menu_LAYOUT.TABLOR");
    ASSERT_TRUE(WriteRawZip(menu, {{"Background.jpg", SmallJpeg()},
                                   {"Layout.XTABLOR", ToStored(WriteLayoutDocument(board, "Background.jpg"))}}));
    // The save succeeds and says what it saved without, with every name escaped.
    const CliRun saved = RunCli(cli::RunSave, {menu, "--out", tempPath("Saved")});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains("picture not found, saved without it: ")) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains("evil\\x1b]0;owned\\x07.jpg")) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains("no font file for Evil\\x1b[2J Family")) << saved.err.toStdString();
    EXPECT_FALSE(saved.err.contains(QChar(0x1b)));

    // Why an option failed: here the name of the file it was given.
    const QString named = tempPath("evil\x1b]0;owned\x07_LAYOUT.TABLOR");
    // import-items takes the CSV first; thumbnail takes an output path and a size.
    const struct {
        int (*option)(const QStringList&, QTextStream&, QTextStream&);
        QStringList args;
    } cases[] = {
        {cli::RunSave, {named}},
        {cli::RunExportItems, {named}},
        {cli::RunImportItems, {tempPath("items.csv"), named}},
        {cli::RunCheck, {named}},
        {cli::RunRenderTv, {named}},
        {cli::RunThumbnail, {named, tempPath("thumbnail.png"), "128"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCli(c.option, c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("evil\\x1b]0;owned\\x07_LAYOUT.TABLOR")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QChar(0x1b)));
    }
    EXPECT_TRUE(NoWorkingFolderLeft());
}

TEST_F(CliHostile, CutShortLayoutsAndOversizedImagesAreNamedOnStandardError)
{
    // A JPEG whose header declares 16000 x 16000 pixels.
    const QByteArray huge = test::JpegDeclaring(16000, 16000);
    // A cut document and an oversized picture: the dump still succeeds and warns about both.
    CliRun run = RunCli(cli::RunDump, {package(SmallJpeg(), huge, true)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("warning: the layout document ends early")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("dish.jpg (16000 x 16000)")) << run.err.toStdString();

    // The TV image is drawn without the picture...
    run = RunCli(cli::RunRenderTv, {package(SmallJpeg(), huge), "--out", tempPath("tv.jpg")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("dish.jpg (16000 x 16000)")) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(tempPath("tv.jpg")));
    // ...but cannot be made from such a background.
    QElapsedTimer timer;
    timer.start();
    // An oversized background cannot be left out: status 1, a single error line, and all within 2
    // s.
    run = RunCli(cli::RunRenderTv, {package(huge, SmallJpeg()), "--out", tempPath("tv2.jpg")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("declares 16000 x 16000 pixels")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(NoWorkingFolderLeft());
}

TEST_F(CliHostile, WorkingFoldersOfKilledRunsAreRemovedAtTheNextStart)
{
    // A folder a killed run left: no lock is held on it.
    const QString stale = ProgramDataFolder() + "/ZPF12345";
    // A stale folder holding a document and a lock file.
    QDir().mkpath(stale);
    QFile(stale + "/Layout.XTABLOR").open(QIODevice::WriteOnly);
    QFile(stale + "/.lock").open(QIODevice::WriteOnly);
    {
        // Making a work folder removes stale ZPF folders that hold no lock and creates the
        // folder's own.
        cli::CliWorkFolder work;
        ASSERT_TRUE(work.isValid());
        EXPECT_FALSE(QFileInfo::exists(stale));
        EXPECT_TRUE(QFileInfo(work.path()).isDir());
    }
    // Leaving the scope removes the folder it made as well.
    EXPECT_TRUE(NoWorkingFolderLeft());
}

TEST_F(CliHostile, TheDumpWrittenStripByStripIsTheWholeObjectsJson)
{
    MenuBoard board;
    board.NumberOfColumns = 2;
    board.NumberOfRows = 4;
    // Quotes, CRLF, markup and a fake "Strips" key check that the streamed writer escapes strings
    // just as QJsonDocument does.
    board.BackgroundFileName = "/w/\"Strips\":[]/Background.jpg";
    board.strip(0, 1).MainItem.Text = "Soup \"of the day\"\r\n<b>";
    board.strip(1, 3).Prices.Text = "4.99^5.99";
    board.strip(1, 0).BackGroundColor = 0x0000FF;
    QString streamed;
    QTextStream out(&streamed);
    cli::WriteBoardJson(board, out);
    out.flush();
    // Writing strip by strip must give the same text as building the whole object and writing it
    // compact.
    EXPECT_EQ(streamed, QString::fromUtf8(QJsonDocument(cli::BoardToJson(board)).toJson(QJsonDocument::Compact)));
    // An empty board must match as well.
    MenuBoard empty;
    streamed.clear();
    cli::WriteBoardJson(empty, out);
    out.flush();
    EXPECT_EQ(streamed, QString::fromUtf8(QJsonDocument(cli::BoardToJson(empty)).toJson(QJsonDocument::Compact)));
}

TEST_F(CliHostile, OlderLayoutNamingFilesOutsideItsFolderIsDumpedWithoutThem)
{
    // A file outside the menus folder that the document points at.
    writeFile("secret.jpg", "not a picture of the layout");
    // An older bare document, neither packaged nor reversed, in plain UTF-16; its background and
    // picture paths climb out of menus/ with ..\.
    const QString text = "<MenuData><MenuGeneralData><BackgroundFileName>..\\secret.jpg</BackgroundFileName>"
                         "<NumberOfColumns>1</NumberOfColumns><NumberOfRows>4</NumberOfRows></MenuGeneralData>"
                         "<StripsData><Strip0-0><SubImageFileName>..\\..\\secret.jpg</SubImageFileName>"
                         "<MainItemTextParams><Text>Soup</Text></MainItemTextParams></Strip0-0></StripsData></MenuData>";
    const QString document = writeFile("menus/TablorLayout_Lunch.XTABLOR",
                                       QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    const CliRun run = RunCli(cli::RunDump, {document});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Both paths are reported and left out, so nothing of the secret file appears in the dump.
    EXPECT_TRUE(run.err.contains("not in the layout's folder: ..\\secret.jpg")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("not in the layout's folder: ..\\..\\secret.jpg")) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("secret")) << run.out.toStdString();
}
