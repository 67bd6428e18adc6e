// The window's controls come from the control table, sit cleanly in their
// panels, and the DialogControls port over them behaves like the editor
// expects (no echo of its own changes, "\r\n" texts, group frames that grey
// only their caption).
#include "editor/control_table.h"
#include "editor/layout_font_offer.h"
#include "editor/menu_table.h"
#include "support/fixture.h"
#include "ui/edit_box.h"
#include "ui/editor_input.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

using namespace sw;

namespace {

struct RecordingEditor : EditorInput {
    QImage image;
    std::vector<int> commands;
    std::vector<int> edits;
    std::vector<std::pair<int, bool>> focus;
    std::vector<QPoint> presses;
    int paints = 0;
    int activationLosses = 0;
    int offers = 0;
    bool offerAnswer = true;
    bool checkedAtCommand = false;
    MainWindow* window = nullptr;

    void initDialog() override { }
    void paint() override { ++paints; }
    void afterPaint() override { }
    const QImage& surface() const override { return image; }
    void resized(QSize size) override
    {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
    }
    void mousePressed(QPoint p, Qt::MouseButton, Qt::KeyboardModifiers) override { presses.push_back(p); }
    void mouseReleased(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) override { }
    void mouseMoved(QPoint, Qt::MouseButtons, Qt::KeyboardModifiers) override { }
    void command(int id, Qt::KeyboardModifiers) override
    {
        commands.push_back(id);
        if (window)
            checkedAtCommand = window->isChecked(id);
    }
    void editChanged(int id) override { edits.push_back(id); }
    void editFocus(int id, bool in) override { focus.emplace_back(id, in); }
    void comboChanged(int) override { }
    void key(int) override { }
    std::vector<int> boardKeys;
    bool boardKey(int k, Qt::KeyboardModifiers) override
    {
        boardKeys.push_back(k);
        // The editor uses the arrows; typing it sends to a text box.
        if (k != Qt::Key_Left && window)
            window->setFocus(ctl::SubItemEdit);
        return k == Qt::Key_Left;
    }
    void activationLost() override { ++activationLosses; }
    void openFile(const QString&) override { }
    bool offerToSaveChanges() override
    {
        ++offers;
        return offerAnswer;
    }
};

class MainWindowTest : public SwTest { };

TEST_F(MainWindowTest, BuildsEveryShownControlFromTheTableWithItsIdCaptionAndStartState)
{
    MainWindow w;
    int shown = 0;
    for (const ControlSpec& spec : ControlTable()) {
        SCOPED_TRACE(spec.Id);
        QWidget* widget = w.control(spec.Id);
        if (spec.Section == ControlSection::Hidden) {
            EXPECT_EQ(widget, nullptr);
            EXPECT_FALSE(w.isVisible(spec.Id));
            EXPECT_EQ(w.caption(spec.Id), QString::fromUtf8(spec.Caption));
            continue;
        }
        ++shown;
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::number(spec.Id));
        EXPECT_EQ(w.caption(spec.Id), QString::fromUtf8(spec.Caption));
        EXPECT_EQ(w.isVisible(spec.Id), spec.Visible);
        EXPECT_EQ(w.isEnabled(spec.Id), spec.Enabled);
        EXPECT_EQ(w.isChecked(spec.Id), spec.Checked);
        // What the user reads is the caption (step buttons show their picture).
        if (auto* b = qobject_cast<QPushButton*>(widget)) {
            if (spec.Image == StepImage::None)
                EXPECT_EQ(b->text(), QString::fromUtf8(spec.Caption));
            else
                EXPECT_FALSE(b->icon().isNull());
        }
        if (spec.Kind == ControlKind::EditBox) {
            EXPECT_NE(qobject_cast<EditBox*>(widget), nullptr);
        }
        if (spec.Kind == ControlKind::ComboBox) {
            EXPECT_EQ(w.comboItems(spec.Id), ComboItems(spec.Id));
        }
    }
    EXPECT_GT(shown, 90);
}

class LayoutAtSize : public MainWindowTest, public ::testing::WithParamInterface<QSize> { };

