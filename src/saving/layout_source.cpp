/*
 * Opens a layout file for work without a window. OpenLayoutSource resolves the chosen path to the
 * layout it stands for, loads it into a fresh private work folder and registers the fonts it
 * carries. The result is an OpenedLayout that owns that folder, and DefaultPackageForSource then
 * picks the package that a save of that source writes to.
 */
#include "saving/layout_source.h"

#include "fonts/layout_fonts.h"
#include "layout_io/naming.h"
#include "saving/legacy_migration.h"

#include <QFileInfo>

namespace sw {

bool OpenLayoutSource(const QString& path, OpenedLayout& out, QString* error)
{
    // Stores the reason only when the caller gave somewhere to put it, and returns false so each
    // check fails in one statement.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no layout named"));
    out.layoutPath = QFileInfo(LayoutPathForChosenFile(path)).absoluteFilePath();
    if (!QFileInfo(out.layoutPath).isFile())
        return fail(QStringLiteral("cannot read %1").arg(out.layoutPath));
    out.work = std::make_unique<PrivateWorkFolder>();
    if (!out.work->isValid())
        return fail(QStringLiteral("cannot create a working folder"));
    NoFontCheck noFontCheck;
    LoadReport report;
    if (!LoadLayoutFile(out.layoutPath, out.work->path(), out.board, &noFontCheck, report)) {
        // The most specific reason wins: a wrong or oversized file first, then an unpacking error,
        // then a plain failure that names the inner document when the report has one.
        switch (report.status) {
        case LoadStatus::NotALayout:
            return fail(QStringLiteral("%1 is not a layout").arg(out.layoutPath));
        case LoadStatus::TooLarge:
            return fail(QStringLiteral("%1 is too large to be a layout").arg(out.layoutPath));
        default:
            break;
        }
        if (!report.unpackError.isEmpty())
            return fail(QStringLiteral("cannot read the layout package %1: %2").arg(out.layoutPath, report.unpackError));
        return fail(QStringLiteral("cannot open %1").arg(report.documentPath.isEmpty() ? out.layoutPath
                                                                                      : report.documentPath));
    }
    out.kind = report.kind;
    // Any kind but LegacyDocument takes its fonts from the work folder; a legacy document takes
    // them from its support folder.
    RegisterLayoutFonts(
        LayoutFontFolderOf(out.kind != LayoutKind::LegacyDocument, out.layoutPath, out.work->path()));
    return true;
}

QString DefaultPackageForSource(const OpenedLayout& source)
{
    if (source.kind == LayoutKind::LegacyDocument) {
        const QString converted = PackagePathForLegacyDocument(source.layoutPath);
        // An empty conversion name falls back to the document's own path with the package
        // extension appended.
        return converted.isEmpty() ? source.layoutPath + kPackageExtension : converted;
    }
    return source.layoutPath;
}

} // namespace sw
