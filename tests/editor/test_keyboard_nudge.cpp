// The arrow keys on the board through OnKey, after a click (OnLButtonDown)
// at a point taken from the drawn board gave the board the focus.
#include "editor/menu_table.h"
#include "editor/status_texts.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

// Named strips: kText has a main item, a price and a colour; kPicture gets a picture in SetUp;
// kSoup is the second text for the group test; kEmpty is left unused.
constexpr StripRef kText{0, 3};
constexpr StripRef kPicture{1, 5};
constexpr StripRef kSoup{0, 6};
constexpr StripRef kEmpty{1, 8};

// Shift is the first field, as shown where the button replay clears Shift. kCtrlShift sets the
// first two fields.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlShift{true, true, false};

} // namespace

class KeyboardNudgeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString package = makePackage("Keys", 2, 10, [](MenuBoard& b) {
            MenuStrip& t = b.strip(kText);
            t.MainItem.Text = "Soup of the day";
            t.MainItem.Xref = 0.3;
            t.Prices.Text = "3.99";
            t.BackGroundColor = PaletteColor(9);
            b.strip(kSoup).MainItem.Text = "Chowder";
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
        // The picture is placed after the layout is loaded, so the open board already holds it
        // when the tests click.
        placePicture(kPicture, "salad.jpg", 0.3, 0.4);
    }
    EditorContext& ctx() { return dlg->context(); }
    MenuStrip& strip(StripRef r) { return ctx().Board.strip(r); }
    void selectPicture()
    {
        dlg->OnLButtonDown(CentreOf(ctx().Geometry.PictureHitRect(kPicture)), {});
        ASSERT_TRUE(ctx().State.PictureEditActive());
    }
    // The click lands 3 pixels inside the left edge of the main item, halfway down, so it hits the
    // block rather than its centre.
    void selectText(StripRef s)
    {
        const FloatRect t = ctx().Geometry.TextBlockRect(s, TextBlockKind::MainItem);
        dlg->OnLButtonDown(QPoint(int(t.X + 3), int(t.Y + t.Height / 2)), {});
        ASSERT_TRUE(ctx().State.TextEditActive());
    }
    // OnKey returns true when the board used the key and false when the key is left for the
    // focused control.
    bool key(int k, KeyModifiers keys = {}) { return dlg->OnKey(k, keys); }
};

TEST_F(KeyboardNudgeTest, AClickOnTheBoardGivesItTheKeyboardButNotAClickOnTheSwatches)
{
    selectPicture();
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
    controls.setFocus(ctl::MainItemEdit);
    const EdgeRect& swatch = ctx().Preview.SwatchRects[3];
    dlg->OnLButtonDown(QPoint((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2), {});
    EXPECT_EQ(controls.focusedControl(), ctl::MainItemEdit);
}

// field is a pointer to a member, so one test body can read whichever offset or size factor the
// key should change. delta is the expected change after one press.
struct NudgeCase {
    const char* name;
    int key;
    KeyModifiers keys;
    int button; // the arrow the key stands for
    double MenuStrip::*field;
    double delta;
};

class PictureNudge : public KeyboardNudgeTest, public ::testing::WithParamInterface<NudgeCase> { };

// The key steps exactly as its arrow button does, by the step table.
TEST_P(PictureNudge, StepsAsTheArrowButtonWould)
{
    const NudgeCase& c = GetParam();
    selectPicture();
    // The factor is read through the member pointer before and after the key, so the case's delta
    // is checked against the real step.
    const double before = strip(kPicture).*c.field;
    EXPECT_TRUE(key(c.key, c.keys));
    const double byKey = strip(kPicture).*c.field - before;
    EXPECT_NEAR(byKey, c.delta, 1e-9);
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView) << "the next key is the board's too";

    // The buttons already say whether they move or size, so Shift is cleared. Ctrl and Alt are
    // kept because they pick the step, e.g. plain Left steps -0.01 while Ctrl+Right and Alt+Left
    // step 0.1 in size. The button must then repeat the key's step exactly.
    KeyModifiers buttonKeys = c.keys;
    buttonKeys.Shift = false;
    const double beforeButton = strip(kPicture).*c.field;
    dlg->OnCommand(c.button, buttonKeys);
    EXPECT_NEAR(strip(kPicture).*c.field - beforeButton, byKey, 1e-9);
}

