#include "layout_io/package.h"
#include "platform/files.h"
#include "platform/folder_handle.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <unzip.h>

#include <optional>
#include <vector>

namespace sw {
namespace {

constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr uLong kEncryptedFlag = 1u << 0;
constexpr uLong kUnixHost = 3;
constexpr uLong kDosDirectoryAttribute = 0x10;

// Markers in entry names of older packages and the names they stand for.
const QString kOldBackgroundMarker = QStringLiteral("TABLORBGD");
const QString kOldDocumentMarker = QStringLiteral("TablorLayout");

QString DecodeName(const QByteArray& raw, uLong flags)
{
    if (!(flags & kUtf8NameFlag)) {
        // Windows packers often leave the flag off; take valid UTF-8 as such.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(raw);
        return utf8.hasError() ? QString::fromLatin1(raw) : decoded;
    }
    return QString::fromUtf8(raw);
}

// Why an entry name may not become a file directly inside the working folder,
// or an empty string when it may.
QString NameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return QStringLiteral("absolute path");
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QStringLiteral("drive prefix");
    QString unified = name;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("parent folder reference");
    if (unified.contains(QLatin1Char('/')))
        return QStringLiteral("entry inside a folder");
    if (name == QLatin1String("."))
        return QStringLiteral("not a file name");
    if (name == kFolderLockFileName)
        return QStringLiteral("reserved name");
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return QStringLiteral("control character in name");
    }
    return {};
}

QString TypeRefusal(const unz_file_info64& info)
{
    if (info.flag & kEncryptedFlag)
        return QStringLiteral("encrypted entry");
    const uLong mode = (info.external_fa >> 16) & 0170000u;
    if (mode == 0120000u)
        return QStringLiteral("symbolic link");
    if (mode == 0040000u || ((info.version >> 8) != kUnixHost && (info.external_fa & kDosDirectoryAttribute)))
        return QStringLiteral("folder entry");
    if (mode != 0 && mode != 0100000u)
        return QStringLiteral("not a plain file");
    return {};
}

enum class EntryOutcome { Extracted, Skipped, StopAll };

// The archive's directory, read through before anything is written: names,
// types and declared sizes decide what will be extracted, and whether the
// package is refused as a whole.
struct Plan {
    std::vector<bool> extract;     // by entry index
    std::uint64_t declaredBytes = 0;
};

// The first entry of each name, by the checksum and size its record declares.
struct FirstEntry {
    uLong crc = 0;
    ZPOS64_T size = 0;
};
using Seen = QHash<QString, FirstEntry>;

class Extractor {
public:
    Extractor(unzFile unz, const FolderHandle& folder, const UnpackLimits& limits, UnpackReport* report)
        : unz_(unz), folder_(folder), limits_(limits), report_(report), buffer_(1 << 16)
    {
    }

