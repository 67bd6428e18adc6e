#include "editor/signwright_dlg.h"

#include "editor/selection_click.h"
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
    , modes_(ctx_, panel_, preview_)
    , text_(ctx_, panel_, preview_, modes_)
    , services_{ctx_, preview_, panel_, shell_, open_, modes_, text_, end_}
{
    ShellPaths& paths = ctx_.Paths;
    paths.WorkFolder = environment.WorkFolder;
    paths.ProgramDataFolder = environment.ProgramDataFolder;
    paths.ProgramFolder = environment.ProgramFolder;
    paths.CommandLineLayoutPath = environment.CommandLineLayoutPath;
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
    ShellPaths& paths = ctx_.Paths;
    if (!paths.CommandLineLayoutPath.isEmpty() && !paths.FirstPaintDone) {
        // Set first: the open may show message boxes while the window still
        // needs painting, and it must start only once.
        paths.FirstPaintDone = true;
        paths.OpenFromCommandLine = true;
        open_.OpenLayout();
        paths.OpenFromCommandLine = false;
    }
    ctx_.Preview.Painting = true;
    preview_.DrawPaletteSwatches();
    EditorState& st = ctx_.State;
    if (!st.AnyEditMode() && !st.CommitInProgress) {
        preview_.RedrawPreview(true);
    } else if (st.RedrawOnNextPaint) {
        st.RedrawOnNextPaint = false;
        preview_.RedrawPreview(true);
    }
    ctx_.Preview.Painting = false;
}

void CSignwrightDlg::OnSize()
{
    preview_.OnSize();
    preview_.DrawPaletteSwatches();
}

void CSignwrightDlg::OnLButtonDown(QPoint point, KeyModifiers keys)
{
    // GROUP mode by Shift+click is the group commands' to add in front of this.
    OnSelectionClick(services_, point, keys);
}

// Strip drags are the drag commands' work; until they are wired in, the right
// button does nothing.
void CSignwrightDlg::OnLButtonUp(QPoint, KeyModifiers) { }
void CSignwrightDlg::OnRButtonDown(QPoint, KeyModifiers) { }
void CSignwrightDlg::OnRButtonUp(QPoint, KeyModifiers) { }

void CSignwrightDlg::route(int id, KeyModifiers keys)
{
    if (const CommandRoute* r = FindCommandRoute(id))
        r->Handler(services_, CommandEvent{id, keys});
}

void CSignwrightDlg::OnCommand(int id, KeyModifiers keys) { route(id, keys); }

void CSignwrightDlg::OnComboChanged(int id) { route(id, {}); }

void CSignwrightDlg::OnEditChanged(int id)
{
    const int block = BlockOfEditBox(id);
    if (block >= 0)
        text_.TextChanged(block);
}

void CSignwrightDlg::OnEditFocus(int id, bool focusIn)
{
    const int block = BlockOfEditBox(id);
    if (block < 0)
        return;
    if (focusIn)
        panel_.EditBoxFocused(block);
    else
        panel_.EditBoxUnfocused(block);
}

bool CSignwrightDlg::OnKey(int key, KeyModifiers)
{
    if (key == kKeyEscape)
        return panel_.OnEscape();
    // Return in the font combo picks the typed family; it must not end the window.
    if ((key == kKeyReturn || key == kKeyEnter) && ctx_.Controls.focusedControl() == FontCombo)
        return true;
    return false;
}

bool CSignwrightDlg::OnClose()
{
    if (!shell_.OfferToSaveChanges())
        return false;
    end_ = EndRequest::CloseWindow;
    return true;
}


} // namespace sw