TEST_P(LayoutAtSize, NothingOverlapsOrIsClippedAndThePreviewHasRoom)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.resize(GetParam());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    // Every mode shows the L/R size buttons and the "ACTIVE" markers at some
    // point; they must fit as well.
    for (int id : {ctl::SizeLeft, ctl::SizeRight, ctl::MainItemActive, ctl::SubItemActive, ctl::PricesActive})
        w.show(id, true);
    QApplication::processEvents();

    const QRect client(QPoint(0, 0), w.clientSize());
    // The panel scrolls: its controls lie within it, the rest within the client area.
    QScrollArea* scroll = w.panelScrollArea();
    QWidget* panel = scroll->widget();
    const QRect panelRect(panel->mapTo(w.clientArea(), QPoint(0, 0)), panel->size());
    EXPECT_LE(panel->width(), scroll->viewport()->width()) << "the panel is cut at its side";
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> siblings;
    for (const ControlSpec& spec : ControlTable()) {
        QWidget* widget = w.control(spec.Id);
        // The board check's panel is a dock of its own, beside the client area.
        if (!widget || widget->isHidden() || spec.Section == ControlSection::CheckPanel)
            continue;
        SCOPED_TRACE(spec.Id);
        const QRect r = w.controlRect(spec.Id);
        EXPECT_TRUE((panel->isAncestorOf(widget) ? panelRect : client).contains(r)) << "outside its area";
        // Shrunk below its minimum, a control clips its caption.
        const QSize need = widget->minimumSizeHint();
        EXPECT_GE(r.width(), need.width());
        EXPECT_GE(r.height(), need.height());
        siblings[widget->parentWidget()].emplace_back(spec.Id, widget);
    }
    for (const auto& [parent, group] : siblings)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_FALSE(group[i].second->geometry().intersects(group[j].second->geometry()))
                    << group[i].first << " overlaps " << group[j].first;

    // The preview starts below the main item box and takes the rest.
    const QRect edit = w.controlRect(ctl::MainItemEdit);
    const QRect palette = w.controlRect(ctl::Palette);
    EXPECT_GE(edit.left(), palette.right());
    EXPECT_GT(client.width() - edit.left(), client.width() / 2);
    // At the smallest size the status line takes its share of the height
    // too; the preview keeps two fifths there and half at the usual sizes.
    const double least = client.height() < 600 ? 0.4 : 0.5;
    EXPECT_GT(client.height() - (edit.bottom() + 24) - 20, int(client.height() * least));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutAtSize,
                         ::testing::Values(QSize(kMinimumWidth, kMinimumHeight), QSize(1280, 760), QSize(1920, 1080)));

TEST_F(MainWindowTest, ASmallWindowScrollsThePanelAndGoesNoSmallerThanItsMinimum)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.resize(400, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(kMinimumWidth, kMinimumHeight));
    QScrollBar* bar = w.panelScrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "nothing to scroll at " << w.height();
    // The palette is reached by scrolling, and its swatches follow it.
    const QRect before = w.controlRect(ctl::Palette);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_LT(w.controlRect(ctl::Palette).top(), before.top());
    EXPECT_GT(editor.paints, 0);

    // With room again the panel shows both columns, unscrolled.
    w.resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_LT(w.controlRect(ctl::EditTextGroup).top(), w.controlRect(ctl::Palette).top());
    EXPECT_GT(w.controlRect(ctl::EditTextGroup).left(), w.controlRect(ctl::Palette).right());
}

