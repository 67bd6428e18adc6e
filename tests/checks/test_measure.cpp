// The check measures a board on the composer's own record of the
// full-resolution composition; laying it out without painting must record
// exactly what painting the whole image does.
#include "check_boards.h"
#include "render/compose.h"

#include <gtest/gtest.h>

using namespace sw;
using namespace sw::test;

TEST_F(CheckTest, MeasuringWithoutPaintingRecordsWhatTheFullCompositionDraws)
{
    MenuBoard board = newBoard(2, 6, {1280, 720});
    Item(board, 0, "Burger", "Beef, cheese", "350 Cal<4.99");
    Item(board, 1, "Fries", "Crisp\r\nSalted", "Reg^Large\r\n250 Cal<2.49^400 Cal<3.49").CaloriesItalics = true;
    MenuStrip& logo = Item(board, 2, "Logo", "", "", 1);
    logo.SubImageFileName = WriteImage(tempPath("logo_1.png"), {60, 40}, Qt::red);
    logo.SubImageCropPercentageX = logo.SubImageCropPercentageY = 100;
    Item(board, 3, "Boxed", "", "4.99>90 kcal", 1).BackGroundColor = Rgb(0, 90, 40);

    const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
    const BoardMeasure quick = MeasureBoard(board, background);
    const BoardMeasure full = MeasureBoard(board, background, true);
    ASSERT_EQ(quick.drawn.texts.size(), full.drawn.texts.size());
    ASSERT_GE(quick.drawn.texts.size(), 10u);
    for (size_t i = 0; i < quick.drawn.texts.size(); ++i) {
        const DrawnText& a = quick.drawn.texts[i];
        const DrawnText& b = full.drawn.texts[i];
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.ink, b.ink) << a.text.toStdString();
        EXPECT_EQ(a.emPixels, b.emPixels);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.order, b.order);
    }
    // The colour box in the first two layers, the logo in the first and on top.
    ASSERT_EQ(quick.drawn.areas.size(), 4u);
    for (size_t i = 0; i < quick.drawn.areas.size(); ++i)
        EXPECT_EQ(quick.drawn.areas[i].box, full.drawn.areas[i].box);

    // The ink lies where the pixels changed: the burger's calories are drawn
    // in white on the dark background inside their box and nowhere near it.
    const DrawnText* calories = quick.find({0, 0}, TextBlockKind::Prices, 0, 0, true);
    ASSERT_NE(calories, nullptr);
    EXPECT_EQ(calories->text, "350 Cal");
    Bitmap painted(background.image().convertToFormat(QImage::Format_ARGB32));
    {
        Graphics g(painted);
        BoardGeometry geometry = quick.geometry;
        ComposeContext context;
        context.flags.SaveRenderActive = true;
        ComposeBoard(board, geometry, g, context);
    }
    const QRect ink = calories->ink.toQRectF().toAlignedRect();
    int bright = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            bright += qRed(painted.GetPixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(bright, ink.width() * ink.height() / 10);
    const QRect around = ink.adjusted(-6, -6, 6, 6);
    for (int x = around.left(); x <= around.right(); ++x) {
        EXPECT_LT(qRed(painted.GetPixel(x, around.top())), 100);
        EXPECT_LT(qRed(painted.GetPixel(x, around.bottom())), 100);
    }
}
