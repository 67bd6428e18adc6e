#include "editor/shell_routines.h"

#include "editor/board_changes.h"
#include "editor/control_table.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/migration_flow.h"
#include "editor/save_flow.h"
#include "editor/undo_ops.h"
#include "platform/window_title.h"

#include <QDir>

namespace sw {

using namespace ctl;

void ShellRoutines::UpdateWindowTitle(const QString& fileNamePart)
{
    ctx_.Controls.setWindowTitle(ComposeMarkedWindowTitle(fileNamePart));
}

bool ShellRoutines::OfferToSaveChanges()
{
    // The white print tick stays as it is: clearing it before a Yes would
    // save an edited white print layout over the normal package and TV image.
    // Only a board that differs from what was opened or saved is worth the
    // question: asked after every save or every click, it would be answered
    // No unread, and then real changes would be lost.
    if (!ctx_.LayoutLoaded() || !IsBoardChanged(ctx_))
        return true;
    switch (ctx_.Ask.message(kSaveChangesQuestion, kAppCaption, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case PromptAnswer::Yes:
        // Only a save that happened lets the board be replaced or the program end.
        return SaveLayout();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

bool ShellRoutines::SaveLayout()
{
    return save_ && save_->SaveLayout();
}

bool ShellRoutines::OfferLegacyMigration()
{
    return migration_ && migration_->OfferLegacyMigration();
}

void ShellRoutines::InitDialog()
{
    ShellPaths& paths = ctx_.Paths;
    auto& c = ctx_.Controls;
    paths.DialogStartFolder = paths.ProgramFolder;
    for (const ControlSpec& spec : ControlTable())
        if (spec.Kind == ControlKind::ComboBox)
            c.setComboItems(spec.Id, ComboItems(spec.Id));
    c.setComboSelection(FrameCombo, 0);

    paths.CurrentFilePath = paths.CommandLineLayoutPath;
    paths.CurrentFileName.clear();
    if (!paths.CurrentFilePath.isEmpty())
        paths.CurrentFileName = QDir::fromNativeSeparators(paths.CurrentFilePath).section(QLatin1Char('/'), -1);
    UpdateWindowTitle(paths.CurrentFileName);

    panel_.EnableEditingPanel(false);
    c.check(DropShadowColor, false);

    if (!paths.CurrentFilePath.isEmpty()) {
        const QString path = QDir::fromNativeSeparators(paths.CurrentFilePath);
        paths.LastLayoutFolder = path.left(qMax(0, int(path.lastIndexOf(QLatin1Char('/')))));
        paths.DialogStartFolder = paths.LastLayoutFolder;
    }

    ctx_.State.CurrentFontName = kInitialFontName;
    c.setText(FontCombo, kInitialFontName);
    paths.BackgroundPath.clear();
    paths.LastPictureFolder.clear();
    paths.LastLayoutFullPath.clear();

    c.setComboSelection(RowsCombo, ctx_.Board.NumberOfRows - MenuBoard::MinRows);
    c.setComboSelection(ColumnsCombo, ctx_.Board.NumberOfColumns - MenuBoard::MinColumns);
    ClearUndoHistory(ctx_);
}

} // namespace sw
