/*
 * Loads a layout from disk into a board and records the outcome in a LoadReport. The path's kind
 * decides the route: a package is unpacked into the work folder and its layout document is looked
 * up there. An older-format document is read where it lies, with a base name taken from its file
 * name. Either way the document's bytes are size-checked and passed to ReadLayoutDocumentBytes,
 * whose notes are copied into the report.
 */
#include "layout_io/layout_loader.h"

#include "layout_io/document_paths.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"

#include <QFile>
#include <QFileInfo>

namespace sw {

LayoutKind ClassifyLayoutPath(const QString& path)
{
    return IsPackagePath(path) ? LayoutKind::Package : LayoutKind::LegacyDocument;
}

QString LayoutPathForChosenFile(const QString& chosenPath)
{
    // Example: "Lunch_TV.jpg" maps to its package, but "Lunch_TV.TABLOR" and a name ending in the
    // legacy extension are returned unchanged.
    if (!IsTvImagePath(chosenPath) || IsPackagePath(chosenPath) || chosenPath.endsWith(kLegacyDocumentExtension))
        return chosenPath;
    return PackagePathForTvImage(chosenPath);
}

QString LegacyLayoutBaseName(const QString& documentFileName)
{
    QString name = documentFileName;
    // Both the replacement and the prefix removal act on every occurrence anywhere in the name; a
    // name with no dot left is returned whole.
    name.replace(QStringLiteral("XTABLOR"), QStringLiteral("jpg"));
    name.remove(kLegacyDocumentPrefix);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

bool LoadLayoutFile(const QString& path, const QString& workFolder, MenuBoard& board,
                    TextBlockFontCheck* fontCheck, LoadReport& report)
{
    // The report is reset first, so no field from an earlier load survives; the status starts as
    // CannotOpen.
    report = LoadReport{};
    report.kind = ClassifyLayoutPath(path);
    const QFileInfo chosen(path);
    report.context.layoutFolder = chosen.absolutePath();
    report.context.workFolder = workFolder;

    if (report.kind == LayoutKind::Package) {
        report.context.fromPackage = true;
        // Set before any check, so a failed open still reports which document was expected.
        report.documentPath = workFolder + u'/' + kLayoutDocumentEntryName;
        // Only a plain file is opened as an archive: a FIFO would block the
        // open for ever.
        if (!chosen.isFile()) {
            report.status = LoadStatus::CannotOpen;
            return false;
        }
        UnpackReport unpacked;
        const bool ok = Unpack(path, workFolder, &unpacked);
        report.skipped = unpacked.skipped;
        report.unpackError = unpacked.error;
        report.notAnArchive = unpacked.notAnArchive;
        if (!ok) {
            report.status = LoadStatus::CannotOpen;
            return false;
        }
        // Replaces the provisional path with the one ResolveInFolder gives for the unpacked entry.
        report.documentPath = ResolveInFolder(workFolder, kLayoutDocumentEntryName);
    } else {
        report.context.fromPackage = false;
        report.context.layoutBaseName = LegacyLayoutBaseName(chosen.fileName());
        report.documentPath = chosen.absoluteFilePath();
    }

    QFile file(report.documentPath);
    if (!QFileInfo(report.documentPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        report.status = LoadStatus::CannotOpen;
        return false;
    }
    if (file.size() > kMaxLayoutDocumentBytes) {
        report.status = LoadStatus::TooLarge;
        return false;
    }
    // At most one byte over the limit is read, so a file whose reported size was within the limit
    // but that yields more bytes is still caught as TooLarge.
    const QByteArray bytes = file.read(kMaxLayoutDocumentBytes + 1);
    if (bytes.size() > kMaxLayoutDocumentBytes) {
        report.status = LoadStatus::TooLarge;
        return false;
    }
    DocumentReadNotes notes;
    const DocumentReadResult read =
        ReadLayoutDocumentBytes(bytes, board, report.context, fontCheck, report.MissingFontList, &notes);
    // The notes are copied whatever the result.
    report.endsEarly = notes.endsEarly;
    report.outsideLayoutFolder = notes.outsideLayoutFolder;
    // Any result other than Read is reported as NotALayout.
    report.status = read == DocumentReadResult::Read ? LoadStatus::Loaded : LoadStatus::NotALayout;
    return report.status == LoadStatus::Loaded;
}

} // namespace sw
