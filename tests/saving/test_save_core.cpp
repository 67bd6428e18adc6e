/*
 * Saving a layout is tested end to end on real files. makePackage builds a source package with
 * Pack from a folder holding a background, a picture and the board document. OpenLayoutSource
 * unpacks that package into a working folder. saveAs turns the chosen name into a package path and
 * calls SaveLayoutFiles, which writes the layout package together with a _TV.jpg image beside it.
 * Zip entries are read back with minizip, and file digests and sorted folder listings show exactly
 * what a save changed or left alone.
 */
#include "cli/board_json.h"
#include "layout_io/document_writer.h"
#include "layout_io/font_list_file.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "saving/layout_source.h"
#include "saving/save_core.h"
#include "platform/data_folders.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <unzip.h>

using namespace sw;

namespace {

// method is the zip compression method number: 0 means stored, and Z_DEFLATED means deflated.
struct EntryInfo {
    QString name;
    int method;
};

// An archive that will not open gives an empty list. Entries are visited until unzGoToNextFile
// stops returning UNZ_OK. The 512-byte name buffer is zeroed and filled with at most 511 bytes, so
// the name always ends in a zero.
std::vector<EntryInfo> EntriesOf(const QString& archive)
{
    std::vector<EntryInfo> out;
    unzFile unz = unzOpen64(QFile::encodeName(archive).constData());
    if (!unz)
        return out;
    for (int r = unzGoToFirstFile(unz); r == UNZ_OK; r = unzGoToNextFile(unz)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(unz, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        out.push_back({QString::fromUtf8(name), int(info.compression_method)});
    }
    unzClose(unz);
    return out;
}

QStringList NamesOf(const QString& archive)
{
    QStringList names;
    for (const EntryInfo& e : EntriesOf(archive))
        names << e.name;
    return names;
}

// The SHA-256 of the whole file, or an empty array if the file cannot be opened.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The board as --dump shows it, with its private working folder taken out of
// the paths (every open unpacks into a folder of its own).
QString Json(const OpenedLayout& layout)
{
    // Each open unpacks into a folder of its own, so the folder's path is replaced by "<work>" to
    // let two opens of the same board compare equal.
    return QString::fromUtf8(QJsonDocument(cli::BoardToJson(layout.board)).toJson(QJsonDocument::Compact))
        .replace(layout.workFolder(), "<work>");
}

class SaveCore : public SwTest {
protected:
    // A 2 x 4 board on a 320 x 180 background: a priced text in DejaVu Sans in
    // strip (0, 0), the picture pie.png in strips (1, 0) and (1, 1), a red box
    // in strip (0, 1). Packed as `name` in the temporary folder.
    QString makePackage(const QString& name, QSize size = {320, 180})
    {
        // Each package name gets its own source folder, so two packages made in one test do not
        // share files.
        const QString src = tempPath("src_" + name);
        QDir().mkpath(src);
        QImage bg(size, QImage::Format_RGB32);
        bg.fill(QColor(30, 60, 90));
        EXPECT_TRUE(bg.save(src + "/Background.jpg", "JPEG"));
        QImage pie(16, 16, QImage::Format_RGB32);
        pie.fill(Qt::green);
        EXPECT_TRUE(pie.save(src + "/pie.png", "PNG"));

        MenuBoard board;
        board.NumberOfRows = 4;
        board.strip(0, 0).MainItem.Text = "Fish";
        board.strip(0, 0).MainItem.Font = "DejaVu Sans";
        board.strip(0, 0).Prices.Text = "4.99";
        board.strip(0, 0).Prices.Font = "DejaVu Sans";
        board.strip(0, 1).BackGroundColor = Rgb(255, 0, 0);
        // Both strips (1, 0) and (1, 1) use the same pie.png, so the save test can check that the
        // package holds it only once.
        for (int r : {0, 1}) {
            board.strip(1, r).SubImageFileName = src + "/pie.png";
            board.strip(1, r).SubImageCropPercentageX = 100;
            board.strip(1, r).SubImageCropPercentageY = 100;
        }
        PackRequest request;
        request.packagePath = tempPath(name);
        request.workFolder = src;
        request.backgroundSource = src + "/Background.jpg";
        request.documentText = WriteLayoutDocument(board, request.backgroundSource);
        request.picturePaths = {src + "/pie.png"};
        QString error;
        // This is an EXPECT because the helper returns a value; any result other than Failed is
        // accepted.
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }

    SaveResult saveAs(OpenedLayout& source, const QString& chosen, bool replace = true)
    {
        SaveRequest request;
        // PackagePathForSave maps the chosen name to the package path, for example
        // tempPath("Dinner") to Dinner_LAYOUT.TABLOR; the TV image is written beside it as
        // Dinner_TV.jpg.
        request.packagePath = PackagePathForSave(chosen, source.board.WhitePrintBackground);
        request.workFolder = source.workFolder();
        request.replaceExisting = replace;
        return SaveLayoutFiles(source.board, request);
    }

    QStringList folderListing(const QString& folder = {}) const
    {
        // Hidden entries are listed too, so a temporary file left over by a save would show up in
        // the comparison.
        return QDir(folder.isEmpty() ? tempPath() : folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                                       QDir::Name);
    }
};

TEST_F(SaveCore, WritesThePairThatReopensWithTheSameBoardAndItsFonts)
{
    const QString original = makePackage("Lunch_LAYOUT.TABLOR");
    OpenedLayout source;
    QString error;
    ASSERT_TRUE(OpenLayoutSource(original, source, &error)) << error.toStdString();
    const QString before = Json(source);
    const QStringList listingBefore = folderListing();

    const SaveResult r = saveAs(source, tempPath("Dinner"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.packagePath, tempPath("Dinner_LAYOUT.TABLOR"));
    EXPECT_EQ(r.tvImagePath, tempPath("Dinner_TV.jpg"));
    // Exactly the two products are new in the folder: no temporary is left.
    QStringList expected = listingBefore;
    expected << "Dinner_LAYOUT.TABLOR" << "Dinner_TV.jpg";
    expected.sort();
    EXPECT_EQ(folderListing(), expected);

    // The package holds the board, the picture once (two strips use it) and
    // the font file of the family the texts use, listed in FontFileNames.txt.
    const QStringList names = NamesOf(r.packagePath);
    EXPECT_EQ(names.count("pie.png"), 1);
    EXPECT_TRUE(names.contains("Background.jpg"));
    EXPECT_TRUE(names.contains("Layout.XTABLOR"));
    EXPECT_TRUE(names.contains("FontFileNames.txt"));
    // The font list starts with the family name and a comma; ParseLayoutFontList splits it into
    // one entry per font file.
    EXPECT_TRUE(r.layoutFontList.startsWith("DejaVu Sans,")) << r.layoutFontList.toStdString();
    const QList<FontFileEntry> fonts = ParseLayoutFontList(r.layoutFontList);
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_TRUE(names.contains(fonts.first().file));
    EXPECT_TRUE(r.missingFonts.isEmpty());
    EXPECT_TRUE(r.missingPictures.isEmpty());

    OpenedLayout reopened;
    // The pair is opened through its TV image: layoutPath resolves to the package beside it, and
    // the board must come back the same as before the save.
    ASSERT_TRUE(OpenLayoutSource(r.tvImagePath, reopened, &error)) << error.toStdString();
    EXPECT_EQ(reopened.layoutPath, r.packagePath);
    EXPECT_EQ(Json(reopened), before);
    EXPECT_EQ(ReadFontFileNames(reopened.workFolder()), fonts);
    const QImage tv(r.tvImagePath);
    // The TV image keeps the 320 x 180 size of the background.
    EXPECT_EQ(tv.size(), QSize(320, 180));
}

TEST_F(SaveCore, AlreadyCompressedPicturesAreStoredAndTheRestDeflated)
{
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(makePackage("A_LAYOUT.TABLOR"), source, nullptr));
    const SaveResult r = saveAs(source, tempPath("B.TABLOR"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const EntryInfo& e : EntriesOf(r.packagePath)) {
        const bool image = e.name.endsWith(".jpg") || e.name.endsWith(".png");
        // Pictures that are already compressed are stored (method 0); every other entry, including
        // Layout.XTABLOR, must be deflated.
        EXPECT_EQ(e.method, image ? 0 : Z_DEFLATED) << e.name.toStdString();
    }
}

TEST_F(SaveCore, AFailedSaveLeavesThePreviousPairAndNoTemporaryFiles)
{
    const QString package = makePackage("Lunch_LAYOUT.TABLOR");
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(package, source, nullptr));
    // Saving the package over itself first creates the Lunch_TV.jpg that completes the pair the
    // failed saves must leave unchanged.
    ASSERT_TRUE(saveAs(source, package).ok);
    const QByteArray oldPackage = Digest(package);
    const QByteArray oldTv = Digest(tempPath("Lunch_TV.jpg"));
    const QStringList listing = folderListing();

    // The board changed, but its background can no longer be read.
    source.board.strip(0, 0).Prices.Text = "5.49";
    const QString background = source.board.BackgroundFileName;
    // With its background renamed away the save cannot read it; the name is put back after the
    // save so the second case starts from a whole source.
    QFile::rename(background, background + ".gone");
    SaveResult r = saveAs(source, package);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    QFile::rename(background + ".gone", background);

    // A package that cannot be built (the working folder is a file).
    SaveRequest broken;
    broken.packagePath = package;
    // The working folder path names a file, so no package can be built from it.
    broken.workFolder = writeFile("not_a_folder", "x");
    r = SaveLayoutFiles(source.board, broken);
    EXPECT_FALSE(r.ok);

    // Both failures leave the old pair byte for byte unchanged, and the only new entry in the
    // folder is the test's own not_a_folder.
    EXPECT_EQ(Digest(package), oldPackage);
    EXPECT_EQ(Digest(tempPath("Lunch_TV.jpg")), oldTv);
    QStringList expected = listing;
    expected << "not_a_folder";
    expected.sort();
    EXPECT_EQ(folderListing(), expected);
}

TEST_F(SaveCore, AFolderInTheWayOfTheTvImageFailsBeforeAnythingIsWritten)
{
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(makePackage("Lunch_LAYOUT.TABLOR"), source, nullptr));
    // A folder named like the TV image, with a file of its own inside. The save must fail, name
    // the folder in its error, and leave it and its contents as they were, without writing a
    // package.
    QDir().mkpath(tempPath("out/Menu_TV.jpg"));
    QFile marker(tempPath("out/Menu_TV.jpg/keep.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("mine");
    marker.close();

    const SaveResult r = saveAs(source, tempPath("out/Menu"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("Menu_TV.jpg")) << r.error.toStdString();
    EXPECT_EQ(folderListing(tempPath("out")), QStringList{"Menu_TV.jpg"});
    EXPECT_EQ(folderListing(tempPath("out/Menu_TV.jpg")), QStringList{"keep.txt"});
}

TEST_F(SaveCore, ExistingFilesAreReplacedOnlyWhenAsked)
{
    const QString package = makePackage("Lunch_LAYOUT.TABLOR");
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(package, source, nullptr));
    const QByteArray old = Digest(package);
    // With replaceExisting off, an existing package refuses the save, and no TV image is written
    // either.
    SaveResult r = saveAs(source, package, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("exists already"));
    EXPECT_EQ(Digest(package), old);
    EXPECT_FALSE(QFile::exists(tempPath("Lunch_TV.jpg")));

    // Only the TV image is there: still refused.
    QFile::copy(package, tempPath("Other_TV.jpg"));
    EXPECT_FALSE(saveAs(source, tempPath("Other"), false).ok);
    EXPECT_FALSE(QFile::exists(tempPath("Other_LAYOUT.TABLOR")));

    r = saveAs(source, package, true);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

TEST_F(SaveCore, MissingPicturesAreNamedAndThePackageIsStillWritten)
{
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(makePackage("Lunch_LAYOUT.TABLOR"), source, nullptr));
    // A picture that does not exist is reported in missingPictures, while the package is still
    // written with the pictures that do exist.
    source.board.strip(0, 2).SubImageFileName = tempPath("nowhere/chips.png");
    source.board.strip(0, 2).SubImageCropPercentageX = 100;
    source.board.strip(0, 2).SubImageCropPercentageY = 100;
    source.board.strip(0, 3).MainItem.Text = "Soup";
    source.board.strip(0, 3).MainItem.Font = "No Such Family Anywhere";
    // Arial has no file here; Liberation Sans draws it to the same widths,
    // which is told apart from a family whose look is lost.
    source.board.strip(0, 1).MainItem.Text = "Tea";
    source.board.strip(0, 1).MainItem.Font = "Arial";
    const SaveResult r = saveAs(source, tempPath("Lunch"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.missingPictures, QStringList{tempPath("nowhere/chips.png")});
    EXPECT_EQ(r.missingFonts, QStringList{"No Such Family Anywhere"});
    EXPECT_EQ(r.metricSubstitutedFonts, QStringList{"Arial"});
    EXPECT_TRUE(NamesOf(r.packagePath).contains("pie.png"));
}

TEST_F(SaveCore, AnEarlierNamedPackageBesideIsRemovedAndSaid)
{
    OpenedLayout source;
    ASSERT_TRUE(OpenLayoutSource(makePackage("Lunch_LAYOUT.TABLOR"), source, nullptr));
    // An older package named Lunch.TABLOR beside the new Lunch_LAYOUT.TABLOR is deleted, and the
    // result says so through earlierPackageRemoved.
    const QString earlier = writeFile("Lunch.TABLOR", "old");
    const SaveResult r = saveAs(source, tempPath("Lunch_LAYOUT.TABLOR"));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.earlierPackageRemoved);
    EXPECT_FALSE(QFile::exists(earlier));
}

} // namespace

TEST_F(SaveCore, ASourceIsUnpackedIntoALockedFolderOfOursThatGoesWithIt)
{
    // Not a folder in /tmp: a locked working folder in the program's data
    // folder, which signals remove and the next start clears after a kill.
    QString folder;
    {
        OpenedLayout source;
        ASSERT_TRUE(OpenLayoutSource(makePackage("A_LAYOUT.TABLOR"), source, nullptr));
        folder = source.workFolder();
        EXPECT_TRUE(folder.startsWith(ProgramDataFolder() + "/ZPF")) << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + "/.lock"));
        EXPECT_TRUE(QFileInfo::exists(folder + "/Layout.XTABLOR"));
    }
    // Once the OpenedLayout goes out of scope at the closing brace, its working folder is gone as
    // well.
    EXPECT_FALSE(QFileInfo::exists(folder));
}
