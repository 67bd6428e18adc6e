#pragma once
// Replacing a layout of the earlier folder format (a document beside its
// "<base>_SupportFiles" folder) by one package, with no window. The editor
// asks the user first and reopens the package afterwards.
//
// Nothing is deleted until the package has been written, verified and read
// back aside; then only the support folder's files that the package holds
// (byte for byte) go, the support folder only when that left it empty, and
// the document.
#include "model/board.h"

#include <QString>
#include <QStringList>

namespace sw {

struct MigrationRequest {
    QString documentPath;  // .../TablorLayout_<base>.XTABLOR
    QString packagePath;   // .../<base>_LAYOUT.TABLOR (PackagePathForLegacyDocument)
    QString workFolder;    // where the document and fonts are gathered before packing
    bool replaceExisting = false; // the user agreed to replace an existing package
};

struct MigrationResult {
    bool ok = false;
    QString error;               // when !ok; nothing was deleted then
    QStringList deleted;         // the older layout's files removed
    QStringList kept;            // files of the support folder left in place
    bool supportFolderRemoved = false;
    bool documentRemoved = false;
};

// The support folder of a document: "<base>_SupportFiles" beside it.
QString LegacySupportFolderOf(const QString& documentPath);

// Where the font files a layout carries are: the working folder it was
// unpacked into for a package (or a board with no file yet), the support
// folder beside it for an older layout document.
QString LayoutFontFolderOf(bool isPackage, const QString& layoutPath, const QString& workFolder);

MigrationResult MigrateLegacyLayout(const MenuBoard& board, const MigrationRequest& request);

} // namespace sw
