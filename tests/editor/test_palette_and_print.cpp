/*
 * Tests for the editor dialog's palette swatches, their tooltips, the print flow, and the free
 * functions that relocate an overflowing strip and fit a strip to its drawn text. Dialog tests go
 * through the EditorTest fixture: build the dialog, run OnInitDialog, then paint or send commands
 * and inspect the drawn surface and the dialog's context. Print tests queue each prompt answer on
 * the prompter before sending the Print command, because the prompt consumes it during that call.
 * Relocation tests run on a standalone board and grid with no dialog.
 */
#include "editor/strip_fit.h"
#include "editor_fixture.h"

#include <QFileInfo>

using namespace sw;
using namespace sw::test;

TEST_F(EditorTest, SwatchesOfA186By140ControlAreLaidOutInsideItsArea)
{
    // The expected rectangles below are derived from this control rectangle, so the assertion
    // stops the test if the fixture's layout changes.
    ASSERT_EQ(controls.controlRect(ctl::Palette), QRect(10, 500, 186, 140));
    // The first paint fills SwatchRects, which the checks read back.
    makeDialog().OnInitDialog();
    dlg->OnPaint();
    const auto& rects = dlg->context().Preview.SwatchRects;
    // The swatch area starts 4 px in from the control's left edge and 16 px down from its top.
    const int areaLeft = 10 + 4;
    const int areaTop = 500 + 16;
    // Area 177 x 119, cells 29 x 17.
    EXPECT_EQ(rects[7], (EdgeRect{areaLeft + 29, areaTop + 19, areaLeft + 56, areaTop + 34}));
    EXPECT_EQ(rects[0], (EdgeRect{areaLeft, areaTop + 2, areaLeft + 27, areaTop + 17}));
    // Index 41 is column 5, row 6, the last cell; its bottom lands exactly on 7 x 17.
    EXPECT_EQ(rects[41], (EdgeRect{areaLeft + 5 * 29, areaTop + 6 * 17 + 2, areaLeft + 5 * 29 + 27, areaTop + 7 * 17}));
}

// The palette starts disabled here, so coloured swatches paint grey while swatch 0 keeps its own
// look.
TEST_F(EditorTest, DisabledSwatchesAreGreyButClearKeepsItsWhiteBox)
{
    makeDialog().OnInitDialog();
    dlg->OnPaint();
    const QImage& s = dlg->surface();
    const auto& r = dlg->context().Preview.SwatchRects;
    // Samples the midpoint of swatch i, well away from any border or marker offset.
    auto centre = [&](int i) { return s.pixelColor((r[i].left + r[i].right) / 2, (r[i].top + r[i].bottom) / 2); };
    EXPECT_EQ(centre(8), QColor(192, 192, 192)); // yellow hidden while disabled
    // Swatch 0 is sampled 3 px in from its left edge, inside the white box rather than on the
    // black border.
    EXPECT_EQ(s.pixelColor(r[0].left + 3, (r[0].top + r[0].bottom) / 2), QColor(Qt::white));
    EXPECT_EQ(s.pixelColor(r[0].left, r[0].top + 3), QColor(Qt::black)); // its border
}

// One swatch index and the colour its selection marker must have.
struct MarkerCase {
    int index;
    QColor marker;
};
class SwatchMarker : public EditorTest, public ::testing::WithParamInterface<MarkerCase> { };

TEST_P(SwatchMarker, TheSelectionMarkerContrastsWithItsSwatch)
{
    makeDialog().OnInitDialog();
    // The palette is enabled so the swatch shows its real colour instead of disabled grey.
    controls.enable(ctl::Palette, true);
    dlg->context().State.CurrentColorIndex = GetParam().index;
    // Only the swatches are redrawn; that is enough to place the marker for the new current index.
    dlg->preview().DrawPaletteSwatches();
    const EdgeRect& r = dlg->context().Preview.SwatchRects[std::size_t(GetParam().index)];
    // The marker's top-left corner is 2 px up and left of the swatch centre, so (mx + 1, my + 1)
    // falls inside it.
    const int mx = r.left + r.width() / 2 - 2;
    const int my = r.top + r.height() / 2 - 2;
    EXPECT_EQ(dlg->surface().pixelColor(mx + 1, my + 1), GetParam().marker);
    // Beside the marker, the swatch shows its colour.
    const ColorRef v = PaletteColor(GetParam().index);
    // The corner pixel, 1 px in, lies outside the marker and must show the swatch's palette
    // colour.
    EXPECT_EQ(dlg->surface().pixelColor(r.left + 1, r.top + 1), QColor(RedOf(v), GreenOf(v), BlueOf(v)));
}

