#pragma once
// What the window hands to the editor: the inputs of the main window object,
// in the order the window receives them. The window knows only this; the
// adapter over CSignwrightDlg lives in dlg_input.h.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace sw {

class EditorInput {
public:
    virtual ~EditorInput() = default;

    // Before the window is first shown.
    virtual void initDialog() = 0;
    // Brings the client surface up to date. Never opens a dialog.
    virtual void paint() = 0;
    // The call the editor asked for during a paint (the window's
    // postAfterPaint), run from the event loop after that paint: the first
    // open of the command-line layout, the offer to convert an older layout.
    virtual void afterPaint() { }
    // A timer the editor asked for (the window's postTimer) has run out.
    virtual void timer(int timerId) { (void)timerId; }
    // A command the editor scheduled for itself (the window's scheduleCommand)
    // is due.
    virtual void scheduledCommand(int id) { (void)id; }
    virtual const QImage& surface() const = 0;
    virtual void resized(QSize clientSize) = 0;

    virtual void mousePressed(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
    virtual void mouseReleased(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
    virtual void mouseMoved(QPoint client, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) = 0;

    // A button click or a check-box toggle by the user; the modifiers held at
    // the click decide the step size of step buttons.
    virtual void command(int id, Qt::KeyboardModifiers modifiers) = 0;
    virtual void editChanged(int id) = 0;
    virtual void editFocus(int id, bool in) = 0;
    virtual void comboChanged(int id) = 0;
    // The window stopped being the active one (a strip drag ends there).
    virtual void activationLost() { }
    // A key the window looks at before its controls do (a Qt::Key: Escape).
    virtual void key(int keyCode) = 0;
    // A key pressed while the board has the focus; true when the editor used
    // it. A key it did not use goes to whichever widget has the focus now
    // (typing on the board goes to the text box it belongs to).
    virtual bool boardKey(int keyCode, Qt::KeyboardModifiers modifiers)
    {
        (void)keyCode;
        (void)modifiers;
        return false;
    }

    // The tool tip for the client area at `client` (a palette swatch names
    // its colour); empty for none.
    virtual QString toolTipAt(QPoint client) const
    {
        (void)client;
        return {};
    }

    // A layout named by dropping its file on the window.
    virtual void openFile(const QString& path) = 0;
    // The close box: the save offer before the program ends; false keeps it running.
    virtual bool offerToSaveChanges() = 0;
};

} // namespace sw
