/*
 * Keeps one folder open as a descriptor and resolves every name relative to it, for checks,
 * removal, creation and renames, instead of rebuilding a path. createFile returns a NewFile that
 * owns its own descriptor and keeps the error text of the open or of the last failed write. Both
 * classes close their descriptors when destroyed, and the move leaves only one owner.
 */
#include "platform/folder_handle.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sw {

namespace {

// Turns an errno value into the C library's message, decoded from the local 8-bit encoding.
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

FolderHandle::FolderHandle(const QString& folder)
{
    // Retried only on EINTR; any other failure leaves fd_ at -1, which isOpen() reports.
    do {
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderHandle::EntryType FolderHandle::typeOf(const QString& name) const
{
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW makes a link report its own type, so it falls to Other.
    if (::fstatat(fd_, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryType::Missing;
    if (S_ISREG(st.st_mode))
        return EntryType::File;
    if (S_ISDIR(st.st_mode))
        return EntryType::Folder;
    return EntryType::Other;
}

bool FolderHandle::removeFile(const QString& name) const
{
    // Flag 0 makes unlinkat refuse a folder.
    return ::unlinkat(fd_, QFile::encodeName(name).constData(), 0) == 0;
}

NewFile FolderHandle::createFile(const QString& name) const
{
    int fd;
    do {
        // O_EXCL fails when the name exists, even as a dangling link, and O_NOFOLLOW refuses a
        // link as the last part of the name; the umask further narrows 0644.
        fd = ::openat(fd_, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0644);
    } while (fd < 0 && errno == EINTR);
    // errno is read here, before any other call can change it.
    return NewFile(fd, fd < 0 ? ErrnoText(errno) : QString());
}

bool FolderHandle::renameWithoutReplacing(const QString& from, const QString& to) const
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // linkat fails with EEXIST when to exists, so unlike rename it never replaces; once linked,
    // the old name is dropped.
    if (::linkat(fd_, source.constData(), fd_, target.constData(), 0) == 0) {
        ::unlinkat(fd_, source.constData(), 0);
        return true;
    }
    if (errno == EEXIST)
        return false;
    // File systems without hard links (FAT on a flash drive): a rename, only
    // while nothing has the name.
    if (typeOf(to) != EntryType::Missing)
        return false;
    return ::renameat(fd_, source.constData(), fd_, target.constData()) == 0;
}

std::optional<std::uint64_t> FolderHandle::freeBytes() const
{
    struct statvfs fs {};
    if (::fstatvfs(fd_, &fs) != 0)
        return std::nullopt;
    // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
    // 4096000.
    return std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
}

// The moved-from object gets -1, so only one of the two closes the descriptor.
NewFile::NewFile(NewFile&& other) noexcept : fd_(other.fd_), error_(std::move(other.error_)) { other.fd_ = -1; }

NewFile::~NewFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool NewFile::write(const char* data, std::size_t size)
{
    // write() may take fewer bytes than asked: with 10 bytes and a return of 4, the loop writes
    // the remaining 6 from the advanced pointer.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = ErrnoText(errno);
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace sw