// Sideways steps are 0.01 and vertical steps 0.1 without modifiers. Each case's name becomes the
// suffix of its generated test.
INSTANTIATE_TEST_SUITE_P(
    Keys, PictureNudge,
    ::testing::Values(NudgeCase{"Left", kKeyLeft, kNone, ctl::MoveLeft, &MenuStrip::XOffsetFactor, -0.01},
                      NudgeCase{"CtrlRight", kKeyRight, kCtrl, ctl::MoveRight, &MenuStrip::XOffsetFactor, 0.1},
                      NudgeCase{"AltLeft", kKeyLeft, kAlt, ctl::MoveLeft, &MenuStrip::XOffsetFactor, -0.1},
                      NudgeCase{"Up", kKeyUp, kNone, ctl::MoveUp, &MenuStrip::YOffsetFactor, -0.1},
                      NudgeCase{"Down", kKeyDown, kNone, ctl::MoveDown, &MenuStrip::YOffsetFactor, 0.1},
                      NudgeCase{"ShiftDown", kKeyDown, kShift, ctl::SizeDown, &MenuStrip::YSizeFactor, -0.1},
                      NudgeCase{"ShiftUp", kKeyUp, kShift, ctl::SizeUp, &MenuStrip::YSizeFactor, 0.1},
                      NudgeCase{"ShiftLeft", kKeyLeft, kShift, ctl::SizeLeft, &MenuStrip::XSizeFactor, -0.01},
                      NudgeCase{"CtrlShiftRight", kKeyRight, kCtrlShift, ctl::SizeRight, &MenuStrip::XSizeFactor,
                                0.1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KeyboardNudgeTest, InTextModeTheArrowsMoveTheSelectedBlockAndShiftSidewaysDoesNothing)
{
    selectText(kText);
    const double x = strip(kText).MainItem.Xref;
    EXPECT_TRUE(key(kKeyRight));
    EXPECT_NEAR(strip(kText).MainItem.Xref - x, 0.01, 1e-9);
    // The working copy of the selection follows the board after each key, so the two values stay
    // equal.
    EXPECT_EQ(strip(kText).MainItem.Xref, ctx().State.WorkingStrip.MainItem.Xref);
    // Size L and R are not offered for a text: neither is their key.
    const MenuStrip before = strip(kText);
    // Shift+Left is still used by the board (it returns true), yet the strip stays unchanged in
    // every field.
    EXPECT_TRUE(key(kKeyLeft, kShift));
    EXPECT_EQ(strip(kText), before);
    // Shift+Up is Size U: the text grows.
    EXPECT_TRUE(key(kKeyUp, kShift));
    EXPECT_NEAR(strip(kText).MainItem.ScaleFactor - before.MainItem.ScaleFactor, 0.1, 1e-9);
}

TEST_F(KeyboardNudgeTest, ArrowsInATextBoxOrWithNothingSelectedKeepTheirMeaning)
{
    selectPicture();
    const MenuStrip before = strip(kPicture);
    controls.setFocus(ctl::PricesEdit);
    // With a text box or the font list focused, OnKey leaves the arrows to that control, and the
    // picture does not move.
    EXPECT_FALSE(key(kKeyLeft));
    controls.setFocus(ctl::FontCombo);
    EXPECT_FALSE(key(kKeyDown));
    EXPECT_EQ(strip(kPicture), before);
    // On the board with nothing selected the arrows step nothing.
    dlg->OnLButtonDown(CentreOf(ctx().Geometry.StripRect(kEmpty)), {});
    ASSERT_FALSE(ctx().State.AnyEditMode());
    const MenuBoard board = ctx().Board;
    // The key is used even though nothing is selected, and every strip of the 2 x 10 board must
    // come out unchanged.
    EXPECT_TRUE(key(kKeyLeft));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(ctx().Board.strip(c, r), board.strip(c, r));
}

TEST_F(KeyboardNudgeTest, ARunOfKeysIsOneUndoStepAndAnyOtherInputEndsTheRun)
{
    const MenuStrip original = strip(kPicture);
    selectPicture();
    // Selecting already made record 0. The three Left presses that follow reuse it instead of
    // adding a record.
    ASSERT_EQ(ctx().Undo.UndoIndex(), 0); // the selection's own record
    for (int i = 0; i < 3; ++i)
        key(kKeyLeft);
    // Nothing changed between the selection and the run: its record serves.
    EXPECT_EQ(ctx().Undo.UndoIndex(), 0);
    const MenuStrip afterFirstRun = strip(kPicture);
    // Macro followed by Micro counts as other input: the next key starts a new run, which gets
    // record 1.
    dlg->OnCommand(ctl::Macro); // another input ends the run
    dlg->OnCommand(ctl::Micro);
    for (int i = 0; i < 4; ++i)
        key(kKeyDown);
    // A Size key joins the Move keys in the same run, so the first undo takes back all five keys
    // at once.
    key(kKeyUp, kShift); // a Size key in the same run
    EXPECT_EQ(ctx().Undo.UndoIndex(), 1);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kPicture), afterFirstRun);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kPicture), original);
    EXPECT_FALSE(ctx().Undo.HasRecords());
}

TEST_F(KeyboardNudgeTest, TheEditorsOwnScheduledWorkDoesNotEndARun)
{
    // Opening the board check makes the editor schedule CheckAgainAfterEdits for itself.
    dlg->OnCommand(ctl::MenuCheckBoard); // the open panel checks again after a pause
    selectPicture();
    const size_t records = ctx().Undo.records().size();
    key(kKeyLeft);
    // A scheduled command arriving between two keys must not split the run: the record count stays
    // the same.
    dlg->OnScheduledCommand(ctl::CheckAgainAfterEdits);
    key(kKeyLeft);
    EXPECT_EQ(ctx().Undo.records().size(), records);
}

