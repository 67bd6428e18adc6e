#pragma once
// An open folder for writing files that must land inside it and nowhere else
// (the unpacking of packages from other people): every name is taken relative
// to the open folder, never rebuilt into a path, symbolic links are never
// followed, and files are only ever created new.
#include <QString>

#include <cstdint>
#include <optional>

namespace sw {

class NewFile;

class FolderHandle {
public:
    enum class EntryType { Missing, File, Folder, Other };

    // Opens the folder; isOpen() says whether that worked.
    explicit FolderHandle(const QString& folder);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // What the folder holds under `name`, without following a link (a link
    // counts as Other).
    EntryType typeOf(const QString& name) const;
    // Removes a file or link of that name (never a folder).
    bool removeFile(const QString& name) const;
    // A new file of that name, failing when anything of that name exists.
    NewFile createFile(const QString& name) const;
    // Gives the file `from` the name `to`, never replacing anything named `to`.
    bool renameWithoutReplacing(const QString& from, const QString& to) const;
    // Bytes an unprivileged writer may still put on the folder's disk.
    std::optional<std::uint64_t> freeBytes() const;

private:
    int fd_ = -1;
};

// A file being written inside a FolderHandle's folder; closed when destroyed.
class NewFile {
public:
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    ~NewFile();

    bool isOpen() const { return fd_ >= 0; }
    // All of the bytes, or false.
    bool write(const char* data, std::size_t size);
    // Why the creation or the last write failed, for the user.
    QString errorText() const { return error_; }

private:
    friend class FolderHandle;
    NewFile(int fd, QString error) : fd_(fd), error_(std::move(error)) { }
    int fd_ = -1;
    QString error_;
};

} // namespace sw
