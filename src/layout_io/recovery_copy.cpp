/*
 * Writes, checks, loads and removes a crash recovery copy kept in a working folder: a JSON
 * description plus the layout document stored as UTF-16LE bytes. WriteRecoveryCopy writes the
 * description durably, then writes the document under a fixed temporary name that is renamed over
 * the target, so a reader finds either the previous whole document or the new one.
 * InspectRecoveryCopy classifies a copy by loading it fully into a scratch board. LoadRecoveryCopy
 * refuses a document that lacks the declaration or the closing root, and it takes the board's
 * shape and time from the document rather than the description.
 */
#include "layout_io/recovery_copy.h"

#include "layout_io/document_reader.h"
#include "layout_io/document_writer.h"
#include "layout_io/layout_loader.h"
#include "layout_io/scramble.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sw {
namespace {

// Written into every description; ReadInfo never checks it.
constexpr int kFormatVersion = 1;
// A description is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kMaxInfoBytes = 64 * 1024;
// The write goes to this name and is then renamed; RemoveRecoveryCopy also deletes a leftover file
// of this name.
const QString kDocumentTemporarySuffix = QStringLiteral(".part");
const QString kNewBoardName = QStringLiteral("a new board");

QString InFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

// savedAt is stored in UTC as ISO 8601 with milliseconds, the same format ReadInfo parses back.
QByteArray InfoBytes(const RecoveryInfo& info)
{
    QJsonObject o;
    o[QStringLiteral("format")] = kFormatVersion;
    o[QStringLiteral("source")] = info.sourcePath;
    o[QStringLiteral("fileName")] = info.fileName;
    o[QStringLiteral("sourceIsPackage")] = info.sourceIsPackage;
    o[QStringLiteral("background")] = info.backgroundPath;
    o[QStringLiteral("savedAt")] = info.savedAt.toUTC().toString(Qt::ISODateWithMs);
    // The shape is read from the document; it stays here for a reader that
    // takes it from the description.
    o[QStringLiteral("columns")] = info.columns;
    o[QStringLiteral("rows")] = info.rows;
    o[QStringLiteral("stripsInUse")] = info.stripsInUse;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Fills only the source, file name, package flag, background and time; the shape fields are left
// alone because LoadRecoveryCopy recomputes them. On failure it returns false with problem set,
// and info may be partly filled.
bool ReadInfo(const QString& folder, RecoveryInfo& info, QString& problem)
{
    QFile file(InFolder(folder, kRecoveryInfoFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("%1 cannot be read").arg(kRecoveryInfoFileName);
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxInfoBytes) {
        problem = QStringLiteral("%1 is too large").arg(kRecoveryInfoFileName);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Both a parse error and valid JSON that is not an object, such as an array, end here.
    if (!doc.isObject()) {
        problem = QStringLiteral("%1 is not readable: %2").arg(kRecoveryInfoFileName, parseError.errorString());
        return false;
    }
    const QJsonObject o = doc.object();
    info.sourcePath = o.value(QStringLiteral("source")).toString();
    info.fileName = o.value(QStringLiteral("fileName")).toString();
    // A missing entry reads as true, matching the struct's default.
    info.sourceIsPackage = o.value(QStringLiteral("sourceIsPackage")).toBool(true);
    info.backgroundPath = o.value(QStringLiteral("background")).toString();
    info.savedAt = QDateTime::fromString(o.value(QStringLiteral("savedAt")).toString(), Qt::ISODateWithMs);
    // Without a valid time the description is refused, and InspectRecoveryCopy then reports the
    // copy as Damaged.
    if (!info.savedAt.isValid()) {
        problem = QStringLiteral("%1 names no time").arg(kRecoveryInfoFileName);
        return false;
    }
    return true;
}

// Which document write of this process is to stall (0: none).
int StallAtWrite()
{
    // Read once per process. An unset or non-numeric variable gives 0, which never matches a write
    // number because those start at 1.
    static const int stallAt = qEnvironmentVariableIntValue(kStallRecoveryWriteVariable);
    return stallAt;
}

// Flushes the half already written so a test that kills the process finds it under the temporary
// name, then blocks forever.
[[noreturn]] void StallForTest(int fd)
{
    ::fsync(fd);
    std::fputs("signwright: recovery copy write stalled\n", stderr);
    std::fflush(stderr);
    for (;;)
        ::pause();
}

// Loops because write may store fewer bytes than asked. EINTR is retried; an error or a zero-byte
// write returns false.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The document under its temporary name, then flushed and renamed over the
// copy by ReplaceFileAtomically. The temporary name is fixed, so what a crash
// left there is simply written over next time.
bool WriteDocumentAtomically(const QString& folder, const QByteArray& bytes)
{
    // The counter spans every folder for the whole process, so N = 2 lets the first document write
    // complete and stalls the second.
    static std::atomic<int> writes{0};
    const int thisWrite = ++writes;
    const QString target = InFolder(folder, kRecoveryCopyFileName);
    const QString temporary = target + kDocumentTemporarySuffix;
    int fd;
    do {
        // O_TRUNC empties whatever a crashed write left, and O_NOFOLLOW refuses a symbolic link at
        // the temporary name.
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                    0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    bool ok;
    if (StallAtWrite() == thisWrite) {
        // A 10-byte document leaves 5 bytes behind. If even that half cannot be written, the write
        // fails like any other.
        const qsizetype half = bytes.size() / 2;
        if (WriteAll(fd, bytes.constData(), half))
            StallForTest(fd);
        ok = false;
    } else {
        ok = WriteAll(fd, bytes.constData(), bytes.size());
    }
    // close runs even after a failed write so the descriptor never leaks, and a failing close
    // fails the write too.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        // Only the temporary file is removed; the copy under the target name is untouched.
        QFile::remove(temporary);
        return false;
    }
    return ReplaceFileAtomically(temporary, target);
}

// Counts only strips inside the clamped used range, so a filled strip outside a shrunken board
// does not count.
void NoteShape(const MenuBoard& board, RecoveryInfo& info)
{
    info.columns = board.NumberOfColumns;
    info.rows = board.NumberOfRows;
    info.stripsInUse = 0;
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            if (IsStripInUse(board.strip(c, r)))
                ++info.stripsInUse;
}

} // namespace

// savedAt is the UTC time at which this description is built.
RecoveryInfo DescribeRecoveryCopy(const MenuBoard& board, const QString& sourcePath, const QString& fileName,
                                  bool sourceIsPackage)
{
    RecoveryInfo info;
    info.sourcePath = sourcePath;
    info.fileName = fileName;
    info.sourceIsPackage = sourceIsPackage;
    info.backgroundPath = board.BackgroundFileName;
    info.savedAt = QDateTime::currentDateTimeUtc();
    NoteShape(board, info);
    return info;
}

QString RecoveryDocumentText(const MenuBoard& board)
{
    // As a package stores it: the painter's selection marks never reach a file.
    return RemoveSelectionMarkers(WriteLayoutDocument(board, board.BackgroundFileName));
}

bool WriteRecoveryCopy(const QString& folder, const QString& documentText, const RecoveryInfo& info, QString* error)
{
    // Stores the reason only when a pointer was given, so passing nullptr discards it.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fail(QStringLiteral("the working folder %1 is missing").arg(folder));
    // The description goes first. If the document then fails, the new description sits beside the
    // previous document.
    if (!WriteFileDurably(InFolder(folder, kRecoveryInfoFileName), InfoBytes(info)))
        return fail(QStringLiteral("cannot write %1 in %2").arg(kRecoveryInfoFileName, folder));
    if (!WriteDocumentAtomically(folder, ToUtf16LeBytes(documentText)))
        return fail(QStringLiteral("cannot write %1 in %2").arg(kRecoveryCopyFileName, folder));
    return true;
}

// Removal results are ignored: only the document's absence decides the result, so a leftover
// description still gives true. FsyncFolder makes the removals durable.
bool RemoveRecoveryCopy(const QString& folder)
{
    const QString document = InFolder(folder, kRecoveryCopyFileName);
    QFile::remove(document);
    QFile::remove(document + kDocumentTemporarySuffix);
    QFile::remove(InFolder(folder, kRecoveryInfoFileName));
    FsyncFolder(folder);
    return !QFileInfo::exists(document);
}

bool HasRecoveryCopy(const QString& folder) { return QFileInfo::exists(InFolder(folder, kRecoveryCopyFileName)); }

// A folder without the document returns None with empty info. Otherwise a full load with no font
// check decides Damaged, so Damaged means exactly that LoadRecoveryCopy would refuse the copy.
RecoveryCopyCheck InspectRecoveryCopy(const QString& folder)
{
    RecoveryCopyCheck check;
    if (!HasRecoveryCopy(folder))
        return check;
    MenuBoard scratch;
    QStringList missing;
    if (!LoadRecoveryCopy(folder, scratch, check.info, nullptr, missing, &check.problem)) {
        check.state = RecoveryState::Damaged;
        return check;
    }
    const QFileInfo source(check.info.sourcePath);
    // Outdated only when the recorded source still exists and was modified after savedAt. A copy
    // from 10:00 whose source was saved at 10:05 is Outdated; an empty or vanished source leaves
    // it Recoverable.
    const bool sourceSavedSince = !check.info.sourcePath.isEmpty() && source.exists()
        && source.lastModified().toUTC() > check.info.savedAt;
    check.state = sourceSavedSince ? RecoveryState::Outdated : RecoveryState::Recoverable;
    return check;
}

bool LoadRecoveryCopy(const QString& folder, MenuBoard& board, RecoveryInfo& info, TextBlockFontCheck* fontCheck,
                      QStringList& MissingFontList, QString* problem)
{
    QString why;
    auto fail = [&](const QString& reason) {
        if (problem)
            *problem = reason;
        return false;
    };
    // Read into a local first, so a failed description leaves the caller's info as it was.
    RecoveryInfo read;
    if (!ReadInfo(folder, read, why))
        return fail(why);
    // Known from here on, so that a damaged copy can be named.
    info = read;
    QFile document(InFolder(folder, kRecoveryCopyFileName));
    if (!document.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read").arg(kRecoveryCopyFileName));
    if (document.size() > kMaxLayoutDocumentBytes)
        return fail(QStringLiteral("%1 is too large").arg(kRecoveryCopyFileName));
    // An odd trailing byte is dropped by the decoder.
    const QString text = FromUtf16LeBytes(document.readAll());
    // Never half a board: a copy that does not begin and end as our writer
    // begins and ends a document is not read at all.
    if (!text.startsWith(kDocumentDeclaration))
        return fail(QStringLiteral("%1 is not a layout document").arg(kRecoveryCopyFileName));
    if (!DocumentEndsWithRoot(text))
        return fail(QStringLiteral("%1 ends early").arg(kRecoveryCopyFileName));
    OpenContext context;
    context.fromPackage = true;
    context.workFolder = folder;
    context.picturesWhereStored = true;
    // The document is read into a fresh board, and board and MissingFontList are assigned only on
    // success, so any failure leaves the caller's board unchanged.
    MenuBoard candidate;
    QStringList missing;
    if (ReadLayoutDocument(text, candidate, context, fontCheck, missing) != DocumentReadResult::Read)
        return fail(QStringLiteral("%1 is not a layout document").arg(kRecoveryCopyFileName));
    // The background the board was drawn on; the working folder's own when
    // that file has gone.
    if (!read.backgroundPath.isEmpty() && QFileInfo(read.backgroundPath).isFile())
        candidate.BackgroundFileName = read.backgroundPath;
    // A crash between the two writes leaves the next copy's description
    // beside this document: the board's shape, and when it was written, are
    // the document's.
    NoteShape(candidate, info);
    // Keeps the earlier of the two times. A description from 10:05 beside a document written at
    // 10:00 gives savedAt 10:00; an invalid file time leaves savedAt as read.
    const QDateTime written = document.fileTime(QFileDevice::FileModificationTime);
    if (written.isValid() && written < info.savedAt)
        info.savedAt = written.toUTC();
    board = candidate;
    MissingFontList = missing;
    return true;
}

// A source of "/menus/lunch.pkg" with no title name gives "lunch.pkg".
QString RecoveryDisplayName(const RecoveryInfo& info)
{
    if (!info.fileName.isEmpty())
        return info.fileName;
    if (!info.sourcePath.isEmpty())
        return QFileInfo(info.sourcePath).fileName();
    return kNewBoardName;
}

} // namespace sw
