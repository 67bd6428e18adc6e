#include "editor/signwright_dlg.h"

#include "editor/after_input.h"
#include "editor/group_mode.h"
#include "editor/selection_click.h"
#include "editor/strip_drag.h"
#include "editor/undo_ops.h"
#include "fonts/font_install.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "platform/window_title.h"

namespace sw {

using namespace ctl;

CSignwrightDlg::CSignwrightDlg(DialogControls& controls, Prompter& prompter, const EditorEnvironment& environment)
    : ctx_(controls, prompter)
    , preview_(ctx_)
    , panel_(ctx_, preview_)
    , shell_(ctx_, panel_, preview_)
    , open_(ctx_, panel_, preview_, shell_)
    , save_(ctx_, panel_, preview_, shell_)
    , migration_(ctx_, preview_, shell_)
    , modes_(ctx_, panel_, preview_)
    , text_(ctx_, panel_, preview_, modes_)
    , services_{ctx_, preview_, panel_, shell_, open_, modes_, text_, end_}
{
    shell_.SetSaveFlow(&save_);
    shell_.SetMigrationFlow(&migration_);
    save_.SetModes(&modes_);
    save_.SetRemovableCheck(environment.RemovableDrive);
    save_.SetClock(environment.Clock);
    ShellPaths& paths = ctx_.Paths;
    paths.WorkFolder = environment.WorkFolder;
    paths.ProgramDataFolder = environment.ProgramDataFolder;
    paths.ProgramFolder = environment.ProgramFolder;
    // A TV image named on the command line (a double click on Lunch_TV.jpg)
    // stands for its package, as it does when picked with the open button.
    const QString& given = environment.CommandLineLayoutPath;
    paths.CommandLineLayoutPath = IsTvImagePath(given) && given.endsWith(kTvImageExtension)
        ? PackagePathForTvImage(given)
        : given;
    paths.OtherInstanceRunning = environment.OtherInstanceRunning;
    // A new board is reset together with the working copy, which takes the
    // palette's selected colour for its texts.
    ResetStrip(ctx_.State.WorkingStrip);
    const ColorRef c = PaletteColor(ctx_.State.CurrentColorIndex);
    ctx_.State.WorkingStrip.Prices.TextColor = c;
    ctx_.State.WorkingStrip.SubItems.TextColor = c;
    ctx_.State.WorkingStrip.MainItem.TextColor = c;
}

bool CSignwrightDlg::OnInitDialog()
{
    shell_.InitDialog();
    const ShellPaths& paths = ctx_.Paths;
    if (paths.CommandLineLayoutPath.contains(kPackageExtension)) {
        EmptyFolder(paths.WorkFolder);
        UnpackReport report;
        Unpack(paths.CommandLineLayoutPath, paths.WorkFolder, &report);
        if (StartupFontCheck(paths.WorkFolder, paths.CommandLineLayoutPath, ctx_.Ask)
            == StartupFontCheckResult::ExitProgram)
            return false;
    }
    EmptyFolder(paths.WorkFolder);
    return true;
}

void CSignwrightDlg::OnPaint()
{
    // A paint only paints. The first open of the command-line layout and the
    // offer to convert an older layout may show dialogs, and a dialog opened
    // inside a paint event would run a second event loop in the middle of it:
    // that work runs from a call the view makes once this paint has ended.
    ShellPaths& paths = ctx_.Paths;
    if (AfterPaintWorkWaiting() && !paths.AfterPaintPosted && !paths.AfterPaintRunning) {
        paths.AfterPaintPosted = true;
        ctx_.Controls.postAfterPaint();
    }
    ctx_.Preview.Painting = true;
    preview_.DrawPaletteSwatches();
    EditorState& st = ctx_.State;
    // The surface keeps what was drawn: a paint composes only what changed
    // since (nothing, mostly), and all of it after a change of screen.
    if (preview_.SurfaceOutOfDate()) {
        st.RedrawOnNextPaint = false;
        preview_.RedrawPreview(true);
    } else if (!st.AnyEditMode() && !st.CommitInProgress) {
        preview_.RedrawChanged(true);
    } else if (st.RedrawOnNextPaint) {
        st.RedrawOnNextPaint = false;
        preview_.RedrawChanged(true);
    }
    ctx_.Preview.Painting = false;
}

bool CSignwrightDlg::AfterPaintWorkWaiting() const
{
    const ShellPaths& paths = ctx_.Paths;
    return (!paths.CommandLineLayoutPath.isEmpty() && !paths.FirstPaintDone) || paths.MigrationOfferPending;
}

void CSignwrightDlg::OnAfterPaint()
{
    const AfterInput after(services_);
    ShellPaths& paths = ctx_.Paths;
    paths.AfterPaintPosted = false;
    if (paths.AfterPaintRunning)
        return;
    paths.AfterPaintRunning = true;
    if (!paths.CommandLineLayoutPath.isEmpty() && !paths.FirstPaintDone) {
        // Set first: the open may show message boxes while the window still
        // needs painting, and it must start only once.
        paths.FirstPaintDone = true;
        paths.OpenFromCommandLine = true;
        open_.OpenLayout();
        paths.OpenFromCommandLine = false;
        // An older layout is offered for conversion once the user can see
        // it: after the paint that shows the opened board.
        paths.AfterPaintRunning = false;
        if (paths.MigrationOfferPending)
            ctx_.Controls.invalidate();
        return;
    }
    if (paths.MigrationOfferPending) {
        shell_.OfferLegacyMigration();
        // Whatever the answer, the offer is made once per opened layout.
        paths.MigrationOfferPending = false;
        paths.LegacyLayoutOpened = false;
    }
    paths.AfterPaintRunning = false;
}

void CSignwrightDlg::OnSize()
{
    const AfterInput after(services_);
    preview_.OnSize();
    preview_.DrawPaletteSwatches();
}

void CSignwrightDlg::OnLButtonDown(QPoint point, KeyModifiers keys)
{
    const AfterInput after(services_);
    if (ctx_.SaveInProgress)
        return;
    if (OnGroupClick(services_, point, keys))
        return;
    OnSelectionClick(services_, point, keys);
}

void CSignwrightDlg::OnLButtonUp(QPoint, KeyModifiers) { }
void CSignwrightDlg::OnRButtonDown(QPoint point, KeyModifiers keys)
{
    const AfterInput after(services_);
    if (!ctx_.SaveInProgress)
        OnStripDragPress(services_, point, keys);
}

void CSignwrightDlg::OnMouseMove(QPoint point, KeyModifiers)
{
    const AfterInput after(services_);
    if (!ctx_.SaveInProgress)
        OnStripDragMove(services_, point);
}

void CSignwrightDlg::OnRButtonUp(QPoint point, KeyModifiers)
{
    const AfterInput after(services_);
    if (!ctx_.SaveInProgress)
        OnStripDragRelease(services_, point);
}

void CSignwrightDlg::route(int id, KeyModifiers keys)
{
    // A save under way takes no other command.
    if (ctx_.SaveInProgress)
        return;
    // An armed "Move Group" takes the Move arrows for the whole group.
    if (RouteGroupMove(services_, CommandEvent{id, keys}))
        return;
    if (const CommandRoute* r = FindCommandRoute(id))
        r->Handler(services_, CommandEvent{id, keys});
}

void CSignwrightDlg::OnCommand(int id, KeyModifiers keys)
{
    const AfterInput after(services_);
    route(id, keys);
}

void CSignwrightDlg::OnComboChanged(int id)
{
    const AfterInput after(services_);
    route(id, {});
}

void CSignwrightDlg::OnEditChanged(int id)
{
    const AfterInput after(services_);
    if (ctx_.SaveInProgress)
        return;
    const int block = BlockOfEditBox(id);
    if (block >= 0)
        text_.TextChanged(block);
}

void CSignwrightDlg::OnEditFocus(int id, bool focusIn)
{
    const AfterInput after(services_);
    const int block = BlockOfEditBox(id);
    if (block < 0)
        return;
    if (focusIn)
        panel_.EditBoxFocused(block);
    else
        panel_.EditBoxUnfocused(block);
}

void CSignwrightDlg::OnActivationLost()
{
    const AfterInput after(services_);
    CancelStripDrag(services_);
}

bool CSignwrightDlg::OnKey(int key, KeyModifiers)
{
    const AfterInput after(services_);
    if (ctx_.SaveInProgress)
        return true;
    if (key == kKeyEscape) {
        modes_.Escape();
        return true;
    }
    // Return in the font combo picks the typed family; it must not end the window.
    if ((key == kKeyReturn || key == kKeyEnter) && ctx_.Controls.focusedControl() == FontCombo)
        return true;
    return false;
}

bool CSignwrightDlg::OnClose()
{
    const AfterInput after(services_);
    if (ctx_.SaveInProgress)
        return false;
    if (!shell_.OfferToSaveChanges())
        return false;
    end_ = EndRequest::CloseWindow;
    return true;
}


} // namespace sw
