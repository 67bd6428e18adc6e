// Selecting by pointing: clicks through OnLButtonDown at points taken from the
// rectangles the last redraw recorded.
#include "editor/hit_tests.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

// Burger has all three text blocks, Fries has a calorie price, and the kColour strip has a palette
// background.
constexpr StripRef kBurger{0, 2};
constexpr StripRef kFries{1, 5};
constexpr StripRef kColour{0, 6};
constexpr int kRedSwatch = 5;

// The point at fractions (fx, fy) of a rectangle.
QPoint At(const FloatRect& r, double fx, double fy)
{
    // Truncates toward zero after scaling. For example, with X 10, Width 100 and fx 0.05, the x
    // coordinate is 15.
    return QPoint(int(double(r.X) + fx * double(r.Width)), int(double(r.Y) + fy * double(r.Height)));
}
QPoint Centre(const FloatRect& r) { return At(r, 0.5, 0.5); }

} // namespace

class SelectionTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The package has 2 columns and 16 rows, so cells such as (1,12) stay empty.
        const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) {
            MenuStrip& s = b.strip(kBurger);
            s.MainItem.Text = "Burger";
            s.MainItem.ScaleFactor = 2.0;
            s.SubItems.Text = "with cheese";
            s.SubItems.Yref = 0.6;
            // The prices have two lines: three cells split by ^ on the first line, and after \r\n
            // a single cell.
            s.Prices.Text = "1.99^2.99^3.99\r\n4.99";
            b.strip(kFries).MainItem.Text = "Fries";
            // The "<" splits the price from its calorie part, which is the case tested for calorie
            // clicks.
            b.strip(kFries).Prices.Text = "$2.49<250 Cal";
            b.strip(kColour).BackGroundColor = PaletteColor(kRedSwatch);
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    EditorContext& ctx() { return dlg->context(); }
    // Block 0 is the main item and block 2 the prices, as the tests use them; the rectangles come
    // from the last redraw.
    const FloatRect& textRect(StripRef s, int block) { return ctx().Geometry.TextBlockRect(s, TextBlockKind(block)); }
    void click(QPoint p, KeyModifiers keys = {}) { dlg->OnLButtonDown(p, keys); }
    QString gridPrices(StripRef s) { return ctx().Board.strip(s).Prices.Text; }
};

TEST_F(SelectionTest, AClickOnTheMainItemEntersTextModeWithTheStripInTheBoxes)
{
    const FloatRect main = textRect(kBurger, 0);
    ASSERT_FALSE(main.isEmpty());
    // Clicks 3 pixels in from the left edge, at mid-height, to stay inside the main item's drawn
    // text.
    click(QPoint(int(main.X + 3), int(main.Y + main.Height / 2)));
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().State.TextStrip, kBurger);
    EXPECT_EQ(ctx().State.SelectedBlock, 0);
    EXPECT_EQ(ctx().State.ActiveBlock, 0);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  TEXT");
    EXPECT_EQ(controls.text(ctl::MainItemEdit), "Burger");
    EXPECT_EQ(controls.text(ctl::SubItemEdit), "with cheese");
    EXPECT_EQ(controls.text(ctl::PricesEdit), "1.99^2.99^3.99\r\n4.99");
    // The board keeps the keyboard; typing goes to the box of the block.
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
    EXPECT_EQ(ctx().State.FocusedEditBox, ctl::MainItemEdit);
    EXPECT_TRUE(controls.isVisible(ctl::MainItemActive));
    EXPECT_FALSE(controls.isVisible(ctl::PricesActive));
    EXPECT_TRUE(controls.isChecked(ctl::SelectedText));
    EXPECT_TRUE(controls.isEnabled(ctl::Bold));
    EXPECT_EQ(controls.caption(ctl::SizeValue), "2.0");
    // Selecting a strip adds nothing to the undo history.
    EXPECT_EQ(ctx().Undo.UndoIndex(), 0);
}

struct PriceClick {
    const char* name;
    double fx, fy; // where in the prices rectangle, as fractions
    // The selection expected in the prices box, as character offsets into its text.
    int start, end;
};

