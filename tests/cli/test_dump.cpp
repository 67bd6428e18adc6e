/*
 * Exercises the dump command, which prints a layout as one line of JSON. Dump runs cli::RunDump
 * with its output and error streams captured into a DumpRun. DumpTest points TMPDIR at a folder
 * under the test's temporary path, so TempFolderIsEmpty can show that no temporary files or ZPF
 * working folders in the program data folder outlive a run. The tests cover a package made by the
 * program's own writer and packer, a UTF-16 legacy document with Windows support-folder paths,
 * inputs that must fail with status 1, and an archive entry the unpacker refuses while the layout
 * is still dumped.
 */
#include "cli/board_json.h"
#include "cli/cli.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "layout_io/scramble.h"
#include "platform/data_folders.h"
#include "support/fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <gtest/gtest.h>

#include <unzip.h>
#include <zip.h>

using namespace sw;

namespace {

// Result of one dump run; status starts at -1, so a run that never sets it passes neither as
// success nor as the failure code 1.
struct DumpRun {
    int status = -1;
    QString out;
    QString err;
};

// Both streams are flushed before returning because QTextStream buffers its writes; without this
// the returned strings could lack output still held in the streams.
DumpRun Dump(const QStringList& args)
{
    DumpRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = cli::RunDump(args, out, err);
    out.flush();
    err.flush();
    return run;
}

// Builds an XML element with no escaping, so a value can itself be markup: El("NumberOfRows",
// "250") gives "<NumberOfRows>250</NumberOfRows>", and nested El calls build a strip element
// around its field.
QString El(const QString& tag, const QString& value) { return "<" + tag + ">" + value + "</" + tag + ">"; }

// A package holding the given entries, made with minizip directly so that the
// test does not depend on our own packer for entries it would never write.
bool WriteRawZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    // APPEND_STATUS_CREATE starts a new archive at path; entry names are stored exactly as given,
    // including names such as "../escape.txt" that the packer would not write.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // Once one minizip call fails, ok short-circuits every later call for the remaining entries,
    // but the loop still finishes and the handle is still closed.
    bool ok = true;
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose runs before ok is tested, so the handle is released even when an entry failed; the
    // result is true only if every step and the close succeeded.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Redirects TMPDIR for each test and restores it afterwards, so the temporary files a dump makes
// land in a folder the test can inspect.
class DumpTest : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // The previous value is kept before the override; an unset TMPDIR and an empty one both
        // come back as unset in TearDown.
        savedTmp_ = qgetenv("TMPDIR");
        // The folder is created before TMPDIR points at it, so code that makes temporary files
        // finds it in place.
        QDir().mkpath(tempPath("tmp"));
        qputenv("TMPDIR", QFile::encodeName(tempPath("tmp")));
    }
    void TearDown() override
    {
        if (savedTmp_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp_);
        SwTest::TearDown();
    }
    // Nothing is left in the temporary folder, nor a working folder in the
    // program's data folder.
    bool TempFolderIsEmpty() const
    {
        // In the temporary folder hidden entries count too; in the program data folder only names
        // matching ZPF* count, which also keeps "." and ".." out of that list.
        return QDir(tempPath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()
            && QDir(ProgramDataFolder()).entryList({"ZPF*"}, QDir::AllEntries | QDir::Hidden).isEmpty();
    }

private:
    QByteArray savedTmp_;
};

} // namespace

