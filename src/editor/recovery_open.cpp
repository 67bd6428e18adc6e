// Opening the board the user chose to recover at start-up: read from the
// recovery copy in the working folder (the earlier run's), then settled as
// an open of its source would be, and kept marked as changed.
#include "editor/open_flow.h"

#include "editor/board_changes.h"
#include "editor/layout_font_offer.h"
#include "editor/open_failure.h"
#include "editor/path_parts.h"
#include "editor/recovery_keeper.h"
#include "editor/shell_routines.h"
#include "editor/undo_ops.h"
#include "fonts/font_inventory.h"
#include "fonts/layout_fonts.h"
#include "layout_io/layout_loader.h"
#include "layout_io/recovery_copy.h"

#include <QDir>

namespace sw {

bool OpenFlow::OpenRecovered(const RecoveryInfo& info)
{
    ShellPaths& paths = ctx_.Paths;
    ctx_.State.ClearEditModes();
    ClearStripRects(ctx_.Geometry);
    ctx_.Preview.ErasePending = true;
    ctx_.Preview.ResolutionRequested = true;

    // The fonts the layout carries draw it, as they do when it is opened.
    paths.LayoutIsPackage = info.sourceIsPackage;
    ctx_.MissingFontList.clear();
    RegisterLayoutFonts(LayoutFontFolder(paths, info.sourcePath));
    LayoutFontCheck fontCheck(paths.WorkFolder);
    RecoveryInfo read;
    QString problem;
    if (!LoadRecoveryCopy(paths.WorkFolder, ctx_.Board, read, &fontCheck, ctx_.MissingFontList, &problem)) {
        const QString source = info.fileName.isEmpty() ? FileNameOf(info.sourcePath) : info.fileName;
        ctx_.Ask.message(kRecoveryUnreadable.arg(source, problem), kAppCaption, MessageButtons::Ok,
                         MessageIcon::Warning);
        return false;
    }

    // The paths an open of the source would have set, so that a save
    // proposes the source's name in the source's folder.
    const QString source = info.sourcePath;
    paths.LayoutIsPackage = info.sourceIsPackage;
    paths.CurrentFileName = info.fileName;
    if (!source.isEmpty()) {
        paths.LastOpenFolder = FolderOf(source) + QLatin1Char('/');
        paths.LastLayoutFolder = FolderOf(source);
        paths.DialogStartFolder = paths.LastLayoutFolder;
    }
    if (!paths.LayoutIsPackage) {
        paths.LegacyDocumentName = FileNameOf(source);
        paths.LayoutBaseName = LegacyLayoutBaseName(paths.LegacyDocumentName);
    }
    shell_.UpdateWindowTitle(paths.CurrentFileName);
    ClearUndoHistory(ctx_);
    ctx_.Controls.enable(ctl::Undo, false);

    SettleReadLayout(source, fontCheck);
    // Converting an older layout is offered when it is opened, not recovered.
    paths.MigrationOfferPending = false;
    // No file holds this board: it stays changed until it is saved.
    MarkBoardChanged(ctx_);
    if (ctx_.Recovery)
        ctx_.Recovery->BoardRecovered(info);
    return true;
}

} // namespace sw