class PriceCellClick : public SelectionTest, public ::testing::WithParamInterface<PriceClick> { };

TEST_P(PriceCellClick, SelectsTheCellThePainterDrewThereAndMarksIt)
{
    const PriceClick& c = GetParam();
    const FloatRect r = textRect(kBurger, 2);
    ASSERT_FALSE(r.isEmpty());
    click(At(r, c.fx, c.fy));
    ASSERT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().State.ActiveBlock, 2);
    // The board keeps the keyboard; typing goes to the box of the block.
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
    EXPECT_EQ(ctx().State.FocusedEditBox, ctl::PricesEdit);
    EXPECT_EQ(controls.selectionStart(ctl::PricesEdit), c.start);
    EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), c.end);
    EXPECT_EQ(ctx().State.PriceSelectionStart, c.start);
    // The grid's copy gets a "~" at the selection start; the box and the working copy never get
    // one.
    QString marked = "1.99^2.99^3.99\r\n4.99";
    marked.insert(c.start, '~');
    EXPECT_EQ(gridPrices(kBurger), marked);
    // The marker lives only in the grid, never in the working copy or the box.
    EXPECT_FALSE(ctx().State.WorkingStrip.Prices.Text.contains('~'));
    EXPECT_FALSE(controls.text(ctl::PricesEdit).contains('~'));
    EXPECT_FALSE(ctx().Preview.Probe.IsArmed());
}

// In "1.99^2.99^3.99\r\n4.99", 1.99 spans 0 to 4, 3.99 spans 10 to 14, and after the two-character
// line break, 4.99 spans 16 to 20. An fy of 0.25 hits the first line and 0.75 the second.
INSTANTIATE_TEST_SUITE_P(Cells, PriceCellClick,
                         ::testing::Values(PriceClick{"FirstLineLeft", 0.05, 0.25, 0, 4},
                                           PriceClick{"FirstLineRight", 0.95, 0.25, 10, 14},
                                           // The shorter line's only cell sits under the rightmost column.
                                           PriceClick{"SecondLineRight", 0.95, 0.75, 16, 20}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SelectionTest, APricesClickOffTheDrawnPartsStillActivatesThePricesBox)
{
    const FloatRect r = textRect(kBurger, 2);
    // The second line has nothing drawn on its left.
    click(At(r, 0.05, 0.75));
    ASSERT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().State.SelectedBlock, 2);
    EXPECT_EQ(ctx().State.ActiveBlock, 2);
    // The board keeps the keyboard; typing goes to the box of the block.
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
    EXPECT_EQ(ctx().State.FocusedEditBox, ctl::PricesEdit);
    EXPECT_TRUE(controls.isVisible(ctl::PricesActive));
    // With no cell hit, no marker is placed.
    EXPECT_FALSE(gridPrices(kBurger).contains('~'));
}

TEST_F(SelectionTest, CalorieCellSelectsThePartClickedNeverTheMarker)
{
    const FloatRect r = textRect(kFries, 2);
    // In "$2.49<250 Cal", the price spans 0 to 5, "<" sits at 5, and the calories span 6 to 13.
    click(At(r, 0.1, 0.5));
    EXPECT_EQ(controls.selectionStart(ctl::PricesEdit), 0);
    EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), 5);
    click(At(r, 0.9, 0.5));
    EXPECT_EQ(controls.selectionStart(ctl::PricesEdit), 6);
    EXPECT_EQ(controls.selectionEnd(ctl::PricesEdit), 13);
    // The second click moves the marker to 6, just past "<", and leaves no marker at 0.
    EXPECT_EQ(gridPrices(kFries), "$2.49<~250 Cal");
}

TEST_F(SelectionTest, ClosingTextModeByAClickRemovesTheMarkerAndEmptiesTheBoxes)
{
    const FloatRect r = textRect(kBurger, 2);
    click(At(r, 0.95, 0.25));
    ASSERT_TRUE(gridPrices(kBurger).contains('~'));
    // Far into an empty cell of column 1.
    const FloatRect empty = ctx().Geometry.StripRect({1, 12});
    click(Centre(empty));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_EQ(gridPrices(kBurger), "1.99^2.99^3.99\r\n4.99");
    for (int id : {ctl::MainItemEdit, ctl::SubItemEdit, ctl::PricesEdit})
        EXPECT_EQ(controls.text(id), "") << id;
    EXPECT_FALSE(controls.isEnabled(ctl::Bold));
    EXPECT_FALSE(controls.isEnabled(ctl::DeleteStrip));
    // A selection of -1 means nothing is chosen in the frame list.
    EXPECT_EQ(controls.comboSelection(ctl::FrameCombo), -1);
}

