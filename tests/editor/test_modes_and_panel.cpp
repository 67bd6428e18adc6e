/*
 * Drives the editor dialog through the fixture's fake controls to check its start-up panel, the
 * exclusive check-box pairs and the edit modes. Every test builds the dialog and calls
 * OnInitDialog before it sends commands, clicks, keys or edit changes. It then reads captions,
 * checks and enablement back from the controls, and the mode and history from the dialog's
 * context. ModesTest opens a two-column, 16-row package through the open button and places a GIF
 * on strip (1, 7), so its tests start idle on a loaded board. Its clicks aim at rectangles taken
 * from the context's Geometry.
 */
#include "editor/undo_ops.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

// With no layout opened, each listed control must be disabled; the id streamed after the check
// names the one that is not.
TEST_F(EditorTest, StartUpLeavesEveryEditingControlDisabledAndTheHistoryEmpty)
{
    makeDialog().OnInitDialog();
    for (int id : {ctl::SizeUp, ctl::MoveLeft, ctl::Bold, ctl::FontCombo, ctl::FrameCombo, ctl::Palette,
                   ctl::TabSpacingUp, ctl::VerticalGrid, ctl::DeleteStrip, ctl::AllText, ctl::DropShadowColor})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    EXPECT_FALSE(controls.isChecked(ctl::DropShadowColor));
    EXPECT_EQ(controls.comboSelection(ctl::FrameCombo), 0);
    EXPECT_EQ(controls.comboSelection(ctl::RowsCombo), 12); // 16 rows
    EXPECT_EQ(controls.comboSelection(ctl::ColumnsCombo), 1); // 2 columns
    EXPECT_EQ(controls.text(ctl::FontCombo), "Segoe UI");
    EXPECT_EQ(controls.title, "Tablor Studio Editor 3.0 Ver 3.0.38.2");
    EXPECT_FALSE(dlg->context().Undo.HasRecords());
}

// One click on an exclusive pair: the box clicked and the state it is given, and the other box
// with the state it must end in.
struct PairCase {
    int clicked;
    bool newState;
    int other;
    bool otherExpected;
};
class ExclusivePair : public EditorTest, public ::testing::WithParamInterface<PairCase> { };

TEST_P(ExclusivePair, TheOtherBoxTakesTheOppositeState)
{
    makeDialog().OnInitDialog();
    const PairCase& c = GetParam();
    controls.check(c.other, c.otherExpected == c.newState); // start the other where it must change
    controls.check(c.clicked, c.newState);
    dlg->OnCommand(c.clicked);
    EXPECT_EQ(controls.isChecked(c.other), c.otherExpected);
}

// Micro and Macro are tried all four ways; of SelectedText and AllText, only checking SelectedText
// and unchecking AllText are tried.
INSTANTIATE_TEST_SUITE_P(MicroMacroSelectedAll, ExclusivePair,
                         ::testing::Values(PairCase{ctl::Micro, true, ctl::Macro, false},
                                           PairCase{ctl::Micro, false, ctl::Macro, true},
                                           PairCase{ctl::Macro, true, ctl::Micro, false},
                                           PairCase{ctl::Macro, false, ctl::Micro, true},
                                           PairCase{ctl::SelectedText, true, ctl::AllText, false},
                                           PairCase{ctl::AllText, false, ctl::SelectedText, true}));

class ModesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Strip (0, 2) gets text to click for text mode, and strip (1, 4) gets a white background
        // for the background-mode test.
        const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) {
            b.strip(0, 2).MainItem.Text = "Burger";
            b.strip(1, 4).BackGroundColor = Rgb(255, 255, 255);
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        // A GIF picture: the editor goes by the name.
        placePicture({1, 7}, "fries.gif", 0.0, 0.5);
    }
    EditorContext& ctx() { return dlg->context(); }
    void clickBurger()
    {
        // The click lands three pixels inside the left edge of the main item's block, halfway
        // down, so it hits the text. ASSERT_FALSE returns only from this helper; the calling test
        // carries on and fails at its own checks.
        const FloatRect main = ctx().Geometry.TextBlockRect({0, 2}, TextBlockKind::MainItem);
        ASSERT_FALSE(main.isEmpty());
        dlg->OnLButtonDown(QPoint(int(main.X + 3), int(main.Y + main.Height / 2)), {});
    }
    void clickPicture()
    {
        ASSERT_FALSE(ctx().Geometry.PictureHitRect({1, 7}).isEmpty());
        dlg->OnLButtonDown(CentreOf(ctx().Geometry.PictureHitRect({1, 7})), {});
    }
};

TEST_F(ModesTest, EscapeInTextModeClearsTheModeAndTheLabelSaysIdle)
{
    clickBurger();
    ASSERT_TRUE(ctx().State.TextEditActive());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  TEXT");
    EXPECT_TRUE(controls.isVisible(ctl::MainItemActive));
    EXPECT_EQ(controls.caption(ctl::Palette), "Text Color: White");
    EXPECT_TRUE(dlg->OnKey(kKeyEscape));
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(controls.isVisible(ctl::MainItemActive));
}

