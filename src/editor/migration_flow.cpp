/*
 * Converts a layout of the older folder format into a single package once the user agrees, then
 * points the editor at the package. OfferLegacyMigration checks that the open layout qualifies,
 * asks once and again if the package already exists, and runs MigrateLegacyLayout. It then reports
 * a failure or finishes the switch. reopenAsPackage rewrites the shared ShellPaths and the board's
 * file names to the working folder's unpacked copies, rebuilds the proxies and redraws. It also
 * tells the recovery keeper when there is one.
 */
#include "editor/migration_flow.h"

#include "editor/board_changes.h"
#include "editor/recent_layouts.h"

#include "editor/preview_painter.h"
#include "editor/recovery_keeper.h"
#include "editor/save_flow.h"
#include "editor/shell_routines.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "render/proxies.h"
#include "saving/legacy_migration.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

QString MigrationFailedText(const QString& packagePath, const QString& why)
{
    // Only the package's file name appears, set on its own indented line.
    return QStringLiteral("The layout could not be converted into\r\n        ") + QFileInfo(packagePath).fileName()
        + QStringLiteral("\r\n\r\n(") + why
        + QStringLiteral(")\r\n\r\nThe layout file and its support folder have been left as they were.");
}

bool MigrationFlow::OfferLegacyMigration()
{
    ShellPaths& paths = ctx_.Paths;
    // Only a layout opened in the folder format with a known document name qualifies; anything
    // else returns false without a prompt.
    if (paths.LayoutIsPackage || paths.LegacyDocumentName.isEmpty())
        return false;
    // The document is looked for in the last open folder when one is recorded, else beside the
    // last layout opened.
    const QString folder = paths.LastOpenFolder.isEmpty() ? QFileInfo(paths.LastLayoutFullPath).absolutePath()
                                                          : QDir(paths.LastOpenFolder).absolutePath();
    const QString document = folder + QLatin1Char('/') + paths.LegacyDocumentName;
    const QString package = PackagePathForLegacyDocument(document);
    // A document whose name gives no package of its own gets no offer that
    // deletes anything.
    if (package.isEmpty() || !QFileInfo(document).isFile())
        return false;

    const QString question =
        kMigrationOffer.arg(QFileInfo(document).fileName(), QFileInfo(package).fileName()); // one pass
    // Any answer but Yes ends here with nothing changed.
    if (ctx_.Ask.message(question, kAppCaption, MessageButtons::YesNo, MessageIcon::Question) != PromptAnswer::Yes)
        return false;
    MigrationRequest request;
    request.documentPath = document;
    request.packagePath = package;
    request.workFolder = paths.WorkFolder;
    // QFileInfo::exists follows a symbolic link, so a link whose target is gone is caught by the
    // isSymLink test. Either case asks before replacing.
    if (QFileInfo::exists(package) || QFileInfo(package).isSymLink()) {
        if (ctx_.Ask.message(ReplaceQuestionText(package), kAppCaption, MessageButtons::YesNo, MessageIcon::Question)
            != PromptAnswer::Yes)
            return false;
        request.replaceExisting = true;
    }

    MigrationResult result;
    {
        // The wait cursor is scoped to the conversion alone, so it is gone before a failure
        // message appears.
        WaitCursor wait(ctx_.Ask);
        result = MigrateLegacyLayout(ctx_.Board, request);
    }
    if (!result.ok) {
        ctx_.Ask.message(MigrationFailedText(package, result.error), kAppCaption, MessageButtons::Ok,
                         MessageIcon::Warning);
        return false;
    }
    // This second wait cursor covers the reopening and lasts to the end of the function.
    WaitCursor wait(ctx_.Ask);
    shell_.UpdateWindowTitle(QFileInfo(package).fileName());
    reopenAsPackage(package);
    // The board is marked saved only after it has been pointed at the package's copies.
    MarkBoardSaved(ctx_);
    // The older document is gone; the package stands for it from now on.
    RemoveRecentLayout(ctx_, document);
    AddRecentLayout(ctx_, package);
    return true;
}

void MigrationFlow::reopenAsPackage(const QString& packagePath)
{
    ShellPaths& paths = ctx_.Paths;
    MenuBoard& board = ctx_.Board;
    paths.LayoutIsPackage = true;
    // The working folder is emptied before unpacking, so no file from the layout shown before is
    // left behind.
    EmptyFolder(paths.WorkFolder);
    UnpackReport report;
    Unpack(packagePath, paths.WorkFolder, &report);
    paths.CurrentFileName = QFileInfo(packagePath).fileName();
    paths.LastLayoutFullPath = packagePath;
    // With the document name cleared, a later OfferLegacyMigration stops at its first test.
    paths.LegacyDocumentName.clear();
    // The board's files are the working folder's copies from now on.
    board.BackgroundFileName = paths.WorkFolder + QLatin1Char('/') + kBackgroundEntryName;
    paths.BackgroundPath = board.BackgroundFileName;
    paths.CurrentFilePath = board.BackgroundFileName;
    // Each picture keeps only its file name, moved into the working folder. For example,
    // "C:\pics\a.jpg" becomes "a.jpg" after the separator change, then "<work>/a.jpg". Strips
    // without a picture are left empty.
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            QString& picture = board.strip(c, r).SubImageFileName;
            if (!picture.isEmpty())
                picture = paths.WorkFolder + QLatin1Char('/') + QDir::fromNativeSeparators(picture).section('/', -1);
        }
    }
    RenderFlags& flags = ctx_.Preview.Flags;
    // A proxy counts as in use only when its builder returns 1.
    flags.BackgroundProxyInUse = BuildBackgroundProxy(paths.WorkFolder, ctx_.Ask) == 1;
    flags.PictureProxiesInUse = BuildProxiesForAllPictures(board, flags, ctx_.Ask) == 1;
    preview_.RedrawPreview();
    // The recovery keeper is optional; without one this step is skipped.
    if (ctx_.Recovery)
        ctx_.Recovery->BoardSaved(packagePath, paths.CurrentFileName, true);
}

} // namespace sw