TEST_F(SelectionTest, AColourBoxEntersBackgroundModeAndAnUnchangedOneLeavesNoRecord)
{
    // Clicks the centre of the strip's picture box window, which holds its background colour.
    click(Centre(PictureBoxWindow(ctx().Board.strip(kColour), ctx().Geometry.StripRect(kColour))));
    EXPECT_TRUE(ctx().State.BackgroundEditActive());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  BACKGROUND");
    EXPECT_EQ(controls.caption(ctl::Palette), "Bgnd Color: " + PaletteName(kRedSwatch));
    ASSERT_EQ(ctx().Undo.UndoIndex(), 0);
    // Closing with the colour unchanged leaves no undo record, and Undo stays disabled.
    click(Centre(ctx().Geometry.StripRect({1, 12})));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(ctx().Undo.HasRecords());
    EXPECT_FALSE(controls.isEnabled(ctl::Undo));
}

TEST_F(SelectionTest, TheClosedStripsOwnBoxSelectsItsBackgroundRightAfterTextMode)
{
    const FloatRect main = textRect(kBurger, 0);
    click(QPoint(int(main.X + 3), int(main.Y + main.Height / 2)));
    ASSERT_TRUE(ctx().State.TextEditActive());
    // A point of the strip's box away from every text.
    const FloatRect box = PictureBoxWindow(ctx().Board.strip(kBurger), ctx().Geometry.StripRect(kBurger));
    // A point 2 pixels inside the box's bottom-left corner, chosen to miss every text block.
    const QPoint inBox(int(box.X + 2), int(box.Y + box.Height - 2));
    ASSERT_FALSE(HitTextBlock(ctx().Board, ctx().Geometry, inBox.x(), inBox.y()).hit());
    click(inBox);
    EXPECT_TRUE(ctx().State.BackgroundEditActive());
    EXPECT_EQ(ctx().State.BackgroundStrip, kBurger);
    // Only right after closing: the same point now selects nothing.
    click(inBox);
    EXPECT_FALSE(ctx().State.AnyEditMode());
}

TEST_F(SelectionTest, PaletteClicksColourTheActiveBlockButNeverInClear)
{
    const FloatRect main = textRect(kBurger, 0);
    click(QPoint(int(main.X + 3), int(main.Y + main.Height / 2)));
    const auto& swatches = ctx().Preview.SwatchRects;
    auto swatchCentre = [&](int i) {
        const EdgeRect& s = swatches[size_t(i)];
        // The swatch centre is found by integer halving of its edge coordinates.
        return QPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    };
    click(swatchCentre(0));
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().Board.strip(kBurger).MainItem.TextColor, WhiteColor);
    const int red = kRedSwatch;
    click(swatchCentre(red));
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(ctx().Board.strip(kBurger).MainItem.TextColor, PaletteColor(red));
    EXPECT_EQ(ctx().State.WorkingStrip.MainItem.TextColor, PaletteColor(red));
    EXPECT_EQ(controls.caption(ctl::Palette), "Text Color: " + PaletteName(red));
    // With "Edit Drop Shadow Color" checked swatch 0 clears the shadow.
    ctx().Board.strip(kBurger).MainItem.DropShadowColor = 0;
    controls.check(ctl::DropShadowColor, true);
    click(swatchCentre(0));
    EXPECT_EQ(ctx().Board.strip(kBurger).MainItem.DropShadowColor, ClearColor);
    EXPECT_EQ(ctx().Board.strip(kBurger).MainItem.TextColor, PaletteColor(red));
    // Between two swatches nothing happens and the mode stays.
    const EdgeRect& a = swatches[0];
    const EdgeRect& b = swatches[1];
    // The gap check runs only when the first two swatches do not touch.
    if (b.left > a.right) {
        click(QPoint(a.right, (a.top + a.bottom) / 2));
        EXPECT_TRUE(ctx().State.TextEditActive());
    }
}

