// A strip dragged with the right button on the real window, and Ctrl+Z taking
// it back, with real mouse and key events on the sample layout.
#include "editor/signwright_dlg.h"
#include "support/fixture.h"
#include "ui/dlg_input.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"
#include "window_on_sample.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using namespace sw;

namespace {

class StripDragOnWindow : public test::WindowOnSample {
protected:
    QPoint centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }
};

TEST_F(StripDragOnWindow, CtrlRightDragMovesAStripAndCtrlZBringsItBack)
{
    EditorContext& ctx = dlg->context();
    const StripRef burger{0, 2};
    const StripRef top{0, 0}; // the sample leaves the first row of each column free
    const MenuStrip before = ctx.Board.strip(burger);
    ASSERT_FALSE(IsStripInUse(ctx.Board.strip(top)));
    QWidget* client = window->clientArea();
    const QPoint from = centre(ctx.Geometry.TextBlockRect(burger, TextBlockKind::MainItem));
    const QPoint to = centre(ctx.Geometry.StripRect(top));

    QTest::mousePress(client, Qt::RightButton, Qt::ControlModifier, from);
    EXPECT_EQ(window->caption(ctl::ModeLabel), "EDIT MODE:  MOVING STRIP");
    EXPECT_EQ(client->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(client, to);
    QTest::mouseRelease(client, Qt::RightButton, Qt::ControlModifier, to);

    EXPECT_EQ(ctx.Board.strip(top).MainItem.Text, before.MainItem.Text);
    EXPECT_FALSE(IsStripInUse(ctx.Board.strip(burger)));
    EXPECT_FALSE(client->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(window->caption(ctl::ModeLabel), "EDIT MODE:  IDLE");

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ctx.Board.strip(burger), before);
    EXPECT_FALSE(IsStripInUse(ctx.Board.strip(top)));
    EXPECT_FALSE(window->isEnabled(ctl::Undo));
}

} // namespace
