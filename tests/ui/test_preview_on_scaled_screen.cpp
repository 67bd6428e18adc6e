// The real window on a screen scaled by two (ctest runs these tests a second
// time with QT_SCALE_FACTOR=2 and SW_EXPECT_RATIO=2; in the plain run they
// skip themselves): the preview the window shows is drawn at the screen's
// pixels, and a real click on a price selects that price.
#include "editor/signwright_dlg.h"
#include "support/fixture.h"
#include "support/pixel_blocks.h"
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

class PreviewOnScaledScreen : public SwTest {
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
        if (!qEnvironmentVariableIsSet("SW_EXPECT_RATIO"))
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
        ASSERT_EQ(window->clientPixelRatio(), 2.0);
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
        if (window)
            window->setEditor(nullptr);
        input.reset();
        dlg.reset();
        window.reset();
        SwTest::TearDown();
    }

    std::unique_ptr<QtPrompter> prompter;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CSignwrightDlg> dlg;
    std::unique_ptr<DlgInput> input;
};

TEST_F(PreviewOnScaledScreen, ThePreviewIsSharpAndAClickSelectsThePriceUnderIt)
{
    EditorContext& ctx = dlg->context();
    QWidget* client = window->clientArea();
    const QImage shown = client->grab().toImage();
    ASSERT_EQ(shown.devicePixelRatio(), 2.0);
    const FloatRect& board = ctx.Geometry.PreviewImageRect;
    const QRect device(int(board.X) * 2, int(board.Y) * 2, int(board.Width) * 2, int(board.Height) * 2);
    EXPECT_LT(test::IdenticalBlockShare(shown, device), 0.5);

    // "Bacon BBQ Stack": "890 Cal  <$7.49"; its price, drawn on the right.
    const StripRef bacon{0, 3};
    const FloatRect prices = ctx.Geometry.TextBlockRect(bacon, TextBlockKind::Prices);
    ASSERT_FALSE(prices.isEmpty());
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(prices.X + prices.Width * 0.9), int(prices.Y + prices.Height / 2)));
    ASSERT_TRUE(ctx.State.TextEditActive());
    EXPECT_EQ(ctx.State.TextStrip, bacon);
    const QString text = window->text(ctl::PricesEdit);
    const int start = window->selectionStart(ctl::PricesEdit);
    EXPECT_EQ(text.mid(start, window->selectionEnd(ctl::PricesEdit) - start), "$7.49");
}

} // namespace
