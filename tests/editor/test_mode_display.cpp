// The mode label and the "ACTIVE" badge after every transition a user can
// make, through the handlers at points taken from the drawn board. The label
// names what is outlined on the board and nothing else.
#include "editor/mode_display.h"
#include "editor/hit_tests.h"
#include "editor/status_texts.h"
#include "editor_fixture.h"

#include <functional>
#include <vector>

using namespace sw;
using namespace sw::test;

namespace {

// A StripRef is {column, row}, counted from zero; a click on {1, 7} is reported as "Column 2, row
// 8". SetUp gives this strip a main item, sub items and prices.
constexpr StripRef kBurger{0, 2};  // main item, sub items and prices
constexpr StripRef kSoup{0, 5};    // main item only
constexpr StripRef kColour{1, 4};  // a colour box
constexpr StripRef kPicture{1, 7}; // a picture
// SetUp leaves this strip empty, so a click at its centre hits nothing.
constexpr StripRef kEmpty{1, 12};

constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};

} // namespace

// Each test works on a 2-column, 16-row board that is opened through the Open button, with a
// picture placed on kPicture afterwards. The helpers turn strips and blocks into window points
// taken from the drawn geometry, and they call the same handlers that a user's mouse, keys and
// edit boxes reach.
class ModeDisplayTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Offsetting the sub items and prices draws them at different places in the strip. text()
        // reads each block's rectangle from that geometry.
        const QString package = makePackage("Lunch", 2, 16, [](MenuBoard& b) {
            MenuStrip& s = b.strip(kBurger);
            s.MainItem.Text = "Burger";
            s.SubItems.Text = "with cheese";
            s.SubItems.Yref = 0.6;
            s.Prices.Text = "4.99";
            s.Prices.Xref = 0.7;
            b.strip(kSoup).MainItem.Text = "Soup";
            b.strip(kColour).BackGroundColor = PaletteColor(5);
        });
        makeDialog().OnInitDialog();
        // Before any layout is open, the label carries no mode after its colon.
        EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:");
        openByButton(package);
        // The picture is placed after the open, so it is part of the board that the transitions
        // start from.
        placePicture(kPicture, "fries.jpg", 0.0, 0.5);
    }
    EditorContext& ctx() { return dlg->context(); }

public:
    // These helpers are public because the Step lambdas are free functions. They reach the fixture
    // only through its public members.
    CSignwrightDlg& editor() { return *dlg; }
    RecordingPrompter& ask() { return prompter; }
    // Block 0 is the main item, 1 the sub items and 2 the prices. The point lies 10% in from the
    // block's left edge and halfway down it.
    QPoint text(StripRef s, int block) { return PointIn(ctx().Geometry.TextBlockRect(s, TextBlockKind(block)), 0.1, 0.5); }
    QPoint picture() { return PointIn(ctx().Geometry.PictureHitRect(kPicture), 0.5, 0.5); }
    // The point comes from the coloured box's own window rather than the whole strip rectangle, so
    // the click lands on the box.
    QPoint box() { return PointIn(PictureBoxWindow(ctx().Board.strip(kColour), ctx().Geometry.StripRect(kColour)), 0.5, 0.5); }
    QPoint empty() { return PointIn(ctx().Geometry.StripRect(kEmpty), 0.5, 0.5); }
    void click(QPoint p, KeyModifiers keys = {}) { dlg->OnLButtonDown(p, keys); }
    // The text is set first and the change is reported afterwards, so the handler reads the new
    // text, as it would after real typing.
    void type(int box, const QString& t)
    {
        controls.setText(box, t);
        dlg->OnEditChanged(box);
    }
    void pressRight(QPoint p, KeyModifiers keys = {}) { dlg->OnRButtonDown(p, keys); }
};

using Step = std::function<void(ModeDisplayTest&)>;

struct Transition {
    const char* name;
    std::vector<Step> steps;
    const char* label;
    // The badge value is an index into the `badges` array below. -1 means every badge must be
    // hidden.
    int badge; // the block whose "ACTIVE" shows, -1 for none
};

