#pragma once
// An offscreen main window object on fake controls and a scripted prompter,
// with layouts made by our own writer and packer.
#include "editor/signwright_dlg.h"
#include "fake_controls.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"

#include <functional>
#include <memory>

namespace sw::test {

class RecordingPrompter : public ScriptedPrompter {
public:
    QStringList printed;
    bool printImage(const QString& path) override
    {
        printed << path;
        return true;
    }
};

class EditorTest : public SwTest {
protected:
    void SetUp() override;

    // A fresh window object; `commandLine` is the file named on the command line.
    CSignwrightDlg& makeDialog(const QString& commandLine = {});
    // A package base + "_LAYOUT.TABLOR" in the temp folder with a (by
    // default 800 x 600) background; `fill` puts strips on the board (a
    // picture it names by the path of an existing file is packed too).
    // Returns its path.
    QString makePackage(const QString& base, int columns, int rows,
                        const std::function<void(MenuBoard&)>& fill = {}, QSize backgroundSize = {800, 600});
    // One paint as the view makes it: OnPaint, then the call it asked to have
    // posted (if any) once the paint has ended.
    void paint();
    // Opens through the open button, choosing `path`.
    void openByButton(const QString& path);

    QString workFolder() const { return tempPath("work"); }
    QString programFolder() const { return tempPath("program") + "/"; }
    QString dataFolder() const { return tempPath("data"); }

    // Passed to the next makeDialog(): whether a folder counts as a removable
    // drive, and the clock of the saving notice (null: the system's).
    std::function<bool(const QString&)> removableDrive = [](const QString&) { return false; };
    WaitClock* clock = nullptr;

    FakeControls controls;
    RecordingPrompter prompter;
    std::unique_ptr<CSignwrightDlg> dlg;
};

} // namespace sw::test