TEST_F(MainWindowTest, TheEditorsOwnChangesAreNotReportedBackAsInput)
{
    MainWindow w;
    RecordingEditor editor;
    editor.window = &w;
    w.setEditor(&editor);

    w.setText(ctl::MainItemEdit, "Cheeseburger\r\nDeluxe");
    w.check(ctl::Bold, true);
    w.setComboSelection(ctl::FrameCombo, 3);
    EXPECT_TRUE(editor.edits.empty());
    EXPECT_TRUE(editor.commands.empty());
    EXPECT_EQ(w.text(ctl::MainItemEdit), "Cheeseburger\r\nDeluxe");
    EXPECT_EQ(w.comboSelection(ctl::FrameCombo), 3);

    // The user's typing is reported, and the text crosses with "\r\n".
    auto* box = static_cast<EditBox*>(w.control(ctl::MainItemEdit));
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "X");
    EXPECT_EQ(w.text(ctl::MainItemEdit), "Cheeseburger\r\nDeluxe\r\nX");
    EXPECT_FALSE(editor.edits.empty());
    EXPECT_EQ(editor.edits.back(), ctl::MainItemEdit);

    // A check box clicked by the user has its new state when the command runs.
    w.enable(ctl::Italics, true);
    QTest::mouseClick(w.control(ctl::Italics), Qt::LeftButton);
    ASSERT_EQ(editor.commands.size(), 1u);
    EXPECT_EQ(editor.commands[0], ctl::Italics);
    EXPECT_TRUE(editor.checkedAtCommand);
}

TEST_F(MainWindowTest, SelectionsAreOffsetsIntoTheCrLfText)
{
    MainWindow w;
    w.setText(ctl::PricesEdit, "4.99^6.49\r\n$5.99 <550 Cal>");
    // "$5.99" starts at 11 in the "\r\n" text, at 10 in the widget's.
    w.setSelection(ctl::PricesEdit, 11, 16);
    EXPECT_EQ(static_cast<EditBox*>(w.control(ctl::PricesEdit))->textCursor().selectedText(), "$5.99");
    EXPECT_EQ(w.selectionStart(ctl::PricesEdit), 11);
    EXPECT_EQ(w.selectionEnd(ctl::PricesEdit), 16);
    w.setSelection(ctl::PricesEdit, 0, -1);
    EXPECT_EQ(w.selectionEnd(ctl::PricesEdit), int(w.text(ctl::PricesEdit).size()));
}

TEST_F(MainWindowTest, DisablingAFrameGreysItsCaptionButLeavesItsControlsAlone)
{
    MainWindow w;
    w.enable(ctl::MoveUp, true);
    w.enable(ctl::MoveGroup, false);
    w.enable(ctl::SizeMoveGroup, false);
    EXPECT_FALSE(w.isEnabled(ctl::MoveGroup));
    EXPECT_TRUE(w.isEnabled(ctl::MoveUp));
    EXPECT_TRUE(w.control(ctl::MoveUp)->isEnabled());
}

TEST_F(MainWindowTest, ControlsWithoutAWidgetKeepTheirState)
{
    MainWindow w;
    // The start-up selects the rows and columns of the default board.
    w.setComboSelection(ctl::RowsCombo, 12);
    w.setComboSelection(ctl::ColumnsCombo, 1);
    EXPECT_EQ(w.comboSelection(ctl::RowsCombo), 12);
    EXPECT_EQ(w.comboItems(ctl::RowsCombo).at(12), "16");
    EXPECT_EQ(w.comboItems(ctl::ColumnsCombo).at(1), "2");
    w.enable(ctl::LoadBackground, false);
    EXPECT_FALSE(w.isEnabled(ctl::LoadBackground));
    EXPECT_TRUE(w.controlRect(ctl::LoadBackground).isNull());
}

TEST_F(MainWindowTest, HeldKeysInAnEditBoxRepeatNoFasterThanTheSlowestRate)
{
    MainWindow w;
    auto* box = static_cast<EditBox*>(w.control(ctl::MainItemEdit));
    box->setFocus();
    auto press = [box](bool repeat) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", repeat);
        QApplication::sendEvent(box, &e);
    };
    press(false);
    for (int i = 0; i < 10; ++i)
        press(true); // a burst far faster than the slowest repeat
    EXPECT_EQ(box->toPlainText(), "aa");
    QTest::qWait(EditBox::kSlowestRepeatMs + 50);
    press(true);
    EXPECT_EQ(box->toPlainText(), "aaa");
}

