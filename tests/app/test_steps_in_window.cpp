// The move arrows in the real window on the sample: a picture selected by a
// click on the client area, stepped with a real click on the arrow while Ctrl
// (our Alt) is held, and PICTURE mode left with a real Escape key.
#include "app/signwright_app.h"
#include "editor/control_ids.h"
#include "editor/signwright_dlg.h"
#include "editor/undo_ops.h"
#include "support/fixture.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace sw;

namespace {

class StepsInWindowTest : public SwTest { };

TEST_F(StepsInWindowTest, ACtrlClickOnMoveRightStepsTheSelectedPictureByTheLargeStep)
{
    const QString package = tempPath("Sample_LAYOUT.TABLOR");
    ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
    CSignwrightApp app(package);
    const StripRef burger{0, 8};
    bool done = false;
    bool selected = false;
    double before = 0.0, after = 0.0;
    bool escaped = false;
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
        if (!done && ctx.LayoutLoaded() && ctx.Geometry.PictureHitRect(burger).Width > 0) {
            done = true;
            const FloatRect r = ctx.Geometry.PictureHitRect(burger);
            QTest::mouseClick(w->clientArea(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)));
            selected = ctx.State.PictureEditActive() && ctx.State.PictureStrip == burger;
            before = ctx.Board.strip(burger).XOffsetFactor;
            QTest::mouseClick(w->control(ctl::MoveRight), Qt::LeftButton, Qt::ControlModifier);
            after = ctx.Board.strip(burger).XOffsetFactor;
            QTest::keyClick(w, Qt::Key_Escape);
            escaped = !ctx.State.AnyEditMode();
            ClearUndoHistory(ctx); // nothing to offer to save on the way out
        }
        if (done || clock.elapsed() > 20000)
            w->close();
    });
    poll.start(100);
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(selected);
    EXPECT_NEAR(after - before, 0.1, 1e-9);
    EXPECT_TRUE(escaped);
}

} // namespace