    // Reads the current entry's directory record; false when it is damaged.
    bool readCurrent(unz_file_info64& info, QString& name, QByteArray& raw)
    {
        if (unzGetCurrentFileInfo64(unz_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        raw = QByteArray(static_cast<qsizetype>(info.size_filename), '\0');
        if (unzGetCurrentFileInfo64(unz_, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return false;
        name = DecodeName(raw, info.flag);
        return true;
    }

    // Whether the current entry is to be extracted; a refused one is listed
    // in the report. Names already seen are refused: the first entry of a
    // name is the one used.
    bool plan(const unz_file_info64& info, const QString& name, const QByteArray& raw, Seen& seen)
    {
        QString reason = raw.contains('\0') ? QStringLiteral("NUL in name") : NameRefusal(name);
        if (reason.isEmpty())
            reason = TypeRefusal(info);
        if (reason.isEmpty()) {
            const auto first = seen.constFind(name);
            if (first != seen.cend()) {
                // Our packer stores a picture once per strip that shows it:
                // copies of the same file are no news. Another file of the
                // same name is.
                if (first->crc == info.crc && first->size == info.uncompressed_size)
                    return false;
                reason = QStringLiteral("another entry of the same name comes first and is the one used");
            } else {
                seen.insert(name, {info.crc, info.uncompressed_size});
            }
        }
        if (reason.isEmpty() && info.uncompressed_size > limits_.maxEntryBytes)
            reason = QStringLiteral("declares %1 bytes, more than %2").arg(info.uncompressed_size).arg(limits_.maxEntryBytes);
        if (!reason.isEmpty()) {
            skip(name, reason);
            return false;
        }
        return true;
    }

    EntryOutcome extractCurrent()
    {
        unz_file_info64 info{};
        QString name;
        QByteArray raw;
        if (!readCurrent(info, name, raw)) {
            report_->error = QStringLiteral("the archive's directory is damaged");
            return EntryOutcome::StopAll;
        }
        switch (folder_.typeOf(name)) {
        case FolderHandle::EntryType::Folder:
            return skip(name, QStringLiteral("a folder of that name exists"));
        case FolderHandle::EntryType::Missing:
            break;
        default:
            folder_.removeFile(name);
            break;
        }
        NewFile file = folder_.createFile(name);
        if (!file.isOpen())
            return skip(name, QStringLiteral("cannot create the file (%1)").arg(file.errorText()));

        const EntryOutcome outcome = copyCurrent(file, name);
        if (outcome != EntryOutcome::Extracted) {
            folder_.removeFile(name);
            return outcome;
        }
        giveCurrentName(name);
        return EntryOutcome::Extracted;
    }

private:
    EntryOutcome skip(const QString& name, const QString& reason)
    {
        report_->skipped.append(name + QStringLiteral(": ") + reason);
        return EntryOutcome::Skipped;
    }

    // Inflates the current entry into the file, counting what really comes
    // out rather than trusting the sizes the headers claim.
    EntryOutcome copyCurrent(NewFile& file, const QString& name)
    {
        if (unzOpenCurrentFile(unz_) != UNZ_OK)
            return skip(name, QStringLiteral("cannot be read"));
        std::uint64_t entryBytes = 0;
        for (;;) {
            const int n = unzReadCurrentFile(unz_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
            if (n == 0)
                break;
            if (n < 0) {
                unzCloseCurrentFile(unz_);
                return skip(name, QStringLiteral("damaged data"));
            }
            entryBytes += static_cast<std::uint64_t>(n);
            totalBytes_ += static_cast<std::uint64_t>(n);
            if (entryBytes > limits_.maxEntryBytes) {
                unzCloseCurrentFile(unz_);
                return skip(name, QStringLiteral("larger than %1 bytes").arg(limits_.maxEntryBytes));
            }
            if (totalBytes_ > limits_.maxTotalBytes) {
                unzCloseCurrentFile(unz_);
                skip(name, QStringLiteral("the package unpacks to more than %1 bytes").arg(limits_.maxTotalBytes));
                report_->error = QStringLiteral("the package unpacks to more than %1 bytes").arg(limits_.maxTotalBytes);
                return EntryOutcome::StopAll;
            }
            if (!file.write(buffer_.data(), static_cast<size_t>(n))) {
                unzCloseCurrentFile(unz_);
                return skip(name, QStringLiteral("cannot write the file (%1)").arg(file.errorText()));
            }
        }
        const int closed = unzCloseCurrentFile(unz_);
        if (closed == UNZ_CRCERROR)
            return skip(name, QStringLiteral("CRC error"));
        if (closed != UNZ_OK)
            return skip(name, QStringLiteral("damaged data"));
        return EntryOutcome::Extracted;
    }

    // Entries of older packages take today's names, unless a file of that
    // name is already there (then the entry keeps its own name).
    void giveCurrentName(const QString& name)
    {
        QString target;
        if (name.contains(kOldBackgroundMarker))
            target = kBackgroundEntryName;
        else if (name.contains(kOldDocumentMarker))
            target = kLayoutDocumentEntryName;
        if (target.isEmpty() || target == name)
            return;
        folder_.renameWithoutReplacing(name, target);
    }

    unzFile unz_;
    const FolderHandle& folder_;
    UnpackLimits limits_;
    UnpackReport* report_;
    std::vector<char> buffer_;
    std::uint64_t totalBytes_ = 0;
};

// Walks the directory: the entry count, duplicate names and the declared
// sizes. False (with report->error) when the package is refused as a whole.
bool PlanUnpack(unzFile unz, Extractor& extractor, const FolderHandle& folder, const UnpackLimits& limits,
                UnpackReport* report, Plan& plan)
{
    Seen seen;
    std::uint64_t entries = 0;
    int step = unzGoToFirstFile(unz);
    while (step == UNZ_OK) {
        if (++entries > limits.maxEntries) {
            report->error = QStringLiteral("the package holds more than %1 entries").arg(limits.maxEntries);
            return false;
        }
        unz_file_info64 info{};
        QString name;
        QByteArray raw;
        if (!extractor.readCurrent(info, name, raw)) {
            report->error = QStringLiteral("the archive's directory is damaged");
            return false;
        }
        const bool wanted = extractor.plan(info, name, raw, seen);
        plan.extract.push_back(wanted);
        if (wanted)
            plan.declaredBytes += info.uncompressed_size;
        step = unzGoToNextFile(unz);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        report->error = QStringLiteral("the archive's directory is damaged");
        return false;
    }
    if (plan.declaredBytes > limits.maxTotalBytes) {
        report->error =
            QStringLiteral("the package unpacks to more than %1 bytes (%2 declared)").arg(limits.maxTotalBytes).arg(plan.declaredBytes);
        return false;
    }
    const std::optional<std::uint64_t> free = folder.freeBytes();
    if (free && plan.declaredBytes > *free) {
        report->error = QStringLiteral("the package unpacks to %1 bytes, more than the %2 bytes free on the disk")
                            .arg(plan.declaredBytes)
                            .arg(*free);
        return false;
    }
    return true;
}

} // namespace

bool Unpack(const QString& packagePath, const QString& workFolder, UnpackReport* report, const UnpackLimits& limits)
{
    UnpackReport local;
    UnpackReport* out = report ? report : &local;
    out->skipped.clear();
    out->error.clear();
    out->notAnArchive = false;

    if (workFolder.isEmpty() || !QDir().mkpath(workFolder)) {
        out->error = QStringLiteral("cannot create the working folder %1").arg(workFolder);
        return false;
    }
    unzFile unz = unzOpen64(QFile::encodeName(packagePath).constData());
    if (!unz) {
        out->error = QStringLiteral("%1 cannot be read as a ZIP archive").arg(packagePath);
        out->notAnArchive = true;
        return false;
    }
    const FolderHandle folder(workFolder);
    if (!folder.isOpen()) {
        unzClose(unz);
        out->error = QStringLiteral("cannot open the working folder %1").arg(workFolder);
        return false;
    }

    Extractor extractor(unz, folder, limits, out);
    Plan plan;
    bool ok = PlanUnpack(unz, extractor, folder, limits, out, plan);
    if (!ok)
        out->skipped.clear(); // nothing was written; the error says why
    std::size_t index = 0;
    for (int step = ok ? unzGoToFirstFile(unz) : UNZ_END_OF_LIST_OF_FILE;
         step == UNZ_OK && index < plan.extract.size(); step = unzGoToNextFile(unz), ++index) {
        if (!plan.extract[index])
            continue;
        if (extractor.extractCurrent() == EntryOutcome::StopAll) {
            ok = false;
            break;
        }
    }
    unzClose(unz);
    return ok;
}

} // namespace sw
