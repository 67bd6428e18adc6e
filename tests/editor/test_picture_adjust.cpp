/*
 * Tests for the crop, zoom, pan and brightness steps on a strip's picture, and for naming the copy
 * a photo editor works on. Crop and origin are percentages of the picture on each axis, and the
 * cases check that every step keeps the crop inside 0..100 and reports whether it changed
 * anything. A crop of 0 counts as the whole picture. The copy-naming test builds a real folder so
 * it can check that existing files are skipped and left unchanged.
 */
#include "editor/picture_adjust.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sw;

namespace {

// Builds a strip with a JPEG picture; by default the vertical axis is whole, so cases on the
// horizontal axis leave it alone.
MenuStrip Cropped(int cropX, int originX, int cropY = 100, int originY = 0)
{
    MenuStrip s;
    s.SubImageFileName = "/w/pie.jpg";
    s.SubImageCropPercentageX = cropX;
    s.SubImageCropOriginPercentageX = originX;
    s.SubImageCropPercentageY = cropY;
    s.SubImageCropOriginPercentageY = originY;
    return s;
}

// Each zoom-in takes 4 points off the crop and adds 2 to the origin, keeping the view centred:
// five steps take 100 to 80 and move the origin from 0 to 10.
TEST(Zoom, FullZoomInKeepsTheViewCentredAndStopsAt16)
{
    MenuStrip s = Cropped(100, 0, 100, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ZoomIn(s, ZoomAxis::Both));
    EXPECT_EQ(s.SubImageCropPercentageX, 80);
    EXPECT_EQ(s.SubImageCropPercentageY, 80);
    EXPECT_EQ(s.SubImageCropOriginPercentageX, 10);
    EXPECT_EQ(s.SubImageCropOriginPercentageY, 10);

    // The five steps above are already counted.
    int steps = 5;
    while (ZoomIn(s, ZoomAxis::Horizontal))
        ++steps;
    EXPECT_EQ(steps, 21); // 100 - 21 x 4 = 16
    EXPECT_EQ(s.SubImageCropPercentageX, 16);
    EXPECT_EQ(s.SubImageCropPercentageY, 80); // the other axis was left alone
    // Full zoom needs room on both axes.
    EXPECT_FALSE(ZoomIn(s, ZoomAxis::Both));
    EXPECT_EQ(s.SubImageCropPercentageY, 80);
}

// A starting crop and origin, whether zoom-out should report a change, and the values expected
// afterwards.
struct ZoomOutCase {
    int crop, origin;
    bool changes;
    int cropAfter, originAfter;
};

class ZoomOutBounds : public ::testing::TestWithParam<ZoomOutCase> { };

TEST_P(ZoomOutBounds, KeepsTheCropInsideThePicture)
{
    const ZoomOutCase& c = GetParam();
    // Each case runs on both axes; the other axis stays whole.
    for (ZoomAxis axis : {ZoomAxis::Horizontal, ZoomAxis::Vertical}) {
        MenuStrip s = axis == ZoomAxis::Horizontal ? Cropped(c.crop, c.origin) : Cropped(100, 0, c.crop, c.origin);
        // References to the strip's fields, so the checks read the values as ZoomOut left them.
        const int& crop = axis == ZoomAxis::Horizontal ? s.SubImageCropPercentageX : s.SubImageCropPercentageY;
        const int& origin =
            axis == ZoomAxis::Horizontal ? s.SubImageCropOriginPercentageX : s.SubImageCropOriginPercentageY;
        EXPECT_EQ(ZoomOut(s, axis), c.changes);
        EXPECT_EQ(crop, c.cropAfter);
        EXPECT_EQ(origin, c.originAfter);
        EXPECT_GE(origin, 0);
        // Whatever the case, the crop as EffectiveCrop reads it plus the origin never runs past
        // 100.
        EXPECT_LE(EffectiveCrop(crop) + origin, 100);
    }
}

// Zooming out adds 4 to the crop and takes 2 off the origin; from 80 at 20 the origin would be 18,
// and 18 + 84 = 102 passes the edge, so it backs off to 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomOutBounds,
    ::testing::Values(ZoomOutCase{80, 10, true, 84, 8}, ZoomOutCase{96, 2, true, 100, 0},
                      ZoomOutCase{96, 3, true, 99, 1},   // the crop is cut back to end on the edge
                      ZoomOutCase{80, 0, true, 84, 0},   // panned to the left edge: the origin stays at 0
                      ZoomOutCase{80, 1, true, 84, 0},
                      ZoomOutCase{80, 20, true, 84, 16}, // panned to the right edge: backs off it
                      ZoomOutCase{100, 0, false, 100, 0},
                      ZoomOutCase{0, 0, false, 0, 0}));  // older layouts' 0 is the whole picture

