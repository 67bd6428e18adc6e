// One contract for the two DialogControls the editor runs on: the fake the
// editor's tests use and the real window. The same checks run against both.
// Then the editor driven through the real window with real key events.
#include "editor/check_panel.h"
#include "editor/fake_controls.h"
#include "editor/signwright_dlg.h"
#include "editor/status_texts.h"
#include "support/fixture.h"
#include "ui/dlg_input.h"
#include "ui/edit_box.h"
#include "ui/editor_input.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"
#include "window_on_sample.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QTest>
#include <memory>

using namespace sw;

namespace {

// Counts the focus reports the window sends; the fake sends none by design.
struct FocusCounter : EditorInput {
    // Stays a null QImage: resized() ignores every size, so surface() always hands back this empty
    // picture.
    QImage image;
    // Each editFocus report as (control id, entering), in arrival order;
    // WindowSide::focusReports() counts them and the user-focus test compares the whole sequence.
    std::vector<std::pair<int, bool>> focus;
    void initDialog() override { }
    void paint() override { }
    void afterPaint() override { }
    void activationLost() override { }
    const QImage& surface() const override { return image; }
    void resized(QSize) override { }
    void mousePressed(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { }
    void mouseReleased(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { }
    void mouseMoved(QPoint, Qt::MouseButtons, Qt::KeyboardModifiers) override { }
    void command(int, Qt::KeyboardModifiers) override { }
    void editChanged(int) override { }
    void editFocus(int id, bool in) override { focus.emplace_back(id, in); }
    void comboChanged(int) override { }
    void key(int) override { }
    void openFile(const QString&) override { }
    bool offerToSaveChanges() override { return true; }
};

// The fake side: port() exposes the FakeControls, and focusReports() is fixed at 0, so the "no
// echo" check holds for this side by construction.
struct FakeSide {
    test::FakeControls controls;
    DialogControls& port() { return controls; }
    size_t focusReports() const { return 0; }
};

// The real side: a MainWindow with the counter attached as its editor, shown and made the active
// window before any check runs.
struct WindowSide {
    MainWindow window;
    FocusCounter counter;
    // Focus calls only take effect in the active window, so the constructor activates and waits;
    // the wait's result is dropped and focus checks then fail on their own if activation never
    // came.
    WindowSide()
    {
        window.setEditor(&counter);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    // Members are destroyed in reverse order, counter before window, so the editor is detached
    // first and the dying window cannot report to a destroyed counter.
    ~WindowSide() { window.setEditor(nullptr); }
    DialogControls& port() { return window; }
    size_t focusReports() const { return counter.focus.size(); }
};

// Empty fixture; the side under test is built inside each test as TypeParam, fresh per run.
template <typename Side>
class ControlsContract : public SwTest { };

using Sides = ::testing::Types<FakeSide, WindowSide>;
// Each TYPED_TEST below runs twice, once with FakeSide and once with WindowSide, so both ports
// must give identical answers.
TYPED_TEST_SUITE(ControlsContract, Sides);

} // namespace

TYPED_TEST(ControlsContract, TextsCrossWithCrLfTheCaretEndsAtTheEndAndNonBreakingSpacesStay)
{
    TypeParam side;
    DialogControls& c = side.port();
    // Offsets in the "\r\n" form: "Reg^Large" is 0-8, "\r\n" 9-10, "410 Cal" 11-17, the two
    // non-breaking spaces 18-19, "<" 20, "$3.49" 21-25; size() is 26.
    const QString prices = QStringLiteral("Reg^Large\r\n410 Cal\u00A0\u00A0<$3.49");
    c.setText(ctl::PricesEdit, prices);
    EXPECT_EQ(c.text(ctl::PricesEdit), prices);
    // After setText the caret is empty and at the end: start and end are both 26.
    EXPECT_EQ(c.selectionStart(ctl::PricesEdit), int(prices.size()));
    EXPECT_EQ(c.selectionEnd(ctl::PricesEdit), int(prices.size()));
    // Setting the same text again still leaves the caret at the end.
    c.setSelection(ctl::PricesEdit, 2, 2);
    // Same text, different caret: a port that skips unchanged text would leave the caret at 2.
    c.setText(ctl::PricesEdit, prices);
    EXPECT_EQ(c.selectionEnd(ctl::PricesEdit), int(prices.size()));
    // Offsets are into the "\r\n" text: "$3.49" starts at 21.
    c.setSelection(ctl::PricesEdit, 21, 26);
    EXPECT_EQ(c.selectionStart(ctl::PricesEdit), 21);
    EXPECT_EQ(c.selectionEnd(ctl::PricesEdit), 26);
    // Reading the text back and cutting 21..26 yields the price, so selection and text agree on
    // "\r\n" counting.
    EXPECT_EQ(c.text(ctl::PricesEdit).mid(21, 5), "$3.49");
}

// CheckFindings is a list widget on the window, yet the editor reaches it through the combo calls;
// items with embedded newlines and curly quotes must survive unchanged.
TYPED_TEST(ControlsContract, AListIsAddressedLikeACombo)
{
    TypeParam side;
    DialogControls& c = side.port();
    const QStringList lines{"Column 1, row 3: one\n    Fix: this", "The board does not say \u201Cthat\u201D"};
    c.setComboItems(ctl::CheckFindings, lines);
    EXPECT_EQ(c.comboItems(ctl::CheckFindings), lines);
    // A freshly filled list has no selection.
    EXPECT_EQ(c.comboSelection(ctl::CheckFindings), -1);
    c.setComboSelection(ctl::CheckFindings, 1);
    EXPECT_EQ(c.comboSelection(ctl::CheckFindings), 1);
    // Index 2 is past the two lines: the selection becomes -1, neither clamped to 1 nor left at 1.
    c.setComboSelection(ctl::CheckFindings, 2);
    EXPECT_EQ(c.comboSelection(ctl::CheckFindings), -1);
    // Emptying the list is allowed and leaves no items.
    c.setComboItems(ctl::CheckFindings, {});
    EXPECT_TRUE(c.comboItems(ctl::CheckFindings).isEmpty());
}

// Focus moved by the editor itself must not come back as editFocus, or the editor would react to
// its own change.
TYPED_TEST(ControlsContract, FocusSetByTheEditorIsNotReportedBack)
{
    TypeParam side;
    DialogControls& c = side.port();
    c.setFocus(ctl::SubItemEdit);
    EXPECT_EQ(c.focusedControl(), ctl::SubItemEdit);
    c.setFocus(ctl::PricesEdit);
    EXPECT_EQ(c.focusedControl(), ctl::PricesEdit);
    EXPECT_EQ(side.focusReports(), 0u);
}

// Window only: the fake has no user to move focus.
TEST(ControlsContractWindow, FocusTheUserMovesIsReported)
{
    WindowSide side;
    side.window.setFocus(ctl::MainItemEdit);
    auto* prices = static_cast<EditBox*>(side.window.control(ctl::PricesEdit));
    // The click goes to the box's viewport, which is where the scroll-area based box receives
    // mouse input.
    QTest::mouseClick(prices->viewport(), Qt::LeftButton);
    ASSERT_EQ(side.window.focusedControl(), ctl::PricesEdit);
    // Two reports in order: the old box losing focus, then the clicked box gaining it.
    const std::vector<std::pair<int, bool>> expected{{ctl::MainItemEdit, false}, {ctl::PricesEdit, true}};
    EXPECT_EQ(side.counter.focus, expected);
}

// A double-click event alone must not count as a press; the plain press afterwards proves the
// handler is wired, so the zero is not from a dead handler.
TEST(ControlsContractWindow, TheSecondPressOfADoubleClickReachesNoHandler)
{
    MainWindow w;
    // Only mousePressed counts; everything else keeps FocusCounter's empty behaviour.
    struct Presses : FocusCounter {
        int presses = 0;
        void mousePressed(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { ++presses; }
    } editor;
    w.setEditor(&editor);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(300, 300), QPointF(300, 300), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.clientArea(), &second);
    EXPECT_EQ(editor.presses, 0);
    QMouseEvent first(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.clientArea(), &first);
    EXPECT_EQ(editor.presses, 1);
    // The editor is a local declared after w, so it is destroyed first; detaching here keeps the
    // window from calling into it afterwards.
    w.setEditor(nullptr);
}

// Items must be bare family names: no " [" suffix and no case-insensitive duplicate; "DejaVu Sans"
// is assumed installed on the test machine.
TEST(FontCombo, ListsEachInstalledFamilyOnceAndNeverTakesATypedUnknownName)
{
    MainWindow w;
    auto* combo = qobject_cast<QComboBox*>(w.control(ctl::FontCombo));
    ASSERT_NE(combo, nullptr);
    QStringList seen;
    for (int i = 0; i < combo->count(); ++i) {
        const QString f = combo->itemText(i);
        EXPECT_FALSE(f.contains(" [")) << f.toStdString();
        EXPECT_FALSE(seen.contains(f, Qt::CaseInsensitive)) << f.toStdString();
        seen << f;
    }
    EXPECT_TRUE(seen.contains("DejaVu Sans"));
    const int count = combo->count();
    combo->setFocus();
    // Select-all then typing replaces the whole name; Return would add an editable combo's typed
    // text as a new item if insertion were allowed, so an unchanged count shows it is not.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "No Such Family");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), count);
    EXPECT_EQ(combo->findText("No Such Family"), -1);
}

// The editor on the real window: a click on a price of the sample layout and
// real keystrokes into the prices box.
class EditorOnWindow : public test::WindowOnSample {
protected:
    // fx and fy are fractions of the prices rect: with X 100 and Width 200, fx 0.97 clicks at x
    // 294, near the right edge where the last price sits.
    void clickPrices(StripRef s, double fx, double fy)
    {
        const FloatRect r = dlg->context().Geometry.TextBlockRect(s, TextBlockKind::Prices);
        ASSERT_FALSE(r.isEmpty());
        const QPoint p(int(double(r.X) + fx * double(r.Width)), int(double(r.Y) + fy * double(r.Height)));
        QTest::mouseClick(window->clientArea(), Qt::LeftButton, {}, p);
    }
    EditBox* pricesBox() { return static_cast<EditBox*>(window->control(ctl::PricesEdit)); }
};

// Trace: the click selects "3.29"; '3' typed on the board replaces it and moves focus to the box;
// ".39" gives "3.39"; backslash, a third line and a second "<" are each refused with their own
// status text, leaving "2.49^3.39<".
TEST_F(EditorOnWindow, TypingOverAClickedPriceKeepsTheRulesAndTheNonBreakingSpaces)
{
    const StripRef fries{1, 2}; // "Reg^Large\r\n2.49^3.29"
    clickPrices(fries, 0.97, 0.75);
    ASSERT_TRUE(dlg->context().State.TextEditActive());
    // The board keeps the keyboard; what is typed there goes to the prices
    // box, over the price the click selected.
    ASSERT_EQ(window->focusedControl(), ctl::BoardView);
    EXPECT_EQ(pricesBox()->textCursor().selectedText(), "3.29");
    QTest::keyClick(window->clientArea(), '3');
    ASSERT_EQ(window->focusedControl(), ctl::PricesEdit);
    QTest::keyClicks(pricesBox(), ".39");
    QTest::keyClick(pricesBox(), Qt::Key_Backslash);
    EXPECT_EQ(window->statusBar()->currentMessage(), kStatusPricesBackslash);
    QTest::keyClick(pricesBox(), Qt::Key_Return); // a third line is refused
    EXPECT_EQ(window->statusBar()->currentMessage(), kStatusPricesTwoLines);
    QTest::keyClicks(pricesBox(), "<<");          // one calorie marker per cell
    EXPECT_EQ(window->statusBar()->currentMessage(), kStatusPricesOneCalorieMark);
    const QString expected = "Reg^Large\r\n2.49^3.39<";
    EXPECT_EQ(window->text(ctl::PricesEdit), expected);
    EXPECT_EQ(dlg->context().Board.strip(fries).Prices.Text, expected);

    const StripRef rings{1, 3}; // "410 Cal\u00A0\u00A0<$3.49"
    // 0.95 across lands on the right-hand price, "$3.49"; the calorie part and its non-breaking
    // spaces stay untouched.
    clickPrices(rings, 0.95, 0.5);
    ASSERT_EQ(dlg->context().State.TextStrip, rings);
    EXPECT_EQ(pricesBox()->textCursor().selectedText(), "$3.49");
    QTest::keyClicks(pricesBox(), "$3.59");
    EXPECT_EQ(dlg->context().Board.strip(rings).Prices.Text, QStringLiteral("410 Cal\u00A0\u00A0<$3.59"));
    // Closing the mode (a click on the palette area does not count) took the
    // other strip's marker away; the one selected has none in its text either.
    EXPECT_FALSE(dlg->context().Board.strip(fries).Prices.Text.contains('~'));
}

// A click 3 pixels inside the main item's left edge at mid-height enters text editing; the centre
// box then must be the only one checked and focus returns to the text box.
TEST_F(EditorOnWindow, AlignmentBoxesShowExactlyTheChosenAlignment)
{
    const StripRef cheeseburger{0, 2};
    const FloatRect main = dlg->context().Geometry.TextBlockRect(cheeseburger, TextBlockKind::MainItem);
    QTest::mouseClick(window->clientArea(), Qt::LeftButton, {},
                      QPoint(int(main.X) + 3, int(double(main.Y) + double(main.Height) / 2)));
    ASSERT_TRUE(dlg->context().State.TextEditActive());
    QTest::mouseClick(window->control(ctl::AlignCenterCheck), Qt::LeftButton);
    EXPECT_EQ(dlg->context().Board.strip(cheeseburger).MainItem.GroupAlignment, AlignCenter);
    EXPECT_FALSE(window->isChecked(ctl::AlignLeftCheck));
    EXPECT_TRUE(window->isChecked(ctl::AlignCenterCheck));
    EXPECT_FALSE(window->isChecked(ctl::AlignRightCheck));
    EXPECT_EQ(window->focusedControl(), ctl::MainItemEdit);
}

// Before any item is chosen the box is read-only with a hint, so "Soup" changes nothing and
// records no undo step.
TEST_F(EditorOnWindow, TheBoxesTakeNoTypingUntilAMenuItemIsSelected)
{
    auto* main = static_cast<EditBox*>(window->control(ctl::MainItemEdit));
    EXPECT_TRUE(main->isReadOnly());
    EXPECT_FALSE(main->placeholderText().isEmpty());
    main->setFocus();
    QTest::keyClicks(main, "Soup");
    EXPECT_EQ(window->text(ctl::MainItemEdit), "");
    EXPECT_FALSE(dlg->context().Undo.HasRecords());

    const StripRef cheeseburger{0, 2};
    const FloatRect r = dlg->context().Geometry.TextBlockRect(cheeseburger, TextBlockKind::MainItem);
    QTest::mouseClick(window->clientArea(), Qt::LeftButton, {},
                      QPoint(int(r.X) + 3, int(double(r.Y) + double(r.Height) / 2)));
    ASSERT_TRUE(dlg->context().State.TextEditActive());
    // Once an item is selected the box is writable and the hint is gone; Escape must make it
    // read-only again.
    EXPECT_FALSE(main->isReadOnly());
    EXPECT_TRUE(main->placeholderText().isEmpty());
    // Escape: nothing is selected again, and the box says so.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(main->isReadOnly());
}

TEST_F(EditorOnWindow, ASwatchNamesItsColourOnHover)
{
    // Sends a tooltip event straight to the client area and reads the tip shown; an empty string
    // means no tip appeared.
    auto tipAt = [&](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, window->clientArea()->mapToGlobal(p));
        QApplication::sendEvent(window->clientArea(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const auto& swatches = dlg->context().Preview.SwatchRects;
    // Centre of swatch 5, computed from its rect edges.
    const QPoint red((swatches[5].left + swatches[5].right) / 2, (swatches[5].top + swatches[5].bottom) / 2);
    // Greyed while nothing is selected: the palette's own tip, no colour name.
    EXPECT_EQ(tipAt(red), window->control(ctl::Palette)->toolTip());
    const StripRef cheeseburger{0, 2};
    const FloatRect r = dlg->context().Geometry.TextBlockRect(cheeseburger, TextBlockKind::MainItem);
    QTest::mouseClick(window->clientArea(), Qt::LeftButton, {},
                      QPoint(int(r.X) + 3, int(double(r.Y) + double(r.Height) / 2)));
    ASSERT_TRUE(window->isEnabled(ctl::Palette));
    EXPECT_EQ(tipAt(red), PaletteName(5));
    EXPECT_EQ(tipAt(QPoint(swatches[0].left + 2, swatches[0].top + 2)), PaletteName(0));
    // Hides the tip so it cannot linger into later tests.
    QToolTip::hideText();
}

// "Check Board…" on the real window: F7 opens the panel, the rules are chosen
// with a real key, a finding with a real click selects its price, Fix changes
// the board, Ctrl+Z takes it back, and the list follows after a quiet moment.
TEST_F(EditorOnWindow, CheckBoardPanelWithRealKeysAndClicks)
{
    EditorContext& ctx = dlg->context();
    EXPECT_FALSE(window->isVisible(ctl::CheckPanel));
    QTest::keyClick(window.get(), Qt::Key_F7);
    ASSERT_TRUE(window->isVisible(ctl::CheckPanel));

    auto* rules = qobject_cast<QComboBox*>(window->control(ctl::CheckRulesCombo));
    ASSERT_NE(rules, nullptr);
    rules->setFocus();
    // One Down from the first entry, "None", selects "United States", which is expected to produce
    // findings for the sample board.
    QTest::keyClick(rules, Qt::Key_Down); // None -> United States
    ASSERT_EQ(rules->currentText(), "United States");
    auto* list = qobject_cast<QListWidget*>(window->control(ctl::CheckFindings));
    ASSERT_NE(list, nullptr);
    // First row whose text contains the words, -1 when none does; rows are re-read each call, so
    // it sees the list as it is at that moment.
    const auto row = [&](const QString& words) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains(words))
                return i;
        return -1;
    };
    const QString mushroom = QString::fromUtf8("\u201C720 Cal\u201D of \u201CMushroom Swiss\u201D stand out less");
    const int i = row(mushroom);
    ASSERT_GE(i, 0);
    // Scrolling first keeps visualItemRect inside the viewport, so the click hits the row.
    list->scrollToItem(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());

    const StripRef swiss{0, 4};
    ASSERT_TRUE(ctx.State.TextEditActive());
    EXPECT_EQ(ctx.State.TextStrip, swiss);
    EXPECT_EQ(pricesBox()->textCursor().selectedText(), QString::fromUtf8("720 Cal\u00A0\u00A0"));
    // Saved before Fix so the undo can be checked against the original colour.
    const ColorRef grey = ctx.Board.strip(swiss).CaloriesTextColor;
    ASSERT_TRUE(window->isEnabled(ctl::CheckFix));
    QTest::mouseClick(window->control(ctl::CheckFix), Qt::LeftButton);
    EXPECT_EQ(ctx.Board.strip(swiss).CaloriesTextColor, ctx.Board.strip(swiss).MainItem.TextColor);
    // After Fix the finding disappears at once.
    EXPECT_EQ(row(mushroom), -1);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ctx.Board.strip(swiss).CaloriesTextColor, grey);
    // After undo the list is not refreshed immediately; waits up to kCheckAgainAfterMs plus 3
    // seconds for the re-check to bring the row back.
    EXPECT_EQ(row(mushroom), -1); // not yet: the board is checked again once the user pauses
    EXPECT_TRUE(QTest::qWaitFor([&] { return row(mushroom) >= 0; }, kCheckAgainAfterMs + 3000));
}
