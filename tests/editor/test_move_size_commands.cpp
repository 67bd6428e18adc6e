// The "Size and Move" arrows through OnCommand, on a board opened through the
// open button, with strips selected by clicks at points taken from the drawn
// rectangles.
#include "editor/status_texts.h"
#include "editor/step_arithmetic.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

#include <QDir>
#include <QImage>

using namespace sw;
using namespace sw::test;

namespace {

constexpr StripRef kText{0, 3};     // a main item and prices on a blue box
constexpr StripRef kPicture{1, 5};  // a picture with a caption
constexpr StripRef kColour{0, 8};   // a red box
constexpr StripRef kCentred{1, 1};  // a centred heading on a narrow box

// Truncates to whole pixels, so for a rectangle at positive coordinates the point lies up to a
// pixel left of and above the true centre.
QPoint Centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }

} // namespace

class MoveSizeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // kText's main item starts at Xref 0.1, so one Macro step of 0.1 to the left puts it at
        // exactly 0 in the text-move test. kColour is a box half a strip wide, and kCentred is a
        // heading centred in a box 0.9 strip widths wide.
        const QString package = makePackage("Steps", 2, 10, [](MenuBoard& b) {
            MenuStrip& t = b.strip(kText);
            t.MainItem.Text = "Soup of the day";
            t.MainItem.Xref = 0.1;
            t.Prices.Text = "3.99";
            t.BackGroundColor = PaletteColor(9);
            MenuStrip& c = b.strip(kColour);
            c.BackGroundColor = PaletteColor(5);
            c.XOffsetFactor = 0.2;
            c.XSizeFactor = 0.5;
            MenuStrip& h = b.strip(kCentred);
            h.BackGroundColor = PaletteColor(7);
            h.XOffsetFactor = 0.05;
            h.XSizeFactor = 0.9;
            h.MainItem.Text = "BURGERS";
            h.MainItem.CenterInStrip = true;
            h.MainItem.ScaleFactor = 0.8;
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
        // The picture strip is filled in on the opened board rather than in the package, and its
        // picture is placed after the open.
        MenuStrip& p = ctx().Board.strip(kPicture);
        p.MainItem.Text = "Salad";
        p.MainItem.Xref = 0.45;
        p.MainItem.ScaleFactor = 0.3;
        placePicture(kPicture, "salad.jpg", 0.3, 0.4);
    }
    EditorContext& ctx() { return dlg->context(); }
    BoardGeometry& geo() { return ctx().Geometry; }
    MenuStrip& strip(StripRef r) { return ctx().Board.strip(r); }
    void click(QPoint p, KeyModifiers keys = {}) { dlg->OnLButtonDown(p, keys); }
    // kColour holds no picture, and the move table accepts either picture or background mode after
    // this click.
    void selectBox(StripRef r)
    {
        click(Centre(geo().PictureHitRect(r)));
    }
    void selectText(StripRef r, TextBlockKind k = TextBlockKind::MainItem)
    {
        const FloatRect t = geo().TextBlockRect(r, k);
        ASSERT_FALSE(t.isEmpty());
        click(QPoint(int(t.X + 3), int(t.Y + t.Height / 2)));
        ASSERT_TRUE(ctx().State.TextEditActive());
    }
    // The preview image's rectangle: the edges that moves and sizes are checked against.
    const FloatRect& board() { return geo().PreviewImageRect; }
};

// One arrow press: the command, the keys held, whether Macro is checked, and the expected first
// step; name becomes the test's suffix.
struct BoxMoveCase {
    const char* name;
    int command;
    KeyModifiers keys;
    bool macro;
    double dx, dy; // the first step, strip widths / heights
};

class BoxMoveSteps : public MoveSizeTest, public ::testing::WithParamInterface<BoxMoveCase> { };

