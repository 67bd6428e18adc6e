/*
 * Writes layout packages: a scrambled document, font list, background, pictures and fonts are
 * gathered into a ZIP archive under a free temporary name beside the package. BuildPackageArchive
 * writes the document and font list into the working folder first, collects one item per entry
 * name, adds them in order, then closes, flushes and reads the archive back. Pack checks the name,
 * picks the temporary path, builds, moves the archive over the package and only after that removes
 * the earlier-named package. Any failure after the archive was created removes it.
 */
#include "layout_io/font_list_file.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "layout_io/scramble.h"
#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <unzip.h>

namespace sw {
namespace {

// Entry names are stored in UTF-8 and flagged so (general purpose bit 11).
constexpr uLong kUtf8NameFlag = 1u << 11;

enum class AddResult { Added, SourceMissing, WriteFailed };

zip_fileinfo FileInfoFor(const QFileInfo& source)
{
    zip_fileinfo info{};
    const QDateTime t = source.lastModified();
    info.tmz_date.tm_sec = static_cast<uInt>(t.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(t.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(t.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(t.date().day());
    // tm_mon counts months from 0, so January (month 1) is stored as 0.
    info.tmz_date.tm_mon = static_cast<uInt>(t.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(t.date().year());
    return info;
}

// JPEG, PNG and GIF data is compressed already: deflating it again costs
// time and gains next to nothing, so such entries are stored.
bool IsCompressedImage(const QString& entryName)
{
    static const char* const kSuffixes[] = {".jpg", ".jpeg", ".png", ".gif"};
    for (const char* suffix : kSuffixes)
        if (entryName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

AddResult AddFile(zipFile zip, const QString& sourcePath, const QString& entryName, bool store)
{
    QFile source(sourcePath);
    const QFileInfo sourceInfo(sourcePath);
    // An empty path, a folder or an unreadable file counts as missing rather than a write failure,
    // so optional items can be skipped.
    if (sourcePath.isEmpty() || !sourceInfo.isFile() || !source.open(QIODevice::ReadOnly))
        return AddResult::SourceMissing;
    const zip_fileinfo info = FileInfoFor(sourceInfo);
    const QByteArray name = entryName.toUtf8();
    // Method and level 0 store the data; the UTF-8 flag marks the name's encoding and the final 1
    // asks for ZIP64 headers.
    if (zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                store ? 0 : Z_DEFLATED, store ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                0, 0, kUtf8NameFlag, 1) != ZIP_OK)
        return AddResult::WriteFailed;
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty read counts as a failure only when the file reports an error; otherwise the
        // loop ends at atEnd.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            ok = false;
        else if (!chunk.isEmpty())
            ok = zipWriteInFileInZip(zip, chunk.constData(), static_cast<unsigned>(chunk.size())) == ZIP_OK;
    }
    // The close runs first and always, so the entry is closed even after a failed write, and a
    // failed close still fails the add.
    ok = (zipCloseFileInZip(zip) == ZIP_OK) && ok;
    return ok ? AddResult::Added : AddResult::WriteFailed;
}

// The part of a picture path after its last separator; documents made on
// Windows carry backslashes.
QString EntryNameOfPicture(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the max of both picks the later one;
    // "C:\Pics/a.jpg" gives "a.jpg", and "a.jpg" stays whole.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

PackResult Fail(QString* error, const QString& text, const QString& archivePath = {})
{
    if (!archivePath.isEmpty())
        QFile::remove(archivePath);
    if (error)
        *error = text;
    return PackResult::Failed;
}

// The archive is built under the ".zip" name beside the package. A file that
// already has that name is somebody's own (ours are removed when a pack
// fails), so it is never overwritten: the archive then takes a free name.
QString FreeArchivePath(const QString& archivePath)
{
    if (!QFileInfo::exists(archivePath))
        return archivePath;
    // The path always comes from TemporaryArchivePath here, so it ends in ".zip";
    // "Lunch_LAYOUT.zip" then tries "Lunch_LAYOUT.1.zip", "Lunch_LAYOUT.2.zip" and so on.
    const QString stem = archivePath.chopped(4); // without ".zip"
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = stem + QStringLiteral(".%1.zip").arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    // All 9999 numbered names taken: the caller reports that no free name was found.
    return {};
}

bool FailBuild(QString* error, const QString& text, const QString& archivePath = {})
{
    if (!archivePath.isEmpty())
        QFile::remove(archivePath);
    if (error)
        *error = text;
    return false;
}

} // namespace

QString FreeTemporaryArchivePath(const QString& packagePath)
{
    const QString spelled = TemporaryArchivePath(packagePath);
    return spelled.isEmpty() ? QString() : FreeArchivePath(spelled);
}

bool VerifyPackageArchive(const QString& archivePath, qsizetype expectedEntries, QString* error)
{
    unzFile unz = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!unz)
        return FailBuild(error, QStringLiteral("%1 cannot be opened as an archive").arg(archivePath));
    unz_global_info64 global{};
    bool ok = unzGetGlobalInfo64(unz, &global) == UNZ_OK;
    // The count must equal what the build says it added, so a dropped entry fails the check even
    // when every entry reads back.
    if (ok && expectedEntries >= 0 && global.number_entry != static_cast<ZPOS64_T>(expectedEntries))
        ok = false;
    // Every entry is read through: minizip reports a CRC mismatch only after
    // the last byte, and a short write shows up here rather than on the TV.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (int r = ok ? unzGoToFirstFile(unz) : UNZ_END_OF_LIST_OF_FILE; ok && r == UNZ_OK; r = unzGoToNextFile(unz)) {
        if (unzOpenCurrentFile(unz) != UNZ_OK) {
            ok = false;
            break;
        }
        int n;
        while ((n = unzReadCurrentFile(unz, buffer.data(), unsigned(buffer.size()))) > 0) { }
        // n below 0 is a read error; unzCloseCurrentFile reports the CRC result after a full read.
        ok = n == 0 && unzCloseCurrentFile(unz) == UNZ_OK;
    }
    unzClose(unz);
    if (!ok)
        return FailBuild(error, QStringLiteral("the new archive %1 cannot be read back").arg(archivePath));
    return true;
}

bool BuildPackageArchive(const PackRequest& request, const QString& archivePath, QString* error,
                         QStringList* missingSources)
{
    // The working folder must exist before the document and font list can be written into it.
    if (request.workFolder.isEmpty() || !QDir().mkpath(request.workFolder))
        return FailBuild(error, QStringLiteral("Cannot create the working folder %1").arg(request.workFolder));
    if (!QFileInfo(request.backgroundSource).isFile())
        return FailBuild(error, QStringLiteral("The background image is missing: %1").arg(request.backgroundSource));

    // The document goes into our own working folder, never beside a legacy
    // layout's background in the user's folder.
    const QDir work(request.workFolder);
    const QString documentPath = work.filePath(kLayoutDocumentEntryName);
    // The document is scrambled and encoded before writing, so the working folder holds exactly
    // the bytes that go into the archive.
    if (!WriteFileDurably(documentPath, ToUtf16LeBytes(Scramble(RemoveSelectionMarkers(request.documentText)))))
        return FailBuild(error, QStringLiteral("Cannot write %1").arg(documentPath));
    if (!WriteFontFileNames(request.workFolder, request.layoutFontList))
        return FailBuild(error, QStringLiteral("Cannot write %1").arg(work.filePath(kFontFileNamesEntryName)));

    struct Item {
        QString source;
        QString entry;
        bool required;
    };
    QList<Item> items;
    QStringList entryNames;
    auto add = [&](const QString& source, const QString& entry, bool required) {
        // One entry per name: unpacking gives every name one file anyway, and
        // several entries of one name make ZIP readers ask which to keep.
        if (!entry.isEmpty() && entryNames.contains(entry))
            return;
        entryNames << entry;
        items.append({source, entry, required});
    };
    // Items are added in this order; the background, document and FontFileNames.txt are required,
    // so any failure on them fails the whole build.
    add(request.backgroundSource, kBackgroundEntryName, true);
    add(documentPath, kLayoutDocumentEntryName, true);
    for (const QString& picture : request.picturePaths)
        add(picture, EntryNameOfPicture(picture), false);
    for (const FontFileEntry& font : ParseLayoutFontList(request.layoutFontList)) {
        const QString found = FindFileCaseInsensitive(request.workFolder, font.file);
        // A font found under another letter case is read from that file but still stored under the
        // name the font list gives; otherwise the exact name is tried and, if absent, reported as
        // missing.
        add(found.isEmpty() ? work.filePath(font.file) : found, font.file, false);
    }
    add(work.filePath(kFontFileNamesEntryName), kFontFileNamesEntryName, true);

    zipFile zip = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return FailBuild(error, QStringLiteral("Cannot create %1").arg(archivePath));
    qsizetype added = 0;
    for (const Item& item : items) {
        // An empty entry name, for instance from a picture path that ends in a separator, is
        // treated like a missing source.
        const AddResult r = item.entry.isEmpty()
            ? AddResult::SourceMissing
            : AddFile(zip, item.source, item.entry, request.storeCompressedImages && IsCompressedImage(item.entry));
        if (r == AddResult::Added) {
            ++added;
            continue;
        }
        if (r == AddResult::SourceMissing && !item.required) {
            if (missingSources)
                missingSources->append(item.source);
            continue;
        }
        // The archive is closed before FailBuild removes its file.
        zipClose(zip, nullptr);
        return FailBuild(error, QStringLiteral("Cannot add %1 to %2").arg(item.source, archivePath), archivePath);
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        return FailBuild(error, QStringLiteral("Cannot finish %1").arg(archivePath), archivePath);
    if (!FsyncFile(archivePath))
        return FailBuild(error, QStringLiteral("Cannot flush %1").arg(archivePath), archivePath);
    // added holds only the entries actually written, so skipped pictures and fonts do not fail the
    // count check.
    if (!VerifyPackageArchive(archivePath, added, error)) {
        // Removed here because VerifyPackageArchive reports the error but leaves the file in
        // place.
        QFile::remove(archivePath);
        return false;
    }
    return true;
}

bool RemoveEarlierPackage(const QString& packagePath)
{
    const QString earlier = EarlierPackagePath(packagePath);
    const QFileInfo earlierInfo(earlier);
    // Symbolic links and non-files are left alone; the folder is flushed so the removal persists.
    if (!earlier.isEmpty() && earlierInfo.isFile() && !earlierInfo.isSymLink() && QFile::remove(earlier)) {
        FsyncFolder(earlierInfo.absolutePath());
        return true;
    }
    return false;
}

PackResult Pack(const PackRequest& request, QString* error, QStringList* missingSources)
{
    // Checked separately so a wrong extension gets its own message, since FreeTemporaryArchivePath
    // returns empty for that case too.
    if (TemporaryArchivePath(request.packagePath).isEmpty())
        return Fail(error, QStringLiteral("The package name must end in \".TABLOR\": %1").arg(request.packagePath));
    const QString archivePath = FreeTemporaryArchivePath(request.packagePath);
    if (archivePath.isEmpty())
        return Fail(error, QStringLiteral("No free name for the new archive beside %1").arg(request.packagePath));
    if (!BuildPackageArchive(request, archivePath, error, missingSources))
        return PackResult::Failed;
    // Rename over the old package: until the rename, the old one stays whole.
    if (!ReplaceFileAtomically(archivePath, request.packagePath))
        return Fail(error, QStringLiteral("Cannot move %1 to %2").arg(archivePath, request.packagePath), archivePath);
    // Runs only after the new package is in place, and EarlierPackagePath never names the package
    // itself.
    return RemoveEarlierPackage(request.packagePath) ? PackResult::OkOldNameRemoved : PackResult::Ok;
}

} // namespace sw
