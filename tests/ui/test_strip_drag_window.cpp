// A strip dragged with the right button on the real window, and Ctrl+Z taking
// it back, with real mouse and key events on the sample layout.
#include "editor/signwright_dlg.h"
#include "support/fixture.h"
#include "ui/dlg_input.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using namespace sw;

namespace {

class StripDragOnWindow : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        const QString package = tempPath("Sample_LAYOUT.TABLOR");
        ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
        for (const char* d : {"work", "data", "program"})
            QDir().mkpath(tempPath(d));
        EditorEnvironment env;
        env.WorkFolder = tempPath("work");
        env.ProgramDataFolder = tempPath("data");
        env.ProgramFolder = tempPath("program") + "/";
        prompter = std::make_unique<QtPrompter>();
        window = std::make_unique<MainWindow>();
        dlg = std::make_unique<CSignwrightDlg>(*window, *prompter, env);
        input = std::make_unique<DlgInput>(*dlg, *window, *prompter);
        window->setEditor(input.get());
        prompter->setParent(window.get());
        ASSERT_TRUE(dlg->OnInitDialog());
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
        prompter->answerNextOpenWith(package);
        dlg->OnCommand(ctl::OpenLayout);
        ASSERT_TRUE(dlg->context().LayoutLoaded());
    }
    void TearDown() override
    {
        window->setEditor(nullptr);
        input.reset();
        dlg.reset();
        window.reset();
        SwTest::TearDown();
    }
    QPoint centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }

    std::unique_ptr<QtPrompter> prompter;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CSignwrightDlg> dlg;
    std::unique_ptr<DlgInput> input;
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
