#pragma once
// CSignwrightDlg: the main window object. It owns the board, the geometry,
// the editor state, the undo history, the font lists and the paths, receives
// the window's inputs as handler calls and routes each to the collaborator of
// its concern. It reaches the controls only through DialogControls and paints
// into a client-area surface the view shows.
//
// Construction and driving by the view (see also dialog_controls.h):
//
//     EditorEnvironment env;
//     env.WorkFolder = workFolder.path();          // the locked per-copy folder
//     env.ProgramDataFolder = ProgramDataFolder(); // print image goes here
//     env.ProgramFolder = QCoreApplication::applicationDirPath() + "/";
//     env.CommandLineLayoutPath = fileArgument;    // empty without one
//     env.OtherInstanceRunning = ...;
//     CSignwrightDlg dlg(controls, prompter, env);
//     if (!dlg.OnInitDialog()) return 0;           // fonts refused at start-up
//     ...show the window; on each paint event:
//     dlg.OnPaint();  then draw dlg.surface() at (0, 0) under the controls
//     ...and when the editor asks for it (DialogControls::postAfterPaint),
//     dlg.OnAfterPaint() from the event loop, outside the paint event
//
// After every handler the view looks at endRequest(): ExitProcess ends the
// program at once (status 0), CloseWindow closes it normally. "Help Videos"
// (1110) is the view's own: it opens the help page in the web browser.
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/migration_flow.h"
#include "editor/key_modifiers.h"
#include "editor/keyboard_nudge.h"
#include "editor/mode_routines.h"
#include "editor/open_flow.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/questions_over_state.h"
#include "editor/recovery_keeper.h"
#include "editor/save_flow.h"
#include "editor/shell_routines.h"
#include "editor/text_commands.h"

#include <QPoint>

namespace sw {

struct EditorEnvironment {
    QString WorkFolder;
    QString ProgramDataFolder;
    QString ProgramFolder; // with a trailing separator
    QString CommandLineLayoutPath;
    bool OtherInstanceRunning = false;
    // Whether a folder is on a removable drive (default: sysfs), and the
    // clock of the saving notice (default: the system's). Tests replace both.
    std::function<bool(const QString& folder)> RemovableDrive;
    WaitClock* Clock = nullptr;
    // The user chose at start-up to recover the work in WorkFolder (which is
    // then the earlier run's folder, with its recovery copy): it opens after
    // the first paint, in place of the command-line layout.
    std::optional<RecoveryInfo> Recovered;
};

class CSignwrightDlg {
public:
    CSignwrightDlg(DialogControls& controls, Prompter& prompter, const EditorEnvironment& environment);
    CSignwrightDlg(const CSignwrightDlg&) = delete;
    CSignwrightDlg& operator=(const CSignwrightDlg&) = delete;

    // Main window initialisation. False when the user refused to install the
    // fonts of the layout named on the command line: end with status 0.
    bool OnInitDialog();

    // Paint: the swatches and the preview when no mode is being edited. It
    // never opens a dialog; when the command-line layout is still to be
    // opened or an older layout waits for the offer to convert it, it asks the
    // view (postAfterPaint) to call OnAfterPaint once the paint has ended.
    void OnPaint();
    // The posted call: opens the command-line layout once; else makes the
    // waiting offer to convert an older layout. A paint that arrives before
    // this call only paints.
    void OnAfterPaint();
    // The client area changed size (the view has already moved its controls).
    void OnSize();

    // Mouse input on the client area, in client coordinates. Selection by
    // pointing and strip drags are handled by the hit-test and drag commands.
    void OnLButtonDown(QPoint point, KeyModifiers keys);
    void OnLButtonUp(QPoint point, KeyModifiers keys);
    void OnRButtonDown(QPoint point, KeyModifiers keys);
    void OnRButtonUp(QPoint point, KeyModifiers keys);
    // The pointer moved with a button held (a strip drag shows its drop target).
    void OnMouseMove(QPoint point, KeyModifiers keys);

    // A button click, a check-box toggle (already in its new state) or a menu command.
    void OnCommand(int id, KeyModifiers keys = {});
    // A command the editor scheduled for itself (DialogControls::scheduleCommand).
    void OnScheduledCommand(int id);
    // The user changed the text of edit box `id`.
    void OnEditChanged(int id);
    void OnEditFocus(int id, bool focusIn);
    // The selection of combo `id` changed by the user.
    void OnComboChanged(int id);
    // The window stopped being the active one: a strip drag in progress ends
    // without changing anything.
    void OnActivationLost();
    // A key pressed anywhere in the window; true when the window consumed it.
    // With the focus on the board the arrow keys nudge the selection and a
    // key that types moves the focus to the box its typing belongs to (not
    // consumed: the view delivers it there).
    bool OnKey(int key, KeyModifiers keys = {});
    // The close box; true when the window may close. The app removes the
    // working folder when the window has gone (and before an ExitProcess).
    bool OnClose();
    // A timer asked for through DialogControls::postTimer has run out.
    void OnTimer(int timerId);
    // The program is being ended from outside (a logout, `kill`): unsaved
    // changes get their recovery copy now. True when the working folder
    // holds one and must be kept for the next start.
    bool KeepUnsavedWork();

    // What the client area tells the user hovering at `point`: the name of a
    // palette swatch while the palette takes clicks; empty elsewhere.
    QString ToolTipAt(QPoint point) const;

    const QImage& surface() const { return ctx_.Surface; }
    EndRequest endRequest() const { return end_; }

    // For the editing commands and for tests.
    EditorContext& context() { return ctx_; }
    PanelRoutines& panel() { return panel_; }
    PreviewPainter& preview() { return preview_; }
    ShellRoutines& shell() { return shell_; }
    OpenFlow& openFlow() { return open_; }
    SaveFlow& saveFlow() { return save_; }
    ModeRoutines& modes() { return modes_; }
    TextCommands& text() { return text_; }
    EditorServices& services() { return services_; }
    RecoveryKeeper& recovery() { return recovery_; }

private:
    bool AfterPaintWorkWaiting() const;
    bool OnBoardKey(int key, KeyModifiers keys);
    // Runs the route of `id` when a concern answers it.
    void route(int id, KeyModifiers keys);

    QuestionsOverState ask_; // the prompter every question goes through
    EditorContext ctx_;
    PreviewPainter preview_;
    PanelRoutines panel_;
    ShellRoutines shell_;
    OpenFlow open_;
    SaveFlow save_;
    MigrationFlow migration_;
    ModeRoutines modes_;
    TextCommands text_;
    RecoveryKeeper recovery_;
    std::optional<RecoveryInfo> recovered_;
    EndRequest end_ = EndRequest::None;
    EditorServices services_;
};

} // namespace sw