// A crop of 0 is read as 100, so the first step gives 96 at origin 2.
TEST(Zoom, ACropOfZeroZoomsInFromTheWholePicture)
{
    MenuStrip s = Cropped(0, 0, 0, 0);
    EXPECT_TRUE(ZoomIn(s, ZoomAxis::Both));
    EXPECT_EQ(s.SubImageCropPercentageX, 96);
    EXPECT_EQ(s.SubImageCropOriginPercentageX, 2);
    EXPECT_EQ(s.SubImageCropPercentageY, 96);
}

// One pan direction, the starting crop and origin, the step size, and the expected result.
struct PanCase {
    PanDirection direction;
    int crop, origin, step;
    bool changes;
    int originAfter;
};

class PanBounds : public ::testing::TestWithParam<PanCase> { };

TEST_P(PanBounds, StopsAtThePicturesEdge)
{
    const PanCase& c = GetParam();
    // Up and Down move the vertical origin; Left and Right move the horizontal one.
    const bool vertical = c.direction == PanDirection::Up || c.direction == PanDirection::Down;
    MenuStrip s = vertical ? Cropped(100, 0, c.crop, c.origin) : Cropped(c.crop, c.origin);
    EXPECT_EQ(Pan(s, c.direction, c.step), c.changes);
    EXPECT_EQ(vertical ? s.SubImageCropOriginPercentageY : s.SubImageCropOriginPercentageX, c.originAfter);
    // The axis not being panned keeps its origin at 0.
    EXPECT_EQ(vertical ? s.SubImageCropOriginPercentageX : s.SubImageCropOriginPercentageY, 0);
}

// Left and Up add to the origin, up to 100 minus the crop (20 for a crop of 80); Down and Right
// subtract, down to 0. A whole picture, whether 100 or 0, has no room to pan.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanBounds,
    ::testing::Values(PanCase{PanDirection::Left, 80, 10, 4, true, 14}, PanCase{PanDirection::Left, 80, 16, 4, true, 20},
                      PanCase{PanDirection::Left, 80, 20, 4, false, 20}, PanCase{PanDirection::Up, 80, 18, 4, true, 20},
                      PanCase{PanDirection::Down, 80, 4, 4, true, 0}, PanCase{PanDirection::Down, 80, 4, 1, true, 3},
                      PanCase{PanDirection::Right, 80, 2, 4, true, 0}, PanCase{PanDirection::Right, 80, 0, 4, false, 0},
                      PanCase{PanDirection::Left, 100, 0, 4, false, 0}, PanCase{PanDirection::Up, 0, 0, 4, false, 0}));

// Two steps up and one down leave +20, so each step is 20; a GIF picture refuses the step and
// keeps its value.
TEST(Brightness, StepsByTwentyExceptForGifs)
{
    MenuStrip s = Cropped(100, 0);
    EXPECT_TRUE(StepBrightness(s, true));
    EXPECT_TRUE(StepBrightness(s, true));
    EXPECT_TRUE(StepBrightness(s, false));
    EXPECT_EQ(s.SubImageBrightnessFactor, 20);
    s.SubImageFileName = "/w/logo.gif";
    EXPECT_FALSE(StepBrightness(s, true));
    EXPECT_EQ(s.SubImageBrightnessFactor, 20);
}

// Uses SwTest for temporary paths and file writing.
class PhotoEditorCopy : public SwTest { };

// The copy's name puts "A" before the extension and places it in the work folder, whatever folder
// the source is in.
TEST_F(PhotoEditorCopy, NamesACopyBesideTheOthersWithoutTouchingAnyFile)
{
    const QString work = tempPath("work.d"); // a "." in the folder must not matter
    QDir().mkpath(work);
    EXPECT_EQ(PhotoEditorCopyPath(work + "/pie.jpg", work), work + "/pieA.jpg");
    EXPECT_EQ(PhotoEditorCopyPath("/elsewhere/my.dish.png", work), work + "/my.dishA.png");
    EXPECT_EQ(PhotoEditorCopyPath(work + "/noext", work), work + "/noextA");

    // Names that exist (another strip's picture, the user's own file) are skipped, never replaced.
    writeFile("work.d/pieA.jpg", "taken");
    // With "pieA" and "pieA(1)" both taken, the count moves on to "(2)".
    writeFile("work.d/pieA(1).jpg", "taken too");
    EXPECT_EQ(PhotoEditorCopyPath(work + "/pie.jpg", work), work + "/pieA(2).jpg");
    // The existing file keeps its contents: naming a copy writes nothing.
    QFile f(work + "/pieA.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "taken");
}

} // namespace