TEST_P(BoxMoveSteps, StepByTheTableAndStopExactlyOnTheBoardsEdge)
{
    const BoxMoveCase& c = GetParam();
    for (StripRef box : {kPicture, kColour}) {
        selectBox(box);
        ASSERT_TRUE(ctx().State.PictureEditActive() || ctx().State.BackgroundEditActive());
        // Micro and Macro are set as an exclusive pair, since the size of the first step depends
        // on which one is checked.
        controls.check(ctl::Macro, c.macro);
        controls.check(ctl::Micro, !c.macro);
        const MenuStrip before = strip(box);
        // Snapshots taken before the step: the step must raise clickDiscards and add no status
        // line.
        const int discards = controls.clickDiscards;
        const QStringList statuses = controls.statuses;
        dlg->OnCommand(c.command, c.keys);
        EXPECT_NEAR(strip(box).XOffsetFactor - before.XOffsetFactor, c.dx, 1e-9) << c.name;
        EXPECT_NEAR(strip(box).YOffsetFactor - before.YOffsetFactor, c.dy, 1e-9) << c.name;
        EXPECT_GT(controls.clickDiscards, discards);
        EXPECT_EQ(controls.statuses, statuses) << "a whole step says nothing";

        // Keep stepping (in large steps, to be quick): the box and its texts
        // end on the edge, and stay there whatever the step.
        controls.check(ctl::Macro, true);
        for (int i = 0; i < 60; ++i)
            dlg->OnCommand(c.command, c.keys);
        controls.check(ctl::Macro, c.macro);
        // Both the box and its main item must stay on the board, so the edge is measured on their
        // union. The sign of dx or dy picks the side; for example, a left move compares the left
        // edges. The gap must be within 0.05 pixels.
        FloatRect content = geo().PictureHitRect(box);
        if (!strip(box).MainItem.Text.isEmpty())
            content = content.united(geo().TextBlockRect(box, TextBlockKind::MainItem));
        const FloatRect& b = board();
        const float edge = c.dx < 0 ? content.X - b.X
                           : c.dx > 0 ? content.right() - b.right()
                           : c.dy < 0 ? content.Y - b.Y
                                      : content.bottom() - b.bottom();
        EXPECT_NEAR(edge, 0.0f, 0.05f) << c.name;
        // One more step at the edge changes nothing in the strip and reports kStatusBoardEdge
        // exactly once.
        const MenuStrip atEdge = strip(box);
        controls.statuses.clear();
        dlg->OnCommand(c.command, c.keys);
        EXPECT_EQ(strip(box), atEdge) << c.name;
        EXPECT_EQ(controls.statuses, QStringList{kStatusBoardEdge}) << c.name;
        // The test relies on a click at (2, 2) ending the mode before the next box is selected.
        click(QPoint(2, 2)); // leave the mode
    }
}

// The three flags are Shift, Ctrl and Alt, in that order, as these constants show.
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kShift{true, false, false};