class ModeTransition : public ModeDisplayTest, public ::testing::WithParamInterface<Transition> { };

TEST_P(ModeTransition, TheLabelAndBadgeNameWhatIsSelected)
{
    // The steps run in order on a fixture that is fresh for each case, so every case starts from
    // the opened layout.
    for (const Step& step : GetParam().steps)
        step(*this);
    EXPECT_EQ(controls.caption(ctl::ModeLabel), GetParam().label);
    const int badges[3] = {ctl::MainItemActive, ctl::SubItemActive, ctl::PricesActive};
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(controls.isVisible(badges[b]), b == GetParam().badge) << "badge " << b;
    // However it was reached, the label agrees with the state.
    EXPECT_EQ(controls.caption(ctl::ModeLabel), EditModeLabel(DerivedEditMode(ctx().State, true)));
    // The boxes take typing exactly while a strip is being edited, and say
    // how to start otherwise.
    const QString label = GetParam().label;
    // Only the TEXT, PICTURE and BACKGROUND modes count as editing. For example, "EDIT MODE:
    // GROUP" makes all three boxes read-only and shows the click-to-edit placeholder.
    const bool editing = label.endsWith("TEXT") || label.endsWith("PICTURE") || label.endsWith("BACKGROUND");
    for (int box : {ctl::MainItemEdit, ctl::SubItemEdit, ctl::PricesEdit}) {
        EXPECT_EQ(controls.isReadOnly(box), !editing) << box;
        EXPECT_EQ(controls.placeholder(box), editing ? QString() : kClickToEditPlaceholder) << box;
    }
}

// clang-format off
const Step kClickMain = [](ModeDisplayTest& t) { t.click(t.text(kBurger, 0)); };
// The number passed to text() is the block index, so this step selects the sub items of kBurger
// and lights badge 1.
const Step kClickSub = [](ModeDisplayTest& t) { t.click(t.text(kBurger, 1)); };
const Step kClickPrices = [](ModeDisplayTest& t) { t.click(t.text(kBurger, 2)); };
const Step kClickPicture = [](ModeDisplayTest& t) { t.click(t.picture()); };
const Step kClickBox = [](ModeDisplayTest& t) { t.click(t.box()); };
const Step kClickEmpty = [](ModeDisplayTest& t) { t.click(t.empty()); };
// Escape goes through the key handler, not a menu command.
const Step kEscape = [](ModeDisplayTest& t) { t.editor().OnKey(kKeyEscape); };
const Step kUndo = [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::Undo); };
const Step kShiftClickBurger = [](ModeDisplayTest& t) { t.click(t.text(kBurger, 0), kShift); };
const Step kShiftClickSoup = [](ModeDisplayTest& t) { t.click(t.text(kSoup, 0), kShift); };

