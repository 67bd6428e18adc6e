// The real window on a screen scaled by two (ctest runs these tests a second
// time with QT_SCALE_FACTOR=2 and SW_EXPECT_RATIO=2; in the plain run they
// skip themselves): the preview the window shows is drawn at the screen's
// pixels, and a real click on a price selects that price.
#include "support/pixel_blocks.h"
#include "window_on_sample.h"

using namespace sw;

namespace {

class PreviewOnScaledScreen : public test::WindowOnSample {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("SW_EXPECT_RATIO"))
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
        WindowOnSample::SetUp();
    }
};

TEST_F(PreviewOnScaledScreen, ThePreviewIsSharpAndAClickSelectsThePriceUnderIt)
{
    ASSERT_EQ(window->clientPixelRatio(), 2.0);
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
