/*
 * Declares DlgInput, the EditorInput adapter that forwards each window event to the matching
 * CSignwrightDlg handler and turns Qt modifier flags into KeyModifiers. After most handlers it
 * checks whether the editor asked to end and, the first time, schedules the window to close from
 * the event loop. Its ending_ flag also lets a later close-box offer through without asking again.
 */
#pragma once
// Hands the main window's inputs to CSignwrightDlg and carries out the ends
// it asks for.
#include "editor/signwright_dlg.h"
#include "ui/editor_input.h"

namespace sw {

class MainWindow;
class QtPrompter;

// Copies only Shift, Control and Alt; any other Qt modifier bit, such as Meta, is dropped.
KeyModifiers ToKeyModifiers(Qt::KeyboardModifiers modifiers);

class DlgInput : public EditorInput {
public:
    DlgInput(CSignwrightDlg& dlg, MainWindow& window, QtPrompter& prompter);

    void initDialog() override;
    void paint() override;
    void afterPaint() override;
    void timer(int timerId) override { dlg_.OnTimer(timerId); }
    void scheduledCommand(int id) override { dlg_.OnScheduledCommand(id); }
    const QImage& surface() const override { return dlg_.surface(); }
    void resized(QSize clientSize) override;
    void mousePressed(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
    void mouseReleased(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
    void mouseMoved(QPoint client, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) override;
    void command(int id, Qt::KeyboardModifiers modifiers) override;
    void editChanged(int id) override;
    void editFocus(int id, bool in) override;
    void comboChanged(int id) override;
    void key(int keyCode) override;
    bool boardKey(int keyCode, Qt::KeyboardModifiers modifiers) override;
    void activationLost() override;
    QString toolTipAt(QPoint client) const override { return dlg_.ToolTipAt(client); }
    void openFile(const QString& path) override;
    bool offerToSaveChanges() override;

private:
    // After every handler: the editor may have asked for the window to end.
    void settle();

    CSignwrightDlg& dlg_;
    MainWindow& window_;
    QtPrompter& prompter_;
    // Set once an end has been scheduled or the save offer has agreed to close. After that,
    // settle() does nothing and offerToSaveChanges() returns true without asking.
    bool ending_ = false;
};

} // namespace sw