TEST_F(MainWindowTest, ClientClicksReachTheEditorInClientCoordinatesUnlessDiscarded)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.resize(1280, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint inPreview(900, 500);
    QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier, inPreview);
    ASSERT_EQ(editor.presses.size(), 1u);
    EXPECT_EQ(editor.presses[0], inPreview);
    // A click on the palette is the client's as well (the swatches are its).
    const QRect palette = w.controlRect(ctl::Palette);
    QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier, palette.center());
    ASSERT_EQ(editor.presses.size(), 2u);
    EXPECT_EQ(editor.presses[1], palette.center());

    // Clicks stamped while the editor was busy are dropped, later ones are not.
    QMouseEvent busy(QEvent::MouseButtonPress, QPointF(inPreview), w.clientArea()->mapToGlobal(QPointF(inPreview)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    busy.setTimestamp(1000);
    QApplication::sendEvent(w.clientArea(), &busy); // the input that starts the work
    const size_t before = editor.presses.size();
    QTest::qWait(30);
    w.discardQueuedClicks();
    QMouseEvent queued(QEvent::MouseButtonPress, QPointF(inPreview), w.clientArea()->mapToGlobal(QPointF(inPreview)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    queued.setTimestamp(1020);
    QApplication::sendEvent(w.clientArea(), &queued);
    EXPECT_EQ(editor.presses.size(), before);
    QMouseEvent later(QEvent::MouseButtonPress, QPointF(inPreview), w.clientArea()->mapToGlobal(QPointF(inPreview)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    later.setTimestamp(5000);
    QApplication::sendEvent(w.clientArea(), &later);
    EXPECT_EQ(editor.presses.size(), before + 1);
}

TEST_F(MainWindowTest, KeysReachTheEditorAsTheBoardsOnlyWhileTheBoardHasTheFocus)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto press = [&](QWidget* to, Qt::Key k, const QString& text, bool repeat = false, ulong stamp = 0) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text, repeat);
        if (stamp)
            e.setTimestamp(stamp);
        QApplication::sendEvent(to, &e);
    };
    w.setFocus(ctl::BoardView);
    ASSERT_EQ(w.focusedControl(), ctl::BoardView);
    press(w.clientArea(), Qt::Key_Left, {});
    QTest::keyClick(w.clientArea(), Qt::Key_Control); // a modifier alone is no input
    EXPECT_EQ(editor.boardKeys, std::vector<int>{Qt::Key_Left});

    // A key the editor does not use goes where the editor put the focus.
    editor.window = &w;
    auto* box = static_cast<EditBox*>(w.control(ctl::SubItemEdit));
    press(w.clientArea(), Qt::Key_Y, "y");
    EXPECT_EQ(box->toPlainText(), "y");
    EXPECT_EQ(w.focusedControl(), ctl::SubItemEdit);

    w.setFocus(ctl::BoardView);
    editor.boardKeys.clear();
    press(w.clientArea(), Qt::Key_Left, {}, false, 1000);
    QTest::qWait(30);
    // Repeats queued while the step ran are dropped, like queued clicks.
    w.discardQueuedClicks();
    press(w.clientArea(), Qt::Key_Left, {}, true, 1020);
    EXPECT_EQ(editor.boardKeys, std::vector<int>{Qt::Key_Left});
    press(w.clientArea(), Qt::Key_Left, {}, true, 9000);
    EXPECT_EQ(editor.boardKeys.size(), 2u);

    // Keys a panel widget leaves unused reach the client area as its parent:
    // they are not the board's (a read-only box ignores typing).
    box->setReadOnly(true);
    box->setFocus();
    editor.boardKeys.clear();
    press(box, Qt::Key_X, "x");
    EXPECT_TRUE(editor.boardKeys.empty());
    EXPECT_EQ(box->toPlainText(), "y");
    w.setEditor(nullptr);
}

// The board draws no focus frame: the focus coming to it and going to an edit
// box (an arrow key or a click on the board moves it every time) repaints
// nothing of the preview below the boxes.
TEST_F(MainWindowTest, TheFocusComingAndGoingRepaintsNothingOfThePreview)
{
    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    };
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.setFocus(ctl::SubItemEdit);
    QApplication::processEvents();
    PaintRecorder recorder;
    w.clientArea()->installEventFilter(&recorder);
    for (int id : {ctl::BoardView, ctl::SubItemEdit, ctl::BoardView}) {
        w.setFocus(id);
        ASSERT_EQ(w.focusedControl(), id);
        QApplication::processEvents();
    }
    const QRect preview(QPoint(w.panelScrollArea()->geometry().right() + 1, w.controlRect(ctl::MainItemEdit).bottom() + 1),
                        w.clientArea()->rect().bottomRight());
    EXPECT_FALSE(recorder.painted.intersects(preview)) << recorder.painted.boundingRect().width() << "x"
                                                       << recorder.painted.boundingRect().height();
    w.clientArea()->removeEventFilter(&recorder);
    w.setEditor(nullptr);
}

TEST_F(MainWindowTest, TheCloseBoxAndTheMenuExitAskTheSaveOfferAndCancelKeepsTheWindow)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.show();
    editor.offerAnswer = false;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // The menu's Exit makes the same offer: nothing is lost without a question.
    QAction* exit = w.menuAction(ctl::MenuExit);
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(editor.offers, 2);
    editor.offerAnswer = true;
    exit->trigger();
    EXPECT_FALSE(w.isVisible());
    // The Exit button is the editor's command: it decides about the offer.
    w.show();
    static_cast<QPushButton*>(w.control(ctl::Exit))->click();
    ASSERT_EQ(editor.commands.size(), 1u);
    EXPECT_EQ(editor.commands[0], ctl::Exit);
}