TEST_F(ModesTest, BackgroundModeShowsItsColourAndSizeButtons)
{
    // Clicking the middle of the window that strip (1, 4)'s background fills, computed from the
    // strip and its rectangle, selects that strip's background.
    dlg->OnLButtonDown(CentreOf(PictureBoxWindow(ctx().Board.strip(1, 4), ctx().Geometry.StripRect({1, 4}))), {});
    EXPECT_TRUE(ctx().State.BackgroundEditActive());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  BACKGROUND");
    EXPECT_EQ(controls.caption(ctl::Palette), "Bgnd Color: White");
    EXPECT_EQ(ctx().State.CurrentColorIndex, 2);
    EXPECT_EQ(controls.caption(ctl::FrameLabel), "Bgnd Frame");
    EXPECT_EQ(controls.caption(ctl::SizeGroup), "Size Bgnd");
    EXPECT_EQ(controls.caption(ctl::MoveGroup), "Move Bgnd");
    for (int id : {ctl::SizeLeft, ctl::SizeRight})
        EXPECT_TRUE(controls.isVisible(id) && controls.isEnabled(id)) << id;
    EXPECT_FALSE(controls.isVisible(ctl::SizeValue));
    EXPECT_TRUE(controls.isEnabled(ctl::Palette));
    EXPECT_TRUE(controls.isChecked(ctl::Micro));
    EXPECT_FALSE(controls.isChecked(ctl::Macro));
    // Entering a mode already leaves one record, at index 0, so Undo is on before anything
    // changes; the picture test below drops such a record.
    EXPECT_TRUE(controls.isEnabled(ctl::Undo));
    EXPECT_EQ(ctx().Undo.UndoIndex(), 0);
}

TEST_F(ModesTest, PictureModeOfAGifHasNoBrightnessAndLeavingItUnchangedDropsItsRecord)
{
    clickPicture();
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  PICTURE");
    EXPECT_EQ(controls.caption(ctl::FrameLabel), "Picture Frame");
    EXPECT_EQ(controls.caption(ctl::SizeGroup), "Size Picture");
    EXPECT_TRUE(controls.isEnabled(ctl::ZoomFullUp));
    EXPECT_FALSE(controls.isEnabled(ctl::BrightnessUp));
    EXPECT_TRUE(controls.isEnabled(ctl::DeletePicture));
    ASSERT_TRUE(ctx().Undo.HasRecords());

    // Nothing changed on (1, 7) since picture mode began, so the record pushed on entry is removed
    // and Undo is switched off again.
    DropUndoIfUnchanged(ctx(), {1, 7});
    EXPECT_FALSE(ctx().Undo.HasRecords());
    EXPECT_FALSE(controls.isEnabled(ctl::Undo));
}

TEST_F(ModesTest, TypingWithNoModeIsRefused)
{
    // With no edit mode, the typed text is wiped from the edit box and nothing is recorded.
    controls.setText(ctl::SubItemEdit, "x");
    dlg->OnEditChanged(ctl::SubItemEdit);
    EXPECT_EQ(controls.text(ctl::SubItemEdit), "");
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

TEST_F(ModesTest, TypingIntoPictureModeTurnsItIntoTextMode)
{
    clickPicture();
    // Typing in the sub-item box while the picture is selected switches to text mode on the same
    // strip, with block 1 selected and the panel laid out for text.
    controls.setText(ctl::SubItemEdit, "large");
    dlg->OnEditChanged(ctl::SubItemEdit);
    EXPECT_TRUE(ctx().State.TextEditActive());
    EXPECT_FALSE(ctx().State.PictureEditActive());
    EXPECT_EQ(ctx().State.TextStrip, (StripRef{1, 7}));
    EXPECT_EQ(ctx().State.SelectedBlock, 1);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  TEXT");
    EXPECT_FALSE(controls.isVisible(ctl::SizeLeft));
    EXPECT_TRUE(controls.isVisible(ctl::SizeValue));
    EXPECT_FALSE(controls.isEnabled(ctl::LoadPicture));
    EXPECT_EQ(ctx().Undo.UndoIndex(), 1);
}

TEST_F(ModesTest, CommitCopiesTheWorkingStripOnlyInTextMode)
{
    // TextStrip is set but the mode is idle, so the first commit leaves the board alone; once the
    // mode is Text, the same call copies the working strip over (0, 2).
    ctx().State.TextStrip = {0, 2};
    ctx().State.WorkingStrip.MainItem.Text = "Veggie";
    dlg->panel().CommitWorkingStrip();
    EXPECT_EQ(ctx().Board.strip(0, 2).MainItem.Text, "Burger");
    ctx().State.SetEditMode(ActiveEdit::Text);
    dlg->panel().CommitWorkingStrip();
    EXPECT_EQ(ctx().Board.strip(0, 2).MainItem.Text, "Veggie");
}