// Each case's name becomes its gtest parameter name, so every name must be unique and made only of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Transitions, ModeTransition, ::testing::Values(
    Transition{"OpenedLayout", {}, "EDIT MODE:  IDLE", -1},
    Transition{"MainItemClicked", {kClickMain}, "EDIT MODE:  TEXT", 0},
    Transition{"SubItemsClicked", {kClickSub}, "EDIT MODE:  TEXT", 1},
    Transition{"PricesClicked", {kClickPrices}, "EDIT MODE:  TEXT", 2},
    Transition{"PictureClicked", {kClickPicture}, "EDIT MODE:  PICTURE", -1},
    Transition{"ColourBoxClicked", {kClickBox}, "EDIT MODE:  BACKGROUND", -1},
    Transition{"TextClosedByAClick", {kClickMain, kClickEmpty}, "EDIT MODE:  IDLE", -1},
    Transition{"PictureClosedByAClick", {kClickPicture, kClickEmpty}, "EDIT MODE:  IDLE", -1},
    Transition{"BoxClosedByAClick", {kClickBox, kClickEmpty}, "EDIT MODE:  IDLE", -1},
    Transition{"TextToPicture", {kClickMain, kClickPicture}, "EDIT MODE:  PICTURE", -1},
    Transition{"EscapeInText", {kClickPrices, kEscape}, "EDIT MODE:  IDLE", -1},
    Transition{"EscapeInPicture", {kClickPicture, kEscape}, "EDIT MODE:  IDLE", -1},
    Transition{"EscapeInBackground", {kClickBox, kEscape}, "EDIT MODE:  IDLE", -1},
    Transition{"TypingIntoPicture", {kClickPicture, [](ModeDisplayTest& t) { t.type(ctl::SubItemEdit, "large"); }},
               "EDIT MODE:  TEXT", 1},
    Transition{"TypingIntoBackground", {kClickBox, [](ModeDisplayTest& t) { t.type(ctl::PricesEdit, "1.99"); }},
               "EDIT MODE:  TEXT", 2},
    Transition{"EditMenuItemBackground", {kClickMain, [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::EditBackground); }},
               "EDIT MODE:  BACKGROUND", -1},
    Transition{"DeleteMenuItem", {kClickMain, [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::DeleteStrip); }},
               "EDIT MODE:  IDLE", -1},
    Transition{"DeletePicture", {kClickPicture, [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::DeletePicture); }},
               "EDIT MODE:  IDLE", -1},
    Transition{"UndoInText", {kClickSub, kUndo}, "EDIT MODE:  IDLE", -1},
    Transition{"UndoWithAnEmptyHistory", {kUndo}, "EDIT MODE:  IDLE", -1},
    Transition{"ShiftClickEntersGroup", {kClickMain, kShiftClickBurger}, "EDIT MODE:  GROUP", -1},
    // A label set by the transitions used to keep "GROUP" here, with the group gone.
    Transition{"GroupLeftByAClickOnNothing", {kShiftClickBurger, kClickEmpty}, "EDIT MODE:  IDLE", -1},
    Transition{"GroupLeftByAClickOnAText", {kShiftClickBurger, kClickSub}, "EDIT MODE:  TEXT", 1},
    Transition{"SpaceEvenly", {kShiftClickBurger, kShiftClickSoup,
                               [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::SpaceEvenly); }}, "EDIT MODE:  IDLE", -1},
    Transition{"DeleteGroup", {kShiftClickBurger, kShiftClickSoup,
                               [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::DeleteGroup); }}, "EDIT MODE:  IDLE", -1},
    Transition{"MoveGroupArmed", {kShiftClickBurger, kShiftClickSoup,
                                  [](ModeDisplayTest& t) { t.editor().OnCommand(ctl::MoveGroupButton); }},
               "EDIT MODE:  GROUP", -1},
    Transition{"CopyDragPressed", {[](ModeDisplayTest& t) { t.pressRight(t.text(kSoup, 0)); }},
               "EDIT MODE:  COPYING STRIP", -1},
    Transition{"MoveDragPressed", {[](ModeDisplayTest& t) { t.pressRight(t.text(kSoup, 0), kCtrl); }},
               "EDIT MODE:  MOVING STRIP", -1},
    Transition{"CopyDragFromTextModeThenReleased", {kClickMain, [](ModeDisplayTest& t) {
                   // The copy drag starts from text mode and ends on the empty strip, and
                   // afterwards the editor is idle rather than back in text.
                   t.pressRight(t.text(kSoup, 0));
                   t.editor().OnRButtonUp(t.empty(), {});
               }}, "EDIT MODE:  IDLE", -1},
    Transition{"RightClickWithoutMoving", {[](ModeDisplayTest& t) {
                   // Pressed and released at the same point, the right button starts no copy and
                   // leaves the editor idle.
                   t.pressRight(t.text(kSoup, 0));
                   t.editor().OnRButtonUp(t.text(kSoup, 0), {});
               }}, "EDIT MODE:  IDLE", -1},
    Transition{"FormatTransferKeepsTheOpenMode", {kClickMain, [](ModeDisplayTest& t) {
                   // A Shift right-press on another strip leaves the open text edit, and its main
                   // item badge, in place.
                   t.pressRight(t.text(kSoup, 0), kShift);
               }}, "EDIT MODE:  TEXT", 0},
    Transition{"DragEndedByAnotherWindow", {[](ModeDisplayTest& t) {
                   t.pressRight(t.text(kSoup, 0));
                   // Losing activation while the button is still down ends the drag without any
                   // button-up event.
                   t.editor().OnActivationLost();
               }}, "EDIT MODE:  IDLE", -1},
    Transition{"OpenCancelledAtTheSaveQuestion", {kClickSub, [](ModeDisplayTest& t) {
                   // Typing makes a change, so opening asks whether to save first, and the queued
                   // Cancel aborts the open.
                   t.type(ctl::SubItemEdit, "with fries");
                   t.ask().answers.push_back(PromptAnswer::Cancel);
                   t.editor().OnCommand(ctl::OpenLayout);
               }}, "EDIT MODE:  TEXT", 1}), // a cancelled open leaves the edit as it was
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST_F(ModeDisplayTest, TheBadgeFollowsTheBoxTheTextControlsActOn)
{
    // The outline and badge start on the main item; the focus calls below then move them.
    click(text(kBurger, 0));
    ASSERT_TRUE(controls.isVisible(ctl::MainItemActive));
    // The user tabs into the prices box: the badge and the outline follow it.
    dlg->OnEditFocus(ctl::MainItemEdit, false);
    // Focus leaves the main item box before it enters the prices box, in the order a tab would
    // bring them.
    dlg->OnEditFocus(ctl::PricesEdit, true);
    EXPECT_TRUE(controls.isVisible(ctl::PricesActive));
    EXPECT_FALSE(controls.isVisible(ctl::MainItemActive));
    // 2 is the prices block, the same index that text() uses.
    EXPECT_EQ(ctx().State.SelectedBlock, 2);
}