TEST_F(MainWindowTest, TheFileMenusInstallLayoutFontsIsTheEditorsCommand)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    w.show();
    QAction* install = nullptr;
    for (QAction* a : w.menuBar()->actions().first()->menu()->actions())
        if (a->text() == QStringLiteral("Install Layout Fonts\u2026"))
            install = a;
    ASSERT_NE(install, nullptr) << "not in the File menu";
    install->trigger();
    EXPECT_EQ(editor.commands, std::vector<int>{ctl::MenuInstallLayoutFonts});
}

} // namespace

TEST_F(MainWindowTest, MenuShortcutsWorkInAnEditBoxWhoseOwnUndoNeverRuns)
{
    RecordingEditor editor; // outlives the window, which reports focus as it goes
    MainWindow w;
    w.setEditor(&editor);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* box = static_cast<EditBox*>(w.control(ctl::MainItemEdit));
    box->setFocus();
    QTest::keyClicks(box, "Soup");
    ASSERT_EQ(w.text(ctl::MainItemEdit), "Soup");
    const auto count = [&](int command) { return std::count(editor.commands.begin(), editor.commands.end(), command); };

    // While the buttons are off, their shortcuts do nothing at all.
    w.enable(ctl::Undo, false);
    w.enable(ctl::Redo, false);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(count(ctl::MenuUndo) + count(ctl::MenuRedo), 0);
    EXPECT_FALSE(w.menuAction(ctl::MenuUndo)->isEnabled());

    w.enable(ctl::Undo, true);
    w.enable(ctl::Redo, true);
    EXPECT_TRUE(w.menuAction(ctl::MenuRedo)->isEnabled());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(count(ctl::MenuUndo), 1);
    EXPECT_EQ(count(ctl::MenuRedo), 2);
    // The box's own undo and redo never ran behind the board's history.
    EXPECT_EQ(w.text(ctl::MainItemEdit), "Soup");

    // The file shortcuts reach the menu from the box too, and from a button.
    w.enable(ctl::Print, true);
    QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    w.control(ctl::Exit)->setFocus();
    QTest::keyClick(w.control(ctl::Exit), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(count(ctl::MenuOpenLayout), 2);
    EXPECT_EQ(count(ctl::MenuPrint), 1);
}

TEST_F(MainWindowTest, TheMenusOfADesktopEditor)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Tools", "&Help"}));
    const std::pair<int, const char*> shortcuts[] = {
        {ctl::MenuOpenLayout, "Ctrl+O"}, {ctl::MenuSaveAs, "Ctrl+S"}, {ctl::MenuPrint, "Ctrl+P"},
        {ctl::MenuExit, "Ctrl+Q"},       {ctl::MenuUndo, "Ctrl+Z"},   {ctl::MenuRedo, "Ctrl+Shift+Z; Ctrl+Y"},
        {ctl::MenuHelp, "F1"},           {ctl::MenuCheckBoard, "F7"},
    };
    for (const auto& [command, keys] : shortcuts) {
        ASSERT_NE(w.menuAction(command), nullptr) << command;
        EXPECT_EQ(QKeySequence::listToString(w.menuAction(command)->shortcuts()), keys) << command;
    }
    EXPECT_EQ(w.menuAction(ctl::MenuOpenBackground)->text(), "&New Board from Picture\u2026");
    EXPECT_EQ(w.menuAction(ctl::MenuOpenLayout)->text(), "&Open Layout\u2026");

    // An entry that stands for a button follows it and sends its own command.
    w.enable(ctl::Print, false);
    EXPECT_FALSE(w.menuAction(ctl::MenuPrint)->isEnabled());
    w.enable(ctl::Print, true);
    w.menuAction(ctl::MenuPrint)->trigger();
    EXPECT_EQ(editor.commands, std::vector<int>{ctl::MenuPrint});

    // Open Recent lists whole paths, numbered, and is off while empty.
    QMenu* recent = nullptr;
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->title() == kOpenRecentCaption)
            recent = m;
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->isEnabled());
    w.setRecentLayouts({"/menus/Lunch_LAYOUT.TABLOR", "/menus/Fish & Chips_LAYOUT.TABLOR"});
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->isEnabled());
    EXPECT_EQ(recent->actions()[1]->text(), "&2 /menus/Fish && Chips_LAYOUT.TABLOR");
    recent->actions()[1]->trigger();
    EXPECT_EQ(editor.commands.back(), ctl::MenuOpenRecentFirst + 1);
}