TEST_F(SelectionTest, ShiftClickEntersGroupModeClosingTheOpenModeAndAPlainClickLeavesIt)
{
    const FloatRect main = textRect(kBurger, 0);
    const QPoint onBurger(int(main.X + 3), int(main.Y + main.Height / 2));
    click(onBurger);
    ASSERT_TRUE(ctx().State.TextEditActive());
    // The first modifier flag is Shift, which both closes text mode and enters group mode.
    click(onBurger, KeyModifiers{true, false, false});
    EXPECT_TRUE(ctx().State.GroupModeActive);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  GROUP");
    EXPECT_FALSE(controls.isEnabled(ctl::Bold));
    // Without Shift the group is left and the click selects as usual.
    ctx().State.GroupMembers.push_back(GroupMember{kBurger.Column, kBurger.Row, {}});
    click(onBurger);
    EXPECT_FALSE(ctx().State.GroupModeActive);
    EXPECT_TRUE(ctx().State.GroupMembers.empty());
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_FALSE(controls.isEnabled(ctl::DeleteGroup));
}

TEST_F(SelectionTest, AStripCarriedPastItsCellMovesWhenTextModeClosesAndOneUndoBringsItBack)
{
    const MenuStrip before = ctx().Board.strip(kBurger);
    const FloatRect main = textRect(kBurger, 0);
    click(QPoint(int(main.X + 3), int(main.Y + main.Height / 2)));
    ASSERT_TRUE(ctx().State.TextEditActive());
    // As a move command would leave it: a whole cell to the right.
    MenuStrip& s = ctx().Board.strip(kBurger);
    // Both the board strip and the working copy are offset by a whole cell, as after a move.
    s.XOffsetFactor = 1.0;
    ctx().State.WorkingStrip.XOffsetFactor = 1.0;
    const StripRef right{1, kBurger.Row};
    // The target cell must be empty for the strip to land in it.
    ASSERT_FALSE(IsStripInUse(ctx().Board.strip(right)));
    click(Centre(ctx().Geometry.StripRect({1, 12})));
    EXPECT_EQ(ctx().Board.strip(right).MainItem.Text, "Burger");
    // After the move the strip sits in the new cell with no offset left.
    EXPECT_NEAR(ctx().Board.strip(right).XOffsetFactor, 0.0, 1e-9);
    EXPECT_EQ(ctx().State.TextStrip, right);
    EXPECT_FALSE(IsStripInUse(ctx().Board.strip(kBurger)));
    // A single undo step takes back both the move and the change to the cell it left.
    PopUndoStep(ctx());
    EXPECT_EQ(ctx().Board.strip(kBurger), before);
    EXPECT_FALSE(IsStripInUse(ctx().Board.strip(right)));
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

TEST_F(SelectionTest, APictureDrawnOverTheTextsWinsTheClickOnlyByTheComposersNameRule)
{
    const FloatRect main = textRect(kBurger, 0);
    const QPoint onText(int(main.X + 3), int(main.Y + main.Height / 2));
    struct Case {
        const char* name;
        bool picture;
    };
    for (const Case& c : {Case{"C:\\Pics\\Logo_1.png", true}, Case{"symbol.png", true}, Case{"logos/fries.png", false},
                          Case{"LOGO.png", false}}) {
        ctx().Board.strip(kBurger).SubImageFileName = QString::fromLatin1(c.name);
        // As the painter left it: the picture over the whole cell.
        ctx().Geometry.PictureHitRect(kBurger) = ctx().Geometry.StripRect(kBurger);
        click(onText);
        EXPECT_EQ(ctx().State.PictureEditActive(), c.picture) << c.name;
        EXPECT_EQ(ctx().State.TextEditActive(), !c.picture) << c.name;
        // Escape closes the mode between cases, so each click starts from idle.
        dlg->OnKey(kKeyEscape);
    }
}