// Black markers are expected on the lighter swatches and white ones on the darker.
INSTANTIATE_TEST_SUITE_P(Palette, SwatchMarker,
                         ::testing::Values(MarkerCase{4, Qt::black}, // Med Gray, 384
                                           MarkerCase{5, Qt::white}, // Dark Gray, 192
                                           MarkerCase{8, Qt::black}, MarkerCase{33, Qt::white}));

TEST_F(EditorTest, ASwatchNamesItsColourWhileThePaletteTakesClicks)
{
    makeDialog().OnInitDialog();
    dlg->OnPaint();
    const EdgeRect& s = dlg->context().Preview.SwatchRects[7];
    // A point at the middle of swatch 7.
    const QPoint inside((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    controls.enable(ctl::Palette, false);
    EXPECT_EQ(dlg->ToolTipAt(inside), QString());
    controls.enable(ctl::Palette, true);
    EXPECT_EQ(dlg->ToolTipAt(inside), PaletteName(7));
    // A point outside every swatch gives no tooltip, even while the palette is enabled.
    EXPECT_EQ(dlg->ToolTipAt(QPoint(900, 400)), QString());
}

TEST_F(EditorTest, PrintWritesThePrintImageAndPrintsOnlyAfterOk)
{
    // A 2-column, 16-row board with one item so there is something to print.
    const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) { b.strip(0, 0).MainItem.Text = "Tea"; });
    makeDialog().OnInitDialog();
    openByButton(package);
    ASSERT_TRUE(controls.isEnabled(ctl::Print));
    // Recorded before printing so the check after the full-size render can show the flag comes
    // back unchanged.
    const bool proxies = dlg->context().Preview.Flags.BackgroundProxyInUse;

    prompter.answers.push_back(PromptAnswer::Cancel);
    // Cancel: the image is still written and the instructions shown, but nothing is sent to the
    // printer.
    dlg->OnCommand(ctl::Print);
    // In this copy's own working folder, never in the folder all copies share.
    const QString printImage = workFolder() + "/print.jpg";
    EXPECT_TRUE(QFileInfo::exists(printImage));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "/print.jpg"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The board is 800 x 600: the text names the landscape page it will print on.
    EXPECT_EQ(prompter.messages[0].text, kPrintInstructions.arg(kLandscapeName));
    EXPECT_FALSE(prompter.messages[0].text.contains("Fit Picture to Frame"));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(prompter.printed.isEmpty());
    // No wait from the prompt is left open after it returns.
    EXPECT_EQ(prompter.waitDepth, 0);

    prompter.answers.push_back(PromptAnswer::Ok);
    // Ok: the same image path is handed to the printer exactly once.
    dlg->OnCommand(ctl::Print);
    EXPECT_EQ(prompter.printed, QStringList{printImage});
    // After printing, the save-render flag is clear and the proxy flag is back to its earlier
    // value.
    EXPECT_FALSE(dlg->context().Preview.Flags.SaveRenderActive);
    EXPECT_EQ(dlg->context().Preview.Flags.BackgroundProxyInUse, proxies);
    // The preview's own rectangles survive the full-size render.
    EXPECT_LT(dlg->context().Geometry.StripRect({0, 0}).Width, 800.0f);
}