TEST_F(MainWindowTest, HelpSaysWhereThePageIsWhenNoBrowserShowsIt)
{
    MainWindow w;
    RecordingEditor editor;
    w.setEditor(&editor);
    std::vector<QUrl> asked;
    bool browser = true;
    w.setUrlOpener([&](const QUrl& url) {
        asked.push_back(url);
        return browser;
    });
    const QString page = MainWindow::HelpPagePath();
    ASSERT_FALSE(page.isEmpty());
    w.menuAction(ctl::MenuHelp)->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QUrl::fromLocalFile(page));

    browser = false;
    QString shown, title;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            title = box->windowTitle();
            box->accept();
        }
    });
    static_cast<QPushButton*>(w.control(ctl::HelpVideos))->click();
    EXPECT_EQ(shown, kHelpNotShown.arg(page));
    EXPECT_EQ(title, "Signwright");
}

TEST_F(MainWindowTest, ThePreviewShowsADragCursorOfItsKindOnlyWhileAsked)
{
    MainWindow w;
    QWidget* client = w.clientArea();
    EXPECT_EQ(client->contextMenuPolicy(), Qt::PreventContextMenu);
    std::vector<QImage> pictures;
    for (DragCursor kind : {DragCursor::Copy, DragCursor::Move, DragCursor::Format}) {
        w.setDragCursor(kind);
        ASSERT_TRUE(client->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(client->cursor().shape(), Qt::BitmapCursor);
        pictures.push_back(client->cursor().pixmap().toImage());
        EXPECT_FALSE(pictures.back().isNull());
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
    w.setDragCursor(DragCursor::None);
    EXPECT_FALSE(client->testAttribute(Qt::WA_SetCursor));
}

TEST_F(MainWindowTest, AnotherWindowTakingActivationIsReported)
{
    RecordingEditor editor;
    MainWindow w;
    w.setEditor(&editor);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const int before = editor.activationLosses;
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_GT(editor.activationLosses, before);
    w.setEditor(nullptr);
}
