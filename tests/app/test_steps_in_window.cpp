// The move and size arrows in the real window on the sample: a picture
// selected by a click on the client area, stepped by real clicks on the arrows
// with real modifier keys and the Macro box, or by real arrow keys on the
// board, and PICTURE mode left with a real Escape key.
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

#include <functional>
#include <iterator>
#include <vector>

using namespace sw;

namespace {

constexpr StripRef kShake{1, 8};

class StepsInWindowTest : public SwTest {
protected:
    // Runs the application on a copy of the sample and calls `act` once, when
    // the shake's picture has been drawn; the window then closes. False when
    // the picture was never drawn.
    bool RunOnSample(const std::function<void(MainWindow&, EditorContext&)>& act)
    {
        const QString package = tempPath("Sample_LAYOUT.TABLOR");
        EXPECT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
        CSignwrightApp app(package);
        bool done = false;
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
            if (!done && ctx.LayoutLoaded() && ctx.Geometry.PictureHitRect(kShake).Width > 0) {
                done = true;
                act(*w, ctx);
                MarkBoardSaved(ctx); // nothing to offer to save on the way out
            }
            if (done || clock.elapsed() > 20000)
                w->close();
        });
        poll.start(100);
        EXPECT_EQ(app.InitInstance(), 0);
        return done;
    }
    // A real click on the shake's picture.
    static void ClickShake(MainWindow& w, EditorContext& ctx)
    {
        const FloatRect r = ctx.Geometry.PictureHitRect(kShake);
        QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)));
    }
};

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
    bool selected = false, escaped = false, marked = false;
    const bool ran = RunOnSample([&](MainWindow& w, EditorContext& ctx) {
        ClickShake(w, ctx);
        selected = ctx.State.PictureEditActive() && ctx.State.PictureStrip == kShake;
        for (const ArrowClick& c : clicks) {
            if (w.isChecked(ctl::Macro) != c.macro)
                QTest::mouseClick(w.control(ctl::Macro), Qt::LeftButton);
            const double before = ctx.Board.strip(kShake).*c.field;
            QTest::mouseClick(w.control(c.button), Qt::LeftButton, c.keys);
            got.push_back(ctx.Board.strip(kShake).*c.field - before);
            QTest::qWait(20); // clicks made during a step's redraw are dropped by design
        }
        QTest::keyClick(&w, Qt::Key_Escape);
        escaped = !ctx.State.AnyEditMode();
        // The steps changed the board: the title carries the mark.
        marked = w.isWindowModified() && w.windowHandle()
            && w.windowHandle()->title().contains(QStringLiteral("Sample_LAYOUT.TABLOR*"));
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(selected);
    ASSERT_EQ(got.size(), std::size(clicks));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], clicks[i].delta, 1e-9) << "click " << i;
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(marked);
}

struct ArrowKey {
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    double MenuStrip::*field;
    double delta;
};

// The same picture nudged by real arrow keys on the board after a real click:
// the keys go to whatever has the focus, as a user's would.
TEST_F(StepsInWindowTest, ArrowKeysOnTheBoardNudgeTheClickedPicture)
{
    const ArrowKey keys[] = {
        {Qt::Key_Left, Qt::NoModifier, &MenuStrip::XOffsetFactor, -0.01},
        {Qt::Key_Right, Qt::ControlModifier, &MenuStrip::XOffsetFactor, 0.1},
        {Qt::Key_Up, Qt::NoModifier, &MenuStrip::YOffsetFactor, -0.1},
        {Qt::Key_Down, Qt::ShiftModifier, &MenuStrip::YSizeFactor, -0.1},
    };
    std::vector<double> got;
    bool focused = false, undone = false;
    const bool ran = RunOnSample([&](MainWindow& w, EditorContext& ctx) {
        const MenuStrip before = ctx.Board.strip(kShake);
        ClickShake(w, ctx);
        focused = ctx.State.PictureEditActive() && QApplication::focusWidget() == w.clientArea();
        for (const ArrowKey& k : keys) {
            const double was = ctx.Board.strip(kShake).*k.field;
            QTest::keyClick(QApplication::focusWidget(), k.key, k.keys);
            got.push_back(ctx.Board.strip(kShake).*k.field - was);
        }
        // One run of keys, one step: a single Ctrl+Z brings the picture back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        undone = ctx.Board.strip(kShake) == before;
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(focused);
    ASSERT_EQ(got.size(), std::size(keys));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], keys[i].delta, 1e-9) << "key " << i;
    EXPECT_TRUE(undone);
}

} // namespace
