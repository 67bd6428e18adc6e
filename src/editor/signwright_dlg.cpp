#include "editor/signwright_dlg.h"

#include "editor/after_input.h"
#include "editor/group_mode.h"
#include "editor/mode_display.h"
#include "editor/selection_click.h"
#include "editor/status_texts.h"
#include "editor/strip_drag.h"
#include "editor/undo_ops.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "platform/window_title.h"

namespace sw {

using namespace ctl;

CSignwrightDlg::CSignwrightDlg(DialogControls& controls, Prompter& prompter, const EditorEnvironment& environment)
    : ask_(prompter)
    , ctx_(controls, ask_)
    , preview_(ctx_)
    , panel_(ctx_, preview_)
    , shell_(ctx_, panel_, preview_)
    , open_(ctx_, panel_, preview_, shell_)
    , save_(ctx_, panel_, preview_, shell_)
    , migration_(ctx_, preview_, shell_)
    , modes_(ctx_, panel_, preview_)
    , text_(ctx_, panel_, preview_, modes_)
    , recovery_(ctx_)
    , recovered_(environment.Recovered)
    , services_{ctx_, preview_, panel_, shell_, open_, modes_, text_, end_}
{
    ask_.setContext(&ctx_);
    ctx_.Recovery = &recovery_;
    shell_.SetSaveFlow(&save_);
    shell_.SetMigrationFlow(&migration_);
    save_.SetModes(&modes_);
    open_.SetModes(&modes_);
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
    const AfterInput after(services_);
    shell_.InitDialog();
    // The working folder is the earlier run's, and its files are the work
    // being recovered: nothing is emptied. The fonts of a layout named on the
    // command line are dealt with by its open, once the board is shown: they
    // never end the program.
    if (recovered_)
        return true;
    EmptyFolder(ctx_.Paths.WorkFolder);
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
    return (!paths.CommandLineLayoutPath.isEmpty() && !paths.FirstPaintDone) || paths.MigrationOfferPending
        || recovered_.has_value();
}

void CSignwrightDlg::OnAfterPaint()
{
    const AfterInput after(services_);
    ShellPaths& paths = ctx_.Paths;
    paths.AfterPaintPosted = false;
    if (paths.AfterPaintRunning)
        return;
    paths.AfterPaintRunning = true;
    if (recovered_) {
        // In place of the command-line layout, which is not opened this run.
        const RecoveryInfo info = *recovered_;
        recovered_.reset();
        paths.FirstPaintDone = true;
        open_.OpenRecovered(info);
        paths.AfterPaintRunning = false;
        return;
    }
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
    if (!OnGroupClick(services_, point, keys))
        OnSelectionClick(services_, point, keys);
    // A click on the board gives it the keyboard, whatever box the selection
    // put the focus in: the arrow keys then nudge what was clicked. The
    // palette's swatches are part of the panel.
    if (!ctx_.Controls.controlRect(Palette).contains(point))
        ctx_.Controls.setFocus(BoardView);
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

void CSignwrightDlg::OnScheduledCommand(int id)
{
    const AfterInput after(services_, false);
    route(id, {});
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

bool CSignwrightDlg::OnKey(int key, KeyModifiers keys)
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
    // Everywhere else (the boxes, the combos) the keys keep their own meaning.
    if (ctx_.Controls.focusedControl() == BoardView)
        return OnBoardKey(key, keys);
    return false;
}

bool CSignwrightDlg::OnBoardKey(int key, KeyModifiers keys)
{
    EditorState& st = ctx_.State;
    if (const std::optional<CommandEvent> nudge = NudgeCommandFor(key, keys)) {
        // Exactly what the arrow button would do, so only while it can be clicked.
        if (ctx_.Controls.isEnabled(nudge->Id) && ctx_.Controls.isVisible(nudge->Id)) {
            const NudgeSnapshot before = BeginNudge(ctx_);
            route(nudge->Id, nudge->Keys);
            EndNudge(ctx_, before);
        }
        // The step commands give the focus back to the text box; the next
        // arrow key belongs to the board.
        ctx_.Controls.setFocus(BoardView);
        return true;
    }
    if (!KeyTypesText(key, keys))
        return false;
    if (!TextBoxesTakeTyping(st)) {
        ctx_.Controls.showStatus(kClickToEditPlaceholder);
        return true;
    }
    ctx_.Controls.setFocus(st.FocusedEditBox);
    return false;
}

QString CSignwrightDlg::ToolTipAt(QPoint point) const
{
    if (!ctx_.Controls.isEnabled(Palette))
        return {};
    const int swatch = SwatchAt(ctx_.Preview, point);
    return swatch < 0 ? QString() : PaletteName(swatch);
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

void CSignwrightDlg::OnTimer(int timerId)
{
    // Not an input: it changes nothing the window shows.
    if (timerId == kRecoveryTimerId)
        recovery_.OnTimer();
}

bool CSignwrightDlg::KeepUnsavedWork() { return recovery_.KeepNow(); }


} // namespace sw