TEST_F(ModeDisplayTest, AClickSaysWhatItSelected)
{
    // The points are computed by the lambdas as each click happens, so they come from the geometry
    // as it is then.
    const std::vector<std::pair<std::function<QPoint()>, QString>> clicks{
        {[&] { return text(kBurger, 0); }, "Burger: main item"},
        {[&] { return text(kBurger, 1); }, "Burger: sub items"},
        {[&] { return text(kBurger, 2); }, "Burger: prices"},
        // Strips without a main item or sub items are named by their place.
        {[&] { return picture(); }, "Column 2, row 8: picture"},
        {[&] { return box(); }, "Column 2, row 5: background"},
    };
    for (const auto& [where, said] : clicks) {
        click(where());
        EXPECT_EQ(controls.lastStatus(), said);
    }
    // A click on nothing selects nothing and says nothing.
    const qsizetype said = controls.statuses.size();
    click(empty());
    EXPECT_EQ(controls.statuses.size(), said);
    // Group members are counted as they are picked.
    click(text(kBurger, 0), kShift);
    click(text(kSoup, 0), kShift);
    // The count covers both Shift-picked strips, Burger and Soup.
    EXPECT_EQ(controls.lastStatus(), "Soup: in the group (2 items)");
}

TEST(StripDisplayName, TheFirstLineOfTheMainItemElseOfTheSubItemsElseThePlace)
{
    MenuStrip s;
    ResetStrip(s);
    // A reset strip has no text, so it is named by its place, with {0, 0} shown counted from one.
    EXPECT_EQ(StripDisplayName(s, {0, 0}), "Column 1, row 1");
    // Leading spaces are dropped, and only the text before the first line break is used.
    s.SubItems.Text = "  with fries\r\nand a drink";
    EXPECT_EQ(StripDisplayName(s, {0, 0}), "with fries");
    s.MainItem.Text = "[]"; // a placeholder names nothing
    EXPECT_EQ(StripDisplayName(s, {0, 0}), "with fries");
    s.MainItem.Text = "The Great Big Bacon BBQ Stack With Everything On It";
    const QString name = StripDisplayName(s, {0, 0});
    // The long main item is cut so that 39 characters and the trailing ellipsis make 40 in all.
    EXPECT_EQ(name.size(), 40);
    EXPECT_TRUE(name.startsWith("The Great Big Bacon BBQ Stack"));
    EXPECT_TRUE(name.endsWith(QChar(0x2026)));
}