TEST_F(EditorTest, APortraitBoardIsOfferedAPortraitPage)
{
    // A 600 x 900 board, taller than wide, gets the portrait page name in the instructions.
    const QString package = makePackage("Tall", 1, 16, {}, QSize(600, 900));
    makeDialog().OnInitDialog();
    openByButton(package);
    prompter.answers.push_back(PromptAnswer::Cancel);
    dlg->OnCommand(ctl::Print);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kPrintInstructions.arg(kPortraitName));
}

TEST_F(EditorTest, TheBoxAroundASelectedPriceIsNeverPrinted)
{
    const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) { b.strip(0, 0).Prices.Text = "4.99^5.49"; });
    makeDialog().OnInitDialog();
    openByButton(package);
    // Each call answers Cancel, so only the print image is written, and then loads it back.
    auto printImage = [&] {
        prompter.answers.push_back(PromptAnswer::Cancel);
        dlg->OnCommand(ctl::Print);
        return QImage(workFolder() + "/print.jpg");
    };
    const QImage plain = printImage();
    // A selected price carries the marker the preview boxes.
    dlg->context().Board.strip(0, 0).Prices.Text = "4.99^~5.49";
    const QImage selected = printImage();
    ASSERT_FALSE(plain.isNull());
    // The selection box leaves no trace in the output: both print images match pixel for pixel.
    EXPECT_EQ(selected, plain);
    EXPECT_EQ(dlg->context().Board.strip(0, 0).Prices.Text, "4.99^~5.49"); // the screen keeps it
}

// The board and grid a relocation runs on: 2 columns of 16 cells of 100 x 20.
class Relocation : public ::testing::Test {
protected:
    // Cell (c, r) sits at (10 + 100c, 10 + 20r) and measures 100 x 20.
    void SetUp() override
    {
        board.NumberOfColumns = 2;
        board.NumberOfRows = 16;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 16; ++r)
                geometry.StripRect({c, r}) = FloatRect{float(10 + 100 * c), float(10 + 20 * r), 100, 20};
    }
    MenuBoard board;
    BoardGeometry geometry;
};

// Offsets are in whole cells: 1.2 points into row 4, which is taken, so the strip skips to row 5
// and its offset drops by two rows to 1.2 - 2 = -0.8.
TEST_F(Relocation, AStripPushedDownMovesToTheNextFreeRow)
{
    board.strip(0, 3).MainItem.Text = "Pie";
    board.strip(0, 3).YOffsetFactor = 1.2;
    board.strip(0, 4).MainItem.Text = "Taken";
    EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {0, 3}), (StripRef{0, 5}));
    EXPECT_EQ(board.strip(0, 5).MainItem.Text, "Pie");
    EXPECT_NEAR(board.strip(0, 5).YOffsetFactor, -0.8, 1e-9);
    // The source cell is emptied, while the occupied row it skipped keeps its text.
    EXPECT_FALSE(IsStripInUse(board.strip(0, 3)));
    EXPECT_EQ(board.strip(0, 4).MainItem.Text, "Taken");
}

// Row 15 of column 1 is the last cell, so a downward or rightward push has no cell inside the
// board to go to.
TEST_F(Relocation, NothingMovesWhenNoCellInsideTheBoardCanTakeIt)
{
    board.strip(1, 15).MainItem.Text = "Last";
    board.strip(1, 15).YOffsetFactor = 1.5;
    EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {1, 15}), (StripRef{1, 15}));
    board.strip(1, 15).YOffsetFactor = 0.0;
    board.strip(1, 15).XOffsetFactor = 1.3; // past the last column
    EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {1, 15}), (StripRef{1, 15}));
    // When nothing moves, the strip keeps its text and its offset.
    EXPECT_EQ(board.strip(1, 15).MainItem.Text, "Last");
    EXPECT_DOUBLE_EQ(board.strip(1, 15).XOffsetFactor, 1.3);
}

// An offset of 1.25 moves the strip one column right and leaves the remaining 0.25 in its offset.
TEST_F(Relocation, AStripPushedRightTakesTheNextColumn)
{
    board.strip(0, 2).Prices.Text = "3.50";
    board.strip(0, 2).XOffsetFactor = 1.25;
    EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {0, 2}), (StripRef{1, 2}));
    EXPECT_NEAR(board.strip(1, 2).XOffsetFactor, 0.25, 1e-9);
    EXPECT_FALSE(IsStripInUse(board.strip(0, 2)));
}

