/*
 * Converts a layout of the older document-plus-support-folder form into one package, then removes
 * the old files that the package has taken over. MigrateLegacyLayout saves without a TV image and
 * unpacks the new package into a temporary folder. It deletes only the support files that match
 * their unpacked entries, then the support folder if that left it empty, and finally the document.
 * LegacySupportFolderOf and LayoutFontFolderOf tell other code where an older layout keeps its
 * files.
 */
#include "saving/legacy_migration.h"

#include "layout_io/layout_loader.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "saving/save_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sw {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Canonical paths are empty for paths that do not exist, so a missing folder never counts as a
// match.
bool SameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString LegacySupportFolderOf(const QString& documentPath)
{
    const QFileInfo doc(documentPath);
    return doc.absolutePath() + QLatin1Char('/')
        + LegacySupportFolderName(LegacyLayoutBaseName(doc.fileName()));
}

QString LayoutFontFolderOf(bool isPackage, const QString& layoutPath, const QString& workFolder)
{
    if (isPackage || layoutPath.isEmpty())
        return workFolder;
    return LegacySupportFolderOf(layoutPath);
}

MigrationResult MigrateLegacyLayout(const MenuBoard& board, const MigrationRequest& request)
{
    MigrationResult result;
    auto fail = [&result](const QString& why) {
        result.error = why;
        return result;
    };
    // The document is removed at the end, so a package written at the document's own path would be
    // deleted with it.
    if (request.packagePath.isEmpty() || request.packagePath == request.documentPath)
        return fail(QStringLiteral("the layout has no package name of its own"));
    if (QFileInfo::exists(request.packagePath) && !request.replaceExisting)
        return fail(QStringLiteral("%1 exists already").arg(request.packagePath));

    SaveRequest save;
    save.packagePath = request.packagePath;
    save.workFolder = request.workFolder;
    save.writeTvImage = false;
    const SaveResult saved = SaveLayoutFiles(board, save);
    if (!saved.ok)
        return fail(saved.error);

    // Read the package back aside; only what came out of it whole may go.
    QTemporaryDir aside;
    UnpackReport report;
    // The read-back must succeed with no entry skipped and must contain the layout document;
    // otherwise the migration fails with every old file still in place.
    if (!aside.isValid() || !Unpack(request.packagePath, aside.path(), &report) || !report.skipped.isEmpty()
        || !QFileInfo::exists(aside.filePath(kLayoutDocumentEntryName)))
        return fail(QStringLiteral("the new package %1 could not be read back").arg(request.packagePath));

    struct Candidate {
        QString source;
        QString entry;
    };
    QList<Candidate> candidates;
    candidates.append({board.BackgroundFileName, kBackgroundEntryName});
    for (const QString& picture : PicturePathsOfBoard(board))
        candidates.append({picture, QFileInfo(picture).fileName()});

    const QString support = LegacySupportFolderOf(request.documentPath);
    for (const Candidate& c : candidates) {
        const QFileInfo source(c.source);
        // Only plain files, not links, that lie directly in the support folder are candidates, and
        // a path listed twice is removed once. Each is compared byte for byte with its unpacked
        // entry: the background under kBackgroundEntryName, a picture under its own file name.
        if (!source.isFile() || source.isSymLink() || !SameFolder(source.absolutePath(), support))
            continue;
        if (result.deleted.contains(source.absoluteFilePath()))
            continue;
        const QString unpacked = aside.filePath(c.entry);
        if (!QFileInfo(unpacked).isFile() || ReadAll(unpacked) != ReadAll(c.source))
            continue;
        if (QFile::remove(source.absoluteFilePath()))
            result.deleted << source.absoluteFilePath();
    }
    const QDir supportDir(support);
    // Whatever remains, hidden and system entries included, is reported as kept, and the folder is
    // removed only when that list is empty.
    for (const QString& name : supportDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        result.kept << supportDir.filePath(name);
    if (supportDir.exists() && result.kept.isEmpty())
        result.supportFolderRemoved = QDir().rmdir(support);
    // The document is removed whatever happened to the support files, and its folder is then
    // flushed. The result is still ok when a removal fails; only the lists show it.
    result.documentRemoved = QFile::remove(request.documentPath);
    if (result.documentRemoved)
        result.deleted << QFileInfo(request.documentPath).absoluteFilePath();
    FsyncFolder(QFileInfo(request.documentPath).absolutePath());
    result.ok = true;
    return result;
}

} // namespace sw