TEST_F(KeyboardNudgeTest, ARunInTextModeRecordsThePricesWithoutTheSelectionMark)
{
    const FloatRect prices = ctx().Geometry.TextBlockRect(kText, TextBlockKind::Prices);
    dlg->OnLButtonDown(QPoint(int(prices.X + 2), int(prices.Y + prices.Height / 2)), {});
    // Clicking the price marks the selection with '~' inside Prices.Text. The undo record must
    // store the text without this mark.
    ASSERT_TRUE(strip(kText).Prices.Text.contains('~'));
    // A colour from the palette changes the strip without a step of its own.
    const EdgeRect& red = ctx().Preview.SwatchRects[5];
    // The swatch colour changes the strip, but the run's record is taken after it, so undo keeps
    // the colour.
    dlg->OnLButtonDown(QPoint((red.left + red.right) / 2, (red.top + red.bottom) / 2), {});
    const MenuStrip coloured = strip(kText);
    ASSERT_EQ(coloured.Prices.TextColor, PaletteColor(5));
    controls.setFocus(ctl::BoardView);
    key(kKeyUp);
    key(kKeyUp);
    ASSERT_NE(strip(kText).Prices.Yref, coloured.Prices.Yref);
    EXPECT_EQ(ctx().Undo.UndoIndex(), 1);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kText).Prices.Text, "3.99");
    EXPECT_EQ(strip(kText).Prices.TextColor, PaletteColor(5));
    EXPECT_EQ(strip(kText).Prices.Yref, coloured.Prices.Yref);
}

TEST_F(KeyboardNudgeTest, AKeyAtTheEdgeRecordsNothingAndSaysWhy)
{
    selectPicture();
    // Forty Ctrl+Right steps of 0.1 are more than enough to push the picture against the edge. The
    // step count is read afterwards, not assumed.
    for (int i = 0; i < 40; ++i)
        key(kKeyRight, kCtrl);
    const int steps = ctx().Undo.UndoIndex();
    // Micro starts a new run, so a key that did change something would have added a record.
    dlg->OnCommand(ctl::Micro); // a new run
    const MenuStrip atEdge = strip(kPicture);
    controls.statuses.clear();
    key(kKeyRight);
    EXPECT_EQ(strip(kPicture), atEdge);
    EXPECT_EQ(ctx().Undo.UndoIndex(), steps);
    // Exactly one status message is shown: the edge message.
    EXPECT_EQ(controls.statuses, QStringList{kStatusBoardEdge});
}

TEST_F(KeyboardNudgeTest, AnArmedGroupMovesByTheArrowKeysInOneStep)
{
    const QPoint text = CentreOf(ctx().Geometry.TextBlockRect(kText, TextBlockKind::MainItem));
    const QPoint soup = CentreOf(ctx().Geometry.TextBlockRect(kSoup, TextBlockKind::MainItem));
    // Shift-clicking both main items builds the group that Move Group then arms.
    dlg->OnLButtonDown(text, kShift);
    dlg->OnLButtonDown(soup, kShift);
    dlg->OnCommand(ctl::MoveGroupButton);
    ASSERT_TRUE(ctx().State.MoveGroupArmed);
    const MenuStrip text0 = strip(kText);
    const MenuStrip soup0 = strip(kSoup);
    controls.setFocus(ctl::BoardView);
    key(kKeyDown);
    // A whole row, as the "Move Group" arrows step without Micro.
    EXPECT_NEAR(strip(kText).YOffsetFactor - text0.YOffsetFactor, 1.0, 1e-9);
    EXPECT_NEAR(strip(kSoup).YOffsetFactor - soup0.YOffsetFactor, 1.0, 1e-9);
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kText), text0);
    EXPECT_EQ(strip(kSoup), soup0);
}

TEST_F(KeyboardNudgeTest, TypingOnTheBoardGoesToTheBoxOfTheSelection)
{
    selectText(kText);
    ASSERT_EQ(controls.focusedControl(), ctl::BoardView);
    // Not used by the editor: the view delivers it to the box now focused.
    EXPECT_FALSE(key('5'));
    EXPECT_EQ(controls.focusedControl(), ctl::MainItemEdit);
    // In PICTURE mode typing goes to the main item box, which enters TEXT mode.
    selectPicture();
    EXPECT_FALSE(key(kKeyBackspace));
    EXPECT_EQ(controls.focusedControl(), ctl::MainItemEdit);
    // With nothing selected there is nowhere to type: the status line says how.
    dlg->OnLButtonDown(CentreOf(ctx().Geometry.StripRect(kEmpty)), {});
    // With nothing selected the key is used (true), focus stays on the board, and the status line
    // shows the placeholder hint.
    EXPECT_TRUE(key('x'));
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
    EXPECT_EQ(controls.lastStatus(), kClickToEditPlaceholder);
    // Ctrl+letter is a shortcut, not typing.
    EXPECT_FALSE(key('S', kCtrl));
    EXPECT_EQ(controls.focusedControl(), ctl::BoardView);
}
