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

// The point at fractions (fx, fy) of a rectangle the preview recorded: where
// a test clicks, as a user points at what the preview shows.
inline QPoint PointIn(const FloatRect& r, double fx = 0.5, double fy = 0.5)
{
    return QPoint(int(double(r.X) + fx * double(r.Width)), int(double(r.Y) + fy * double(r.Height)));
}
inline QPoint CentreOf(const FloatRect& r) { return PointIn(r, 0.5, 0.5); }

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
    // The same for a board made by the test, on a background of its own.
    QString makePackage(const QString& base, const MenuBoard& board, const QImage& background);
    // One paint as the view makes it: OnPaint, then the call it asked to have
    // posted (if any) once the paint has ended.
    void paint();
    // Opens through the open button, choosing `path`.
    void openByButton(const QString& path);
    // A plain picture file `fileName` in the working folder (PNG data under a
    // ".gif" name, which reads the same), placed on strip `ref` of the open
    // board as an import leaves it: whole, as tall as the strip, `xSize` strip
    // widths wide from `xOffset`; then one redraw. Returns its path.
    QString placePicture(StripRef ref, const QString& fileName, double xOffset, double xSize);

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