// Builds a board, packs it, dumps it through its TV image name and checks every field of the
// dumped strips, including defaults that are never set here.
TEST_F(DumpTest, PackageFromOurWriterAndPackerIsDumpedFieldByField)
{
    const QString save = tempPath("save");
    QDir().mkpath(save);
    writeFile("save/Background.jpg", "background");
    writeFile("save/Shake.jpg", "picture");

    MenuBoard board;
    board.NumberOfColumns = 3;
    board.NumberOfRows = 24;
    board.WhitePrintBackground = true;
    // strip() returns a reference, so the assignments below change the strip at column 1, row 12
    // in place.
    MenuStrip& s = board.strip(1, 12);
    s.BackGroundColor = Rgb(255, 255, 0);
    s.CaloriesTextColor = Rgb(0, 128, 255);
    s.CaloriesItalics = true;
    s.PriceTabSpacingFactor = 9.0;
    s.CaloriesSpacingFactor = 2.5;
    s.SubImageFileName = save + "/Shake.jpg";
    s.ImageHiddenOnWhite = true;
    s.SubImageFrameIndex = 4;
    s.SubImageCropPercentageX = 90;
    s.SubImageCropPercentageY = 80;
    s.SubImageCropOriginPercentageX = 5;
    s.SubImageCropOriginPercentageY = 10;
    s.SubImageBrightnessFactor = 40;
    s.XOffsetFactor = 0.5;
    s.YOffsetFactor = -0.25;
    s.XSizeFactor = 1.5;
    s.YSizeFactor = 2.0;
    // The CR LF and non-ASCII letter here, and the ampersand and angle brackets in the price text,
    // check that text survives the document round trip unchanged.
    s.MainItem.Text = "Shake & Fries\r\nCafé";
    s.MainItem.Font = "DejaVu Sans";
    s.MainItem.Bold = true;
    s.MainItem.CenterInStrip = true;
    s.SubItems.Text = "vanilla";
    s.SubItems.GroupAlignment = AlignCenter;
    s.SubItems.LineSpacingFactor = 1.25;
    s.Prices.Text = "$3.49 <420 Cal>";
    s.Prices.DropShadowColor = Rgb(0, 0, 0);
    board.strip(0, 3).SubImageFrameIndex = 2; // in use without text
    board.strip(2, 0).MainItem.Text = "Last";

    PackRequest request;
    request.packagePath = tempPath("Lunch_LAYOUT.TABLOR");
    request.workFolder = save;
    request.backgroundSource = save + "/Background.jpg";
    // The document names the background by file name only; the packer takes the file itself from
    // backgroundSource.
    request.documentText = WriteLayoutDocument(board, "Background.jpg");
    request.picturePaths = {s.SubImageFileName};
    QString error;
    // Any pack result other than Failed is accepted.
    ASSERT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();

    // A TV image leads to its package.
    const DumpRun run = Dump({tempPath("Lunch_TV.jpg")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    // The whole dump is one line, with exactly one newline, at its end.
    EXPECT_TRUE(run.out.endsWith('\n'));
    EXPECT_EQ(run.out.count('\n'), 1);
    QJsonParseError parse;
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError);

    EXPECT_EQ(root["NumberOfColumns"].toInt(), 3);
    EXPECT_EQ(root["NumberOfRows"].toInt(), 24);
    EXPECT_EQ(root["WhitePrintBackground"], QJsonValue(true));
    const QString background = root["BackgroundFileName"].toString();
    // Paths in the dump point into the ZPF working folder the dump unpacked into, even though that
    // folder is gone by the check below.
    EXPECT_TRUE(background.startsWith(ProgramDataFolder() + "/ZPF")) << background.toStdString();
    EXPECT_TRUE(background.endsWith("/Background.jpg"));
    // The private working folder is gone once the dump is done.
    EXPECT_TRUE(TempFolderIsEmpty());

    // Only the three strips in use appear, ordered by column before row: (0, 3), then (1, 12),
    // then (2, 0), which comes last although its row is 0.
    const QJsonArray strips = root["Strips"].toArray();
    ASSERT_EQ(strips.size(), 3);
    EXPECT_EQ(strips[0].toObject()["Column"].toInt(), 0);
    EXPECT_EQ(strips[0].toObject()["Row"].toInt(), 3);
    EXPECT_EQ(strips[2].toObject()["Column"].toInt(), 2);
    EXPECT_EQ(strips[2].toObject()["Row"].toInt(), 0);

    const QJsonObject j = strips[1].toObject();
    EXPECT_EQ(j["Column"].toInt(), 1);
    EXPECT_EQ(j["Row"].toInt(), 12);
    // Colors are dumped as "r,g,b" strings.
    EXPECT_EQ(j["BackGroundColor"].toString(), "255,255,0");
    EXPECT_EQ(j["CaloriesTextColor"].toString(), "0,128,255");
    EXPECT_EQ(j["CaloriesItalics"], QJsonValue(true));
    EXPECT_DOUBLE_EQ(j["PriceTabSpacingFactor"].toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(j["CaloriesSpacingFactor"].toDouble(), 2.5);
    // Pictures are unpacked into the same working folder as the background.
    EXPECT_EQ(j["SubImageFileName"].toString(), QFileInfo(background).path() + "/Shake.jpg");
    EXPECT_EQ(j["ImageHiddenOnWhite"], QJsonValue(true));
    EXPECT_EQ(j["SubImageFrameIndex"].toInt(), 4);
    EXPECT_EQ(j["SubImageCropPercentageX"].toInt(), 90);
    EXPECT_EQ(j["SubImageCropPercentageY"].toInt(), 80);
    EXPECT_EQ(j["SubImageCropOriginPercentageX"].toInt(), 5);
    EXPECT_EQ(j["SubImageCropOriginPercentageY"].toInt(), 10);
    EXPECT_EQ(j["SubImageBrightnessFactor"].toInt(), 40);
    EXPECT_DOUBLE_EQ(j["XOffsetFactor"].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(j["YOffsetFactor"].toDouble(), -0.25);
    EXPECT_DOUBLE_EQ(j["XSizeFactor"].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(j["YSizeFactor"].toDouble(), 2.0);

    const QJsonObject main = j["MainItem"].toObject();
    EXPECT_EQ(main["Text"].toString(), "Shake & Fries\r\nCafé");
    // Fields never set here are dumped with their default values, so these checks pin the main
    // item's defaults.
    EXPECT_EQ(main["TextColor"].toString(), "255,255,255");
    EXPECT_EQ(main["DropShadowColor"].toString(), "0,0,1");
    EXPECT_EQ(main["Font"].toString(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(main["Xref"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(main["ScaleFactor"].toDouble(), 1.0);
    EXPECT_EQ(main["Bold"], QJsonValue(true));
    EXPECT_EQ(main["Italics"], QJsonValue(false));
    EXPECT_EQ(main["CenterInStrip"], QJsonValue(true));
    EXPECT_EQ(main["GroupAlignment"].toInt(), 0);
    const QJsonObject sub = j["SubItems"].toObject();
    EXPECT_EQ(sub["Text"].toString(), "vanilla");
    EXPECT_DOUBLE_EQ(sub["Xref"].toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(sub["Yref"].toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(sub["LineSpacingFactor"].toDouble(), 1.25);
    // AlignCenter is dumped as 1; the untouched prices item dumps 2 and the main item 0.
    EXPECT_EQ(sub["GroupAlignment"].toInt(), 1);
    const QJsonObject prices = j["Prices"].toObject();
    EXPECT_EQ(prices["Text"].toString(), "$3.49 <420 Cal>");
    EXPECT_EQ(prices["DropShadowColor"].toString(), "0,0,0");
    EXPECT_DOUBLE_EQ(prices["Xref"].toDouble(), 0.94);
    EXPECT_EQ(prices["GroupAlignment"].toInt(), 2);
}

// A UTF-16 legacy document whose paths point into a Windows support folder is dumped with those
// paths moved to the support folder beside the document, and with its row count capped.
TEST_F(DumpTest, LegacyDocumentIsDumpedWithItsSupportFolderPaths)
{
    const QString doc = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><MenuData><MenuGeneralData>"
        + El("BackgroundFileName", "C:\\Menus\\Lunch_SupportFiles\\Lunch-TABLORBGD.jpg")
        + El("NumberOfColumns", "1") + El("NumberOfRows", "250") + "</MenuGeneralData><StripsData>"
        + El("Strip0-199", El("SubImageFileName", "C:\\Menus\\Lunch_SupportFiles\\pie.jpg")) + "</StripsData></MenuData>";
    // The document is written as UTF-16 little-endian bytes, the encoding its XML declaration
    // names.
    const QString path = writeFile("Menus/TablorLayout_Lunch.XTABLOR", ToUtf16LeBytes(doc));
    const DumpRun run = Dump({path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // The 250 rows in the document come out as 200.
    EXPECT_EQ(root["NumberOfRows"].toInt(), 200);
    // C:\Menus\Lunch_SupportFiles\... becomes Menus/Lunch_SupportFiles/... under the temporary
    // path, beside Menus/TablorLayout_Lunch.XTABLOR.
    EXPECT_EQ(root["BackgroundFileName"].toString(), tempPath("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg"));
    const QJsonArray strips = root["Strips"].toArray();
    ASSERT_EQ(strips.size(), 1);
    // The element Strip0-199 yields the strip at column 0, row 199.
    EXPECT_EQ(strips[0].toObject()["Row"].toInt(), 199);
    EXPECT_EQ(strips[0].toObject()["SubImageFileName"].toString(), tempPath("Menus/Lunch_SupportFiles/pie.jpg"));
}

// Each input that cannot be dumped gives status 1, no standard output and exactly one error line
// that starts with the program's prefix.
TEST_F(DumpTest, WhatCannotBeDumpedIsOneLineOnStandardErrorAndStatusOne)
{
    // Contents that are not a layout document, under a layout document's extension.
    writeFile("photo.XTABLOR", QByteArray("\xFF\xD8\xFF\xE0 not a layout at all", 24));
    // Plain text under a package name, which is not a readable archive.
    writeFile("Broken_LAYOUT.TABLOR", "PK but not really a zip archive");
    // A readable archive that holds no layout document.
    ASSERT_TRUE(WriteRawZip(tempPath("NoDoc_LAYOUT.TABLOR"), {{"Background.jpg", "bg"}}));
    // The cases also cover a missing package, a TV image with no package beside it, a folder
    // instead of a file, no argument and two arguments.
    const QList<QStringList> cases = {{tempPath("photo.XTABLOR")},       {tempPath("Missing_LAYOUT.TABLOR")},
                                      {tempPath("Missing_TV.jpg")},      {tempPath("Broken_LAYOUT.TABLOR")},
                                      {tempPath("NoDoc_LAYOUT.TABLOR")}, {tempPath()},
                                      {},                                {"a", "b"}};
    for (const QStringList& args : cases) {
        // Labels each failure with the arguments of the case that produced it.
        SCOPED_TRACE(args.join(' ').toStdString());
        const DumpRun run = Dump(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("signwright: "));
    }
    // The TV image name leads to the package name Missing_LAYOUT.TABLOR, and the error names that
    // package rather than the image.
    EXPECT_TRUE(Dump({tempPath("Missing_TV.jpg")}).err.contains("Missing_LAYOUT.TABLOR"));
    EXPECT_TRUE(Dump({tempPath("photo.XTABLOR")}).err.contains("not a layout"));
    // Failed runs also leave no temporary files or working folders behind.
    EXPECT_TRUE(TempFolderIsEmpty());
}

// An archive holding an entry named ../escape.txt still has its layout dumped with status 0; the
// refused entry is only named on standard error, and no file is written at the temporary path.
TEST_F(DumpTest, EntriesTheUnpackerRefusesAreReportedButTheLayoutIsDumped)
{
    MenuBoard board;
    board.strip(0, 0).MainItem.Text = "Soup";
    // The document is scrambled and encoded as UTF-16 little-endian by hand, because WriteRawZip
    // does not go through the packer.
    const QByteArray doc = ToUtf16LeBytes(Scramble(WriteLayoutDocument(board, "Background.jpg")));
    ASSERT_TRUE(WriteRawZip(tempPath("Soup_LAYOUT.TABLOR"),
                            {{"Layout.XTABLOR", doc}, {"Background.jpg", "bg"}, {"../escape.txt", "x"}}));
    const DumpRun run = Dump({tempPath("Soup_LAYOUT.TABLOR")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("escape.txt"));
    EXPECT_FALSE(QFileInfo::exists(tempPath("escape.txt")));
    // A lookup on a missing key gives an undefined value whose text is empty, so a wrongly shaped
    // dump fails this check instead of crashing.
    EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8())["Strips"][0]["MainItem"]["Text"].toString(), "Soup");
}
