// The move and size arrows in the real window on the sample: a picture
// selected by a click on the client area, stepped by real clicks on the arrows
// with real modifier keys and the Macro box, and PICTURE mode left with a real
// Escape key.
#include "app/signwright_app.h"
#include "editor/control_ids.h"
#include "editor/signwright_dlg.h"
#include "editor/board_changes.h"
#include "support/fixture.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iterator>
#include <vector>

using namespace sw;

namespace {

class StepsInWindowTest : public SwTest { };

// One arrow click with real modifiers and the Macro box, and which field it should change by how much.
struct ArrowClick {
    int button;
    Qt::KeyboardModifiers keys;
    bool macro;
    double MenuStrip::*field;
    double delta;
};

TEST_F(StepsInWindowTest, ArrowClicksStepTheSelectedPictureByTheTable)
{
    const QString package = tempPath("Sample_LAYOUT.TABLOR");
    ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
    CSignwrightApp app(package);
    const StripRef shake{1, 8};
    const ArrowClick clicks[] = {
        {ctl::MoveLeft, Qt::NoModifier, false, &MenuStrip::XOffsetFactor, -0.01},
        {ctl::MoveRight, Qt::ControlModifier, false, &MenuStrip::XOffsetFactor, 0.1},  // Ctrl is our Alt
        {ctl::MoveLeft, Qt::ShiftModifier, false, &MenuStrip::XOffsetFactor, -0.001},
        {ctl::MoveDown, Qt::ShiftModifier, false, &MenuStrip::YOffsetFactor, 0.01},
        {ctl::MoveUp, Qt::NoModifier, true, &MenuStrip::YOffsetFactor, -1.0},          // Macro
        {ctl::SizeDown, Qt::NoModifier, false, &MenuStrip::YSizeFactor, -0.1},
        {ctl::SizeDown, Qt::ShiftModifier, false, &MenuStrip::YSizeFactor, -0.01},
        {ctl::SizeLeft, Qt::ControlModifier, false, &MenuStrip::XSizeFactor, -0.1},
        {ctl::SizeRight, Qt::ShiftModifier, true, &MenuStrip::XSizeFactor, 0.001},     // Shift beats Macro here
    };
    std::vector<double> got;
    bool selected = false, escaped = false, marked = false, done = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        MainWindow* w = app.window();
        CSignwrightDlg* dlg = app.dialog();
        if (!w || !dlg)
            return;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        EditorContext& ctx = dlg->context();
        if (!done && ctx.LayoutLoaded() && ctx.Geometry.PictureHitRect(shake).Width > 0) {
            done = true;
            const FloatRect r = ctx.Geometry.PictureHitRect(shake);
            QTest::mouseClick(w->clientArea(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)));
            selected = ctx.State.PictureEditActive() && ctx.State.PictureStrip == shake;
            for (const ArrowClick& c : clicks) {
                if (w->isChecked(ctl::Macro) != c.macro)
                    QTest::mouseClick(w->control(ctl::Macro), Qt::LeftButton);
                const double before = ctx.Board.strip(shake).*c.field;
                QTest::mouseClick(w->control(c.button), Qt::LeftButton, c.keys);
                got.push_back(ctx.Board.strip(shake).*c.field - before);
                QTest::qWait(20); // clicks made during a step's redraw are dropped by design
            }
            QTest::keyClick(w, Qt::Key_Escape);
            escaped = !ctx.State.AnyEditMode();
            // The steps changed the board: the title carries the mark.
            marked = w->isWindowModified() && w->windowHandle()
                && w->windowHandle()->title().contains(QStringLiteral("Sample_LAYOUT.TABLOR*"));
            MarkBoardSaved(ctx); // nothing to offer to save on the way out
        }
        if (done || clock.elapsed() > 20000)
            w->close();
    });
    poll.start(100);
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(selected);
    ASSERT_EQ(got.size(), std::size(clicks));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], clicks[i].delta, 1e-9) << "click " << i;
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(marked);
}

} // namespace
