/*
 * Builds the one-sentence reason shown when a layout open fails. OpenFailureText first checks the
 * file on disk (missing, not a regular file, unreadable, empty, a picture) and then the loader's
 * LoadReport (too large, not a package, not an archive, unpack error, skipped document entry,
 * status). The first matching cause wins. Any case left over is reported as not a layout.
 */
#include "editor/open_failure.h"

#include "layout_io/package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace sw {

namespace {

// Content, not the name, tells: a photo renamed to .TABLOR is still a photo.
bool IsPicture(const QString& path)
{
    static const QByteArrayList kPictureFormats = {"jpeg", "png", "gif", "bmp", "webp", "tiff"};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return kPictureFormats.contains(QImageReader::imageFormat(&file));
}

bool StartsLikeAZipArchive(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    // These are the ZIP local-file-header and end-of-central-directory signatures; a file shorter
    // than four bytes never matches.
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

// Why the package's own document did not come out of it, when it was there.
QString DocumentEntryProblem(const QStringList& skipped)
{
    const QString prefix = kLayoutDocumentEntryName + QStringLiteral(": ");
    for (const QString& entry : skipped)
        if (entry.startsWith(prefix, Qt::CaseInsensitive))
            return QStringLiteral("its layout document cannot be read (%1)").arg(entry.mid(prefix.size()));
    return {};
}

} // namespace

QString OpenFailureText(const QString& path, const LoadReport& report)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return kOpenNotFound.arg(shown);
    if (!info.isFile())
        return kOpenNotALayout.arg(shown);
    QFile file(path);
    // Opened here only so a permission or system failure reports the system's own text, lowercased
    // to sit mid-sentence.
    if (!file.open(QIODevice::ReadOnly))
        return kOpenUnreadable.arg(shown, file.errorString().toLower());
    if (info.size() == 0)
        return kOpenEmpty.arg(shown);
    // Checked before any report field, so a renamed photo is sent to New Board from Picture
    // whatever the loader said.
    if (IsPicture(path))
        return kOpenPicture.arg(shown);
    if (report.status == LoadStatus::TooLarge)
        return kOpenTooLarge.arg(shown);
    if (report.kind != LayoutKind::Package)
        return kOpenNotALayout.arg(shown);

    // Not an archive, yet ZIP bytes up front: the archive is damaged rather than foreign.
    if (report.notAnArchive)
        return StartsLikeAZipArchive(path) ? kOpenDamaged.arg(shown, QStringLiteral("its list of contents is missing"))
                                           : kOpenNotALayout.arg(shown);
    if (!report.unpackError.isEmpty()) {
        // The unpacker's only "damaged": the archive's list of its entries.
        if (report.unpackError.contains(QStringLiteral("damaged")))
            return kOpenDamaged.arg(shown, QStringLiteral("its list of contents is broken"));
        return kOpenRefused.arg(shown, report.unpackError);
    }
    if (const QString problem = DocumentEntryProblem(report.skipped); !problem.isEmpty())
        return kOpenDamaged.arg(shown, problem);
    if (report.status == LoadStatus::NotALayout)
        return kOpenDamaged.arg(shown, QStringLiteral("its layout document cannot be read"));
    // A ZIP archive without our document is somebody else's.
    return kOpenNotALayout.arg(shown);
}

} // namespace sw
