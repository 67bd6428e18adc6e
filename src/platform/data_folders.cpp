/*
 * Creates, locks, takes over, lists and removes working folders under the program's data folder.
 * Each folder holds a lock file on which its owner keeps an exclusive flock for as long as the
 * WorkFolder lives; a folder whose lock can be taken is held by no one. create makes a fresh
 * folder named from the start time, and TakeOver locks an existing one. UnheldWorkFolders lists
 * folders nobody holds, and RemoveObsoleteZPFFolders deletes unheld folders that contain no
 * recovery copy.
 */
#include "platform/data_folders.h"

#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {
namespace {

const QString kProgramDataSubfolder = QStringLiteral("Moru Design");
const QString kWorkFolderPrefix = QStringLiteral("ZPF");
// Enough for any number of copies started within one second.
constexpr int kMaxNameAttempts = 1000;

// Returns -1 on failure. O_CLOEXEC keeps a started program from inheriting the descriptor, and
// with it the lock.
int OpenLockFile(const QString& folder)
{
    const QByteArray lockPath = QFile::encodeName(QDir(folder).filePath(kFolderLockFileName));
    int fd;
    do {
        fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool TryLock(int fd)
{
    int r;
    do {
        // LOCK_NB makes the call fail at once while another process holds the lock, instead of
        // waiting.
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// True when fd is still the file at the lock path: a remover may have deleted
// the folder between our mkdir and our flock.
bool LockFileStillInPlace(int fd, const QString& folder)
{
    // The lock is trusted only when the held file's device and inode match the file now at the
    // path.
    struct stat held {}, onDisk {};
    if (::fstat(fd, &held) != 0)
        return false;
    const QByteArray lockPath = QFile::encodeName(QDir(folder).filePath(kFolderLockFileName));
    if (::lstat(lockPath.constData(), &onDisk) != 0)
        return false;
    return held.st_dev == onDisk.st_dev && held.st_ino == onDisk.st_ino;
}

} // namespace

QString ProgramDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           kProgramDataSubfolder;
}

QString WorkFolderBaseName(qint64 secondsSinceEpoch)
{
    // Keeps the low 32 bits as a signed number, so 0x80000000 seconds gives the suffix
    // -2147483648.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(secondsSinceEpoch & 0xFFFFFFFF));
    return kWorkFolderPrefix + QString::number(low);
}

WorkFolder::WorkFolder()
{
    create(ProgramDataFolder(), QDateTime::currentSecsSinceEpoch());
}

WorkFolder::WorkFolder(const QString& parentFolder, qint64 startSeconds)
{
    create(parentFolder, startSeconds);
}

WorkFolder::~WorkFolder()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

// Refuses an empty path, a non-folder, a symbolic link, and a folder whose lock is held or whose
// lock file was replaced. On success the object holds the lock under the cleaned absolute path.
std::unique_ptr<WorkFolder> WorkFolder::TakeOver(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.isSymLink())
        return nullptr;
    const int fd = OpenLockFile(folder);
    if (fd < 0)
        return nullptr;
    if (!TryLock(fd) || !LockFileStillInPlace(fd, folder)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<WorkFolder> taken(new WorkFolder(Unmade{}));
    taken->path_ = QDir::cleanPath(info.absoluteFilePath());
    taken->lockFd_ = fd;
    return taken;
}

// Closing the descriptor drops the flock; the folder stays on disk.
void WorkFolder::Release()
{
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

void WorkFolder::create(const QString& parentFolder, qint64 startSeconds)
{
    if (parentFolder.isEmpty() || !QDir().mkpath(parentFolder))
        return;
    const QString base = QDir(parentFolder).filePath(WorkFolderBaseName(startSeconds));
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + QLatin1Char('_') + QString::number(attempt);
        // mkdir rather than mkpath, so an existing folder is never reused. EEXIST moves on to the
        // next suffix, and any other error gives up with path_ empty.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        const int fd = OpenLockFile(candidate);
        if (fd < 0)
            continue;
        if (TryLock(fd) && LockFileStillInPlace(fd, candidate)) {
            path_ = candidate;
            lockFd_ = fd;
            return;
        }
        ::close(fd);
    }
}

void WorkFolder::Remove()
{
    if (path_.isEmpty())
        return;
    EmptyFolder(path_);
    QDir dir(path_);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(sub)).removeRecursively();
    // The lock file goes last, while we still hold it, so no other copy takes
    // the half-removed folder for a dead one.
    QFile::remove(dir.filePath(kFolderLockFileName));
    // The result is not checked; rmdir fails while anything remains in the folder.
    QDir().rmdir(path_);
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

QStringList UnheldWorkFolders(const QString& parentFolder)
{
    QStringList unheld;
    const QDir parent(parentFolder);
    if (parentFolder.isEmpty() || !parent.exists())
        return unheld;
    const QStringList names = parent.entryList({kWorkFolderPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& name : names) {
        if (!name.startsWith(kWorkFolderPrefix))
            continue;
        const QString folder = parent.filePath(name);
        // Looking must not create a lock file in a folder that has none.
        const QByteArray lockPath = QFile::encodeName(QDir(folder).filePath(kFolderLockFileName));
        int fd;
        do {
            // Opened read-only without O_CREAT.
            fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            // A folder with no lock file counts as unheld; any other open error skips it.
            if (errno == ENOENT)
                unheld << folder;
            continue;
        }
        // The lock is taken only as a test, and closing the descriptor releases it at once.
        if (TryLock(fd))
            unheld << folder;
        ::close(fd);
    }
    return unheld;
}

int RemoveObsoleteZPFFolders()
{
    return RemoveObsoleteZPFFolders(ProgramDataFolder());
}

int RemoveObsoleteZPFFolders(const QString& parentFolder)
{
    const QDir parent(parentFolder);
    if (parentFolder.isEmpty() || !parent.exists())
        return 0;
    int removed = 0;
    const QStringList names = parent.entryList({kWorkFolderPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(kWorkFolderPrefix)) // the name filter ignores case
            continue;
        const QString folder = parent.filePath(name);
        const int fd = OpenLockFile(folder);
        if (fd < 0)
            continue;
        // Only a folder that is unheld and has no recovery copy is removed; the lock stays held
        // during removal, until the close below.
        if (TryLock(fd) && !QFileInfo::exists(QDir(folder).filePath(kRecoveryCopyFileName))) {
            EmptyFolder(folder);
            if (QDir(folder).removeRecursively())
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace sw
