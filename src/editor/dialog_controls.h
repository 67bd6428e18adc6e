#pragma once
// The port through which the editor reaches the main window's controls. Every
// control is addressed by its numeric id (control_ids.h); the view builds one
// widget per entry of ControlTable() and implements this port over them. The
// editor never sees a widget.
//
// How the view drives the editor (see signwright_dlg.h for the handlers):
//   1. Build the widgets from ControlTable(), then construct
//        CSignwrightDlg dlg(controls, prompter, environment);
//      where `environment` carries the WorkFolder, ProgramDataFolder,
//      ProgramFolder and the command-line path.
//   2. Call dlg.OnInitDialog() once, before the window is first shown.
//   3. On every paint event call dlg.OnPaint() and then draw dlg.surface()
//      at the client origin (the controls sit on top of it). OnPaint() only
//      paints: when work that may ask the user something is waiting (the
//      command-line layout, the offer to convert an older layout) it calls
//      postAfterPaint(), and the view calls dlg.OnAfterPaint() once the paint
//      event has ended.
//   4. Forward resizes (OnSize), mouse presses and releases on the client area
//      (in client coordinates, with the modifiers held), button clicks and
//      check-box toggles (OnCommand with the id), edit box changes made by
//      the user (OnEditChanged), focus in/out of the three edit boxes, combo
//      selection changes (OnComboChanged) and key presses (OnKey).
//
// Rules the view keeps:
//   - Changes the editor makes through this port (setText, check,
//     setComboSelection...) are not reported back as user input: setText must
//     not call OnEditChanged, check must not call OnCommand.
//   - A check box clicked by the user has its new state before OnCommand runs.
//   - Edit box texts cross the port with "\r\n" line breaks, as the layout
//     stores them, and selections are offsets into that text; the view
//     converts to and from its widget's "\n".
//   - invalidate() asks for a repaint; the view schedules it (update()).
//     invalidate(area) asks for part of the client area only; asked during
//     a paint, for an area that paint does not cover, it is repainted next.
//   - discardQueuedClicks(): mouse presses already queued for the window when
//     it is called are dropped (clicks made while a layout loaded).
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace sw {

// The pointer over the preview while a strip is dragged with the right button.
enum class DragCursor { None, Copy, Move, Format };

class DialogControls {
public:
    virtual ~DialogControls() = default;

    virtual void enable(int id, bool on) = 0;
    virtual bool isEnabled(int id) const = 0;
    virtual void show(int id, bool visible) = 0;
    virtual bool isVisible(int id) const = 0;

    // Check boxes.
    virtual void check(int id, bool on) = 0;
    virtual bool isChecked(int id) const = 0;

    // Captions of buttons, check boxes, group boxes and statics.
    virtual void setCaption(int id, const QString& caption) = 0;
    virtual QString caption(int id) const = 0;

    // Edit boxes (and the editable text of the font combo).
    virtual void setText(int id, const QString& text) = 0;
    virtual QString text(int id) const = 0;
    // An edit box that takes no typing keeps its text and may still be
    // selected and copied; the placeholder shows while it is empty.
    virtual void setReadOnly(int id, bool readOnly) = 0;
    virtual bool isReadOnly(int id) const = 0;
    virtual void setPlaceholder(int id, const QString& text) = 0;
    virtual QString placeholder(int id) const = 0;
    // Selection in an edit box, as character offsets [start, end).
    virtual void setSelection(int id, int start, int end) = 0;
    virtual int selectionStart(int id) const = 0;
    virtual int selectionEnd(int id) const = 0;

    // setFocus(ctl::BoardView) gives the keyboard to the board itself.
    virtual void setFocus(int id) = 0;
    // The id of the control holding the focus (ctl::BoardView for the board),
    // 0 for none.
    virtual int focusedControl() const = 0;

    // Combo boxes. Index -1 selects nothing (an empty combo field).
    virtual void setComboItems(int id, const QStringList& items) = 0;
    virtual QStringList comboItems(int id) const = 0;
    virtual void setComboSelection(int id, int index) = 0;
    virtual int comboSelection(int id) const = 0;

    // The control's rectangle in client coordinates (the palette swatches are
    // laid out inside control 1017's).
    virtual QRect controlRect(int id) const = 0;
    // The size of the client area the editor paints into.
    virtual QSize clientSize() const = 0;
    // Device pixels per window pixel of the client area (2 on a high-DPI
    // screen scaled by two). The editor paints the preview at this many
    // pixels per window pixel; every coordinate it takes and hands out stays
    // in window pixels.
    virtual double clientPixelRatio() const { return 1.0; }

    // The title may hold Qt's placeholder "[*]" where the change mark goes;
    // setWindowModified shows or hides the mark there.
    virtual void setWindowTitle(const QString& title) = 0;
    // A short message in the window's status line, shown for a few seconds
    // without a dialog: why input was refused, what a click selected. A new
    // message replaces the one shown; an empty one clears the line.
    virtual void showStatus(const QString& text) = 0;
    virtual void setWindowModified(bool modified) { (void)modified; }
    // The entries of File > Open Recent (full paths, most recent first); the
    // n-th answers command ctl::MenuOpenRecentFirst + n.
    virtual void setRecentLayouts(const QStringList& paths) { (void)paths; }
    virtual void invalidate() = 0;
    // Asks for a repaint of part of the client area only (client coordinates).
    virtual void invalidate(const QRect& area)
    {
        (void)area;
        invalidate();
    }
    // Asks for one call of CSignwrightDlg::OnAfterPaint() from the event loop,
    // after the paint event being handled has returned. Dialogs never open
    // inside a paint event.
    virtual void postAfterPaint() = 0;
    // Asks for one call of CSignwrightDlg::OnTimer(timerId) from the event
    // loop after about `milliseconds` (the recovery copy's writes).
    virtual void postTimer(int timerId, int milliseconds)
    {
        (void)timerId;
        (void)milliseconds;
    }
    virtual void discardQueuedClicks() = 0;
    // The pointer over the preview: one of the drag cursors while a strip
    // drag lasts, the ordinary pointer again with None.
    virtual void setDragCursor(DragCursor cursor) = 0;
    // Moves the mouse pointer to the centre of the main window (after print).
    virtual void centerPointer() { }
    // Delivers OnScheduledCommand(id) from the event loop once `milliseconds`
    // have passed since the last call for the same id (each call starts the
    // wait again): work too slow for a keystroke waits for a quiet moment.
    virtual void scheduleCommand(int /*id*/, int /*milliseconds*/) { }
};

} // namespace sw