TEST_F(Relocation, AnOffsetJustShortOfAWholeStripMovesOneColumnAndStaysThere)
{
    // 0.998..1 comes out of taking a whole strip a hair below zero; that is
    // zero, not a reason to go back a column and down a row.
    for (double offset : {0.998, 0.999, 0.9999999, 1.0, 1.001}) {
        // Each offset starts from an empty board so earlier iterations cannot leave the target
        // cell occupied.
        board.resetStrips();
        board.strip(0, 2).MainItem.Text = "Pie";
        board.strip(0, 2).XOffsetFactor = offset;
        EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {0, 2}), (StripRef{1, 2})) << offset;
        EXPECT_EQ(board.strip(1, 2).MainItem.Text, "Pie") << offset;
        EXPECT_NEAR(board.strip(1, 2).XOffsetFactor, 0.0, 0.002) << offset;
        // The next close finds nothing to move.
        EXPECT_EQ(RelocateOverflowingStrip(board, geometry, {1, 2}), (StripRef{1, 2})) << offset;
    }
}

// The vertical fit is checked first, then the horizontal one; each changes a size, an offset and
// the text's reference so the text stays where it was drawn.
TEST_F(Relocation, FittingHugsTheDrawnTextsAndKeepsThemInPlace)
{
    const StripRef ref{0, 1};
    MenuStrip& s = board.strip(ref);
    s.MainItem.Text = "Salad";
    s.MainItem.Yref = 0.1;
    // Drawn 30..70 wide, 35..45 high inside the cell at (10, 30) of 100 x 20.
    geometry.TextBlockRect(ref, TextBlockKind::MainItem) = FloatRect{40, 35, 40, 10};
    FitEmptyStripToTextVertical(board, geometry, ref);
    EXPECT_NEAR(s.YSizeFactor, 0.5, 1e-6);
    EXPECT_NEAR(s.YOffsetFactor, 0.25, 1e-6);
    // Yref is moved back by the same 0.25, so the text stays put on the board.
    EXPECT_NEAR(s.MainItem.Yref, 0.1 - 0.25, 1e-6);
    FitEmptyStripToTextHorizontal(board, geometry, ref);
    // Horizontally, x 40..80 in a cell at 10 gives offset 0.3 and size 0.4, plus a small 0.007
    // margin.
    EXPECT_NEAR(s.XSizeFactor, 0.4 + 0.007, 1e-6);
    EXPECT_NEAR(s.XOffsetFactor, 0.3, 1e-6);
    EXPECT_NEAR(s.MainItem.Xref, -0.3, 1e-6);

    // Nothing drawn yet: the box stays as it is.
    const StripRef other{1, 1};
    board.strip(other).MainItem.Text = "Soup";
    FitEmptyStripToTextVertical(board, geometry, other);
    EXPECT_DOUBLE_EQ(board.strip(other).YSizeFactor, 1.0);
}

TEST_F(EditorTest, ALargeBackgroundIsPreviewedThroughItsProxyAndPrintedInFull)
{
    // A 2000 x 1700 background makes the editor preview through a proxy image.
    const QString package = makePackage("Big", 2, 16, {}, QSize(2000, 1700));
    makeDialog().OnInitDialog();
    openByButton(package);
    EXPECT_TRUE(dlg->context().Preview.Flags.BackgroundProxyInUse);
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/Background_Proxy.jpg"));
    prompter.answers.push_back(PromptAnswer::Cancel);
    dlg->OnCommand(ctl::Print);
    // The print image uses the full background size, not the proxy's, and the proxy stays in use
    // for the preview afterwards.
    EXPECT_EQ(QImage(workFolder() + "/print.jpg").size(), QSize(2000, 1700));
    EXPECT_TRUE(dlg->context().Preview.Flags.BackgroundProxyInUse);
}
