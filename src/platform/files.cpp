/*
 * Handles file operations that must survive a crash or a power cut, and lookups that tolerate
 * names differing only in case. Durable writes go through QSaveFile or a flushed temporary, and
 * each ends by fsyncing the folder that holds the new name, because a rename or a new entry is
 * only on disk once its folder is. FolderLookups keeps one FolderLookup per folder string, and
 * each FolderLookup lists its folder at most once and reuses that listing for later names. The
 * other helpers stamp, compare and copy files without overwriting, and empty a folder while
 * sparing its lock file.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {
namespace {

// Repeats open() only while a signal interrupts it (EINTR); any other failure returns -1 with
// errno set.
int OpenRetrying(const QByteArray& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens the path only to fsync it, and closes it whatever the outcome. The result is false when
// either the open or the fsync fails. O_CLOEXEC keeps the brief descriptor out of any process
// started meanwhile.
bool FsyncPath(const QString& path, int flags)
{
    const int fd = OpenRetrying(QFile::encodeName(path), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Streams source into an uncommitted save file; the caller decides on commit.
bool StreamInto(const QString& source, QSaveFile& out)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk;
    while (!in.atEnd()) {
        // Reads 1 MiB at a time, so memory use does not grow with the size of the file.
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        // A short write means the save file failed, for example on a full disk; the caller then
        // cancels, so the target stays as it was.
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return in.error() == QFileDevice::NoError;
}

} // namespace

bool FsyncFolder(const QString& folder)
{
    // O_DIRECTORY makes this fail when folder names a file rather than a folder.
    return FsyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool FsyncFile(const QString& path)
{
    return FsyncPath(path, O_RDONLY);
}

bool WriteFileDurably(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // The commit renames over path; fsyncing the folder is what makes that new name outlast a
    // power loss, and a failed fsync is reported as failure.
    return FsyncFolder(FolderOf(path));
}

bool ReplaceFileAtomically(const QString& tempPath, const QString& finalPath)
{
    // Flushing before the rename means the final name never points at content that is not yet on
    // disk.
    if (!FsyncFile(tempPath))
        return false;
    // rename() replaces finalPath in one step; across file systems it fails, leaving both files as
    // they were.
    if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(finalPath).constData()) != 0)
        return false;
    const QString finalFolder = FolderOf(finalPath);
    bool ok = FsyncFolder(finalFolder);
    const QString tempFolder = FolderOf(tempPath);
    // When the temporary lived in another folder, that folder lost an entry and is fsynced as
    // well; ok stays false if either fsync failed.
    if (tempFolder != finalFolder)
        ok = FsyncFolder(tempFolder) && ok;
    return ok;
}

int EmptyFolder(const QString& folder)
{
    QDir dir(folder);
    // An empty folder string is refused here, since QDir would take it as the current directory.
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // System lists broken symbolic links too; NoSymLinks is not used because a
    // link is deleted as a link, never followed.
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    int deleted = 0;
    for (const QString& name : names) {
        // The lock file is spared, so the running copy keeps its lock while its folder is emptied.
        if (name == kFolderLockFileName)
            continue;
        const QString path = dir.filePath(name);
        // isDir follows links, so a link to a folder is not skipped and is unlinked as a link;
        // only real sub-folders stay.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            ++deleted;
    }
    return deleted;
}

QString FindFileCaseInsensitive(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // A name with a slash is matched only exactly, because the listing below holds only direct
    // entries of folder.
    if (name.contains(QLatin1Char('/')))
        return {};
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The listing is sorted, so when two entries differ only in case, the one that comes first in
    // that order wins.
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidate);
    }
    return {};
}

FolderLookup::FolderLookup(QString folder) : folder_(std::move(folder)) { }

QString FolderLookup::find(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder_);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    if (name.contains(QLatin1Char('/')))
        return {};
    // The listing is made once and never refreshed, so an entry added later is found only by the
    // exact check above.
    if (!listed_) {
        listed_ = true;
        const QStringList names =
            dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& candidate : names) {
            const QString key = candidate.toCaseFolded();
            // Keeping the first name for each folded key matches FindFileCaseInsensitive's
            // first-in-sorted-order rule.
            if (!byFoldedName_.contains(key))
                byFoldedName_.insert(key, candidate);
        }
    }
    const auto found = byFoldedName_.constFind(name.toCaseFolded());
    return found == byFoldedName_.cend() ? QString() : dir.filePath(found.value());
}

QString FolderLookups::find(const QString& folder, const QString& name)
{
    // Keyed by the folder string as given, so "a/b" and "a/b/" get separate lookups and separate
    // listings.
    auto it = folders_.find(folder);
    if (it == folders_.end())
        it = folders_.insert(folder, FolderLookup(folder));
    return it->find(name);
}

bool ResolvesInsideFolder(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString dir = QFileInfo(folder).canonicalFilePath();
    // Appending '/' keeps "/data/abc" from counting as inside "/data/ab", and means folder is not
    // inside itself; canonicalFilePath is empty for anything missing.
    return !file.isEmpty() && !dir.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}

bool SameFileContents(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!fa.atEnd()) {
        // Equal sizes were checked above, so the chunks are compared pairwise, 64 KiB at a time.
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    }
    return true;
}

bool CopyFileDurably(const QString& source, const QString& target)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // cancelWriting discards the half-written temporary, so target keeps its old content.
    if (!StreamInto(source, out)) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    return FsyncFolder(FolderOf(target));
}

bool CopyFileIfAbsent(const QString& source, const QString& target)
{
    // A dangling symbolic link also counts as present; exists() follows links and would miss it.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    // Copy under a temporary name and link it into place: link() fails when the
    // target appeared meanwhile, so an existing file is never overwritten.
    const QString temp = target + QStringLiteral(".part");
    // A ".part" file left from an earlier attempt is cleared first, so the copy starts fresh.
    QFile::remove(temp);
    if (!CopyFileDurably(source, temp)) {
        QFile::remove(temp);
        return false;
    }
    bool linked = ::link(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
    // The rename runs only when link failed for a reason other than an existing target and the
    // target is still absent.
    if (!linked && errno != EEXIST && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        // File systems without hard links (FAT on a flash drive): a plain rename.
        linked = ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
    }
    // After link, the temporary is a second name for the same data and is dropped; after rename it
    // no longer exists.
    QFile::remove(temp);
    // The folder fsync does not change the result, because the target already holds the full copy.
    if (linked)
        FsyncFolder(FolderOf(target));
    return linked;
}

FileStamp StampOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Seconds and nanoseconds become one count of nanoseconds: 12 s and 500 ns give 12000000500.
    return FileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

} // namespace sw