// Horizontal steps are 0.01 plain, 0.1 with Alt or Macro and 0.001 with Shift. Vertical steps are
// 0.1 plain, 1.0 with Ctrl and 0.01 with Shift. All are in strip widths or heights.
INSTANTIATE_TEST_SUITE_P(
    Arrows, BoxMoveSteps,
    ::testing::Values(BoxMoveCase{"left", ctl::MoveLeft, {}, false, -0.01, 0},
                      BoxMoveCase{"left alt", ctl::MoveLeft, kAlt, false, -0.1, 0},
                      BoxMoveCase{"right shift", ctl::MoveRight, kShift, false, 0.001, 0},
                      BoxMoveCase{"right macro", ctl::MoveRight, {}, true, 0.1, 0},
                      BoxMoveCase{"up", ctl::MoveUp, {}, false, 0, -0.1},
                      BoxMoveCase{"up ctrl", ctl::MoveUp, kCtrl, false, 0, -1.0},
                      BoxMoveCase{"down shift", ctl::MoveDown, kShift, false, 0, 0.01}),
    [](const auto& param) {
        // gtest test names allow only letters, digits and underscores, so the spaces in the case
        // names are replaced.
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(MoveSizeTest, BoxSizesStopAtTheEdgeAndAtZeroInBothModes)
{
    for (StripRef box : {kPicture, kColour}) {
        selectBox(box);
        // Thirty Alt steps of 0.1 remove up to 3 strip heights, so both sizes end at exactly 0 and
        // the last press reports kStatusSizeZero.
        for (int i = 0; i < 30; ++i)
            dlg->OnCommand(ctl::SizeDown, kAlt);
        EXPECT_DOUBLE_EQ(strip(box).YSizeFactor, 0.0);
        EXPECT_EQ(controls.lastStatus(), kStatusSizeZero);
        controls.statuses.clear();
        for (int i = 0; i < 30; ++i)
            dlg->OnCommand(ctl::SizeLeft, kAlt);
        EXPECT_DOUBLE_EQ(strip(box).XSizeFactor, 0.0);
        EXPECT_EQ(controls.lastStatus(), kStatusSizeZero);

        // Trace from 0: Alt adds 0.1. Shift adds 0.001, giving 0.101. Two Macro steps make 0.301.
        // Shift Size L with Macro takes 0.1, giving 0.201. Shift Size R adds 0.001, giving 0.202.
        dlg->OnCommand(ctl::SizeRight, kAlt);
        EXPECT_NEAR(strip(box).XSizeFactor, 0.1, 1e-9);
        dlg->OnCommand(ctl::SizeRight, kShift);
        EXPECT_NEAR(strip(box).XSizeFactor, 0.101, 1e-9);
        controls.check(ctl::Macro, true);
        dlg->OnCommand(ctl::SizeRight);
        dlg->OnCommand(ctl::SizeRight);
        EXPECT_NEAR(strip(box).XSizeFactor, 0.301, 1e-9);
        // Shift with Macro: Size L takes the large step, Size R keeps its fine one.
        dlg->OnCommand(ctl::SizeLeft, kShift);
        EXPECT_NEAR(strip(box).XSizeFactor, 0.201, 1e-9);
        dlg->OnCommand(ctl::SizeRight, kShift);
        EXPECT_NEAR(strip(box).XSizeFactor, 0.202, 1e-9);
        controls.check(ctl::Macro, false);
        controls.statuses.clear();
        // Twenty Alt steps could add 2.0 strip widths; the width stops where the box's right edge
        // meets the board's, and the status says so.
        for (int i = 0; i < 20; ++i)
            dlg->OnCommand(ctl::SizeRight, kAlt);
        EXPECT_NEAR(geo().PictureHitRect(box).right(), board().right(), 0.05);
        EXPECT_EQ(controls.lastStatus(), kStatusBoardEdge);
        // A plain Size Up from a height of 0 gives 0.1.
        dlg->OnCommand(ctl::SizeUp);
        EXPECT_NEAR(strip(box).YSizeFactor, 0.1, 1e-9);
        click(QPoint(2, 2));
    }
}

TEST_F(MoveSizeTest, TextMovesCommitToTheBoardAndStopOnTheEdge)
{
    selectText(kText);
    controls.check(ctl::Macro, true);
    dlg->OnCommand(ctl::MoveLeft); // Macro: 0.1 strip widths
    EXPECT_NEAR(strip(kText).MainItem.Xref, 0.0, 1e-9);
    // Each text step is committed at once: the board strip and the working copy hold the same
    // Xref.
    EXPECT_EQ(strip(kText).MainItem.Xref, ctx().State.WorkingStrip.MainItem.Xref);
    // Twenty more Macro steps can move the text 2 strip widths; the block's left edge stops on the
    // board's.
    for (int i = 0; i < 20; ++i)
        dlg->OnCommand(ctl::MoveLeft);
    EXPECT_NEAR(geo().TextBlockRect(kText, TextBlockKind::MainItem).X, board().X, 0.05);
    const double atEdge = strip(kText).MainItem.Xref;
    controls.statuses.clear();
    dlg->OnCommand(ctl::MoveLeft);
    EXPECT_EQ(strip(kText).MainItem.Xref, atEdge);
    EXPECT_EQ(controls.statuses, QStringList{kStatusBoardEdge});

    // Vertical text steps: 0.1 plain, 1.0 with Macro; Shift does not refine them.
    controls.check(ctl::Macro, false);
    const double y = strip(kText).MainItem.Yref;
    dlg->OnCommand(ctl::MoveDown, kShift);
    // Trace: +0.1 from the Shift press, then −1.0 from the Macro press, so −0.9 from y.
    EXPECT_NEAR(strip(kText).MainItem.Yref - y, 0.1, 1e-9);
    controls.check(ctl::Macro, true);
    dlg->OnCommand(ctl::MoveUp);
    EXPECT_NEAR(strip(kText).MainItem.Yref - y, -0.9, 1e-9);
}

// A strip holding only a price, moved right until its price stands in the
// next column, is carried into that free cell. The item then exists once,
// the edit goes on there, and one Undo brings both cells back.
TEST_F(MoveSizeTest, APriceMovedIntoTheNextColumnIsCarriedThereOnceAndUndoneWhole)
{
    // Same row, next column. The price starts at 0.7 of the strip's width, and paint() runs before
    // the click so the price's drawn rectangle can be used.
    constexpr StripRef kLone{0, 6};
    constexpr StripRef kNext{1, 6};
    strip(kLone).Prices.Text = "2.49";
    strip(kLone).Prices.Xref = 0.7;
    paint();
    const MenuStrip lone = strip(kLone);
    ASSERT_FALSE(IsStripInUse(strip(kNext)));
    selectText(kLone, TextBlockKind::Prices);
    controls.check(ctl::Macro, true);
    // At most 12 Macro steps of 0.1; the loop stops as soon as the price leaves kLone.
    for (int i = 0; i < 12 && IsStripInUse(strip(kLone)); ++i)
        dlg->OnCommand(ctl::MoveRight);
    ASSERT_FALSE(IsStripInUse(strip(kLone))) << "the price never reached the next column";
    EXPECT_EQ(strip(kNext).Prices.Text, "2.49");
    EXPECT_EQ(ctx().State.TextStrip, kNext);

    // Typing goes on in the cell that holds the item; the old cell stays free.
    controls.setText(ctl::PricesEdit, "2.59");
    dlg->OnEditChanged(ctl::PricesEdit);
    EXPECT_EQ(strip(kNext).Prices.Text, "2.59");
    EXPECT_FALSE(IsStripInUse(strip(kLone)));

    // Escape ends text mode first. The loop then undoes until kLone is as it was, and stops if the
    // history runs out.
    dlg->OnKey(kKeyEscape);
    while (HasUndoRecords(ctx()) && !(strip(kLone) == lone))
        dlg->OnCommand(ctl::Undo);
    EXPECT_TRUE(strip(kLone) == lone);
    EXPECT_FALSE(IsStripInUse(strip(kNext))) << "Undo left a copy of the item in the next column";
}

TEST_F(MoveSizeTest, ATextSizeCutToItsLimitIsCommittedAndShown)
{
    selectText(kText);
    // From 0.15, the plain Size Down is cut to 0.1 and reported as the smallest text.
    ctx().State.WorkingStrip.MainItem.ScaleFactor = 0.15;
    dlg->OnCommand(ctl::SizeDown);
    EXPECT_DOUBLE_EQ(ctx().State.WorkingStrip.MainItem.ScaleFactor, 0.1);
    EXPECT_DOUBLE_EQ(strip(kText).MainItem.ScaleFactor, 0.1); // on the board, not only in the working copy
    EXPECT_EQ(controls.caption(ctl::SizeValue), "0.1");
    EXPECT_EQ(controls.lastStatus(), kStatusSmallestText);
    // Alt adds 1.0, so 0.1 becomes 1.1.
    dlg->OnCommand(ctl::SizeUp, kAlt);
    EXPECT_DOUBLE_EQ(strip(kText).MainItem.ScaleFactor, 1.1);
    EXPECT_EQ(controls.caption(ctl::SizeValue), "1.1");
    // From 47.95, the first Size Up is cut to 48.0 and the second cannot move it; each press
    // reports the largest size.
    ctx().State.WorkingStrip.MainItem.ScaleFactor = 47.95;
    controls.statuses.clear();
    dlg->OnCommand(ctl::SizeUp);
    dlg->OnCommand(ctl::SizeUp);
    EXPECT_DOUBLE_EQ(strip(kText).MainItem.ScaleFactor, 48.0);
    EXPECT_EQ(controls.statuses, QStringList({kStatusLargestText, kStatusLargestText}));
}

TEST_F(MoveSizeTest, ReleasingACentredHeadingKeepsItWhereItWasDrawn)
{
    const FloatRect drawn = geo().TextBlockRect(kCentred, TextBlockKind::MainItem);
    selectText(kCentred);
    dlg->OnCommand(ctl::MoveRight, kShift); // 0.001 of a strip: well under a pixel
    // Moving a centred heading clears CenterInStrip. Its block must still stay within 1.5 pixels
    // of where the centring drew it and keep its width to within half a pixel.
    EXPECT_FALSE(strip(kCentred).MainItem.CenterInStrip);
    EXPECT_FALSE(controls.isChecked(ctl::CenterInStrip));
    const FloatRect after = geo().TextBlockRect(kCentred, TextBlockKind::MainItem);
    EXPECT_NEAR(after.X, drawn.X, 1.5);
    EXPECT_NEAR(after.Width, drawn.Width, 0.5);
}

TEST_F(MoveSizeTest, EditMenuItemBackgroundTurnsTextModeIntoBackgroundModeOnTheSameStrip)
{
    selectText(kText);
    dlg->OnCommand(ctl::MoveRight, kAlt); // a change made in TEXT mode stays
    const double x = strip(kText).MainItem.Xref;
    dlg->OnCommand(ctl::EditBackground);
    EXPECT_TRUE(ctx().State.BackgroundEditActive());
    EXPECT_EQ(ctx().State.BackgroundStrip, kText);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  BACKGROUND");
    EXPECT_EQ(controls.caption(ctl::MoveGroup), "Move Bgnd");
    // The captions naming what the arrows move are shown enabled, like the arrows.
    EXPECT_TRUE(controls.isEnabled(ctl::MoveGroup));
    EXPECT_TRUE(controls.isEnabled(ctl::SizeGroup));
    EXPECT_DOUBLE_EQ(strip(kText).MainItem.Xref, x);
    // The arrows now move the box.
    const double offset = strip(kText).XOffsetFactor;
    // A plain step in background mode moves the box by 0.01 strip widths.
    dlg->OnCommand(ctl::MoveRight);
    EXPECT_NEAR(strip(kText).XOffsetFactor - offset, 0.01, 1e-9);
}

TEST_F(MoveSizeTest, LoadNewPictureInTextModeImportsThePictureAndTheNextCommitKeepsIt)
{
    // A 300 by 200 yellow JPEG saved as Pie.jpeg in a subfolder; the prompter is scripted to
    // return it from the file dialog.
    QImage picked(300, 200, QImage::Format_RGB32);
    picked.fill(Qt::yellow);
    const QString path = tempPath("pick/Pie.jpeg");
    QDir().mkpath(tempPath("pick"));
    ASSERT_TRUE(picked.save(path, "JPEG"));
    selectText(kText);
    prompter.files.push_back(path);
    dlg->OnCommand(ctl::LoadPicture);
    EXPECT_EQ(strip(kText).SubImageFileName, workFolder() + "/Pie.jpg"); // a copy the package will carry
    EXPECT_EQ(strip(kText).SubImageCropPercentageX, 100);
    dlg->OnCommand(ctl::MoveRight); // commits the working copy over the strip
    EXPECT_EQ(strip(kText).SubImageFileName, workFolder() + "/Pie.jpg");
}
