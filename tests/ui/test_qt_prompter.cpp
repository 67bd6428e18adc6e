// The Qt dialogs behind the Prompter, answered as a user would.
#include "platform/user_settings.h"
#include "support/fixture.h"
#include "ui/font_panel.h"
#include "ui/print_image.h"
#include "ui/qt_prompter.h"
#include "ui/rotation_dialog.h"
#include "ui/saving_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace sw;

namespace {

// Runs `answer` on the modal widget as soon as it is up.
void WhenModal(std::function<void(QWidget*)> answer)
{
    // The timer has no parent, so it outlives WhenModal's return. It has to, because the dialog
    // only appears once the caller's blocking call runs its own event loop. It polls that loop
    // every 10 ms until a modal widget exists, then deletes itself with deleteLater.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping before answering keeps the timer from firing again while the answer closes
            // this dialog or a later one opens. So each WhenModal call answers exactly one modal
            // widget.
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

// Compares captions with the '&' mnemonic markers removed, so "&Yes" matches "Yes". Returns the
// first match in findChildren order, or nullptr when no caption matches; the callers click the
// result directly and so rely on a match existing.
QAbstractButton* ButtonNamed(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == text)
            return b;
    return nullptr;
}

// One row of the message-box table: the button set to show, the caption to click, and the
// PromptAnswer the prompter must return for it.
struct MessageCase {
    MessageButtons buttons;
    const char* press; // nullptr: Escape
    PromptAnswer expected;
};

class PrompterMessage : public SwTest, public ::testing::WithParamInterface<MessageCase> { };

TEST_P(PrompterMessage, ShowsTheExactTextAndReturnsTheButtonPressed)
{
    const MessageCase c = GetParam();
    QtPrompter prompter;
    QString shown;
    // The answer is armed before message() is called because message() blocks inside the box's
    // event loop. The lambda runs in that loop, captures the text, and only then presses the
    // button.
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        // Per the table below, Escape yields Cancel for the two sets that have a Cancel button and
        // Ok for the Ok-only box.
        if (c.press)
            ButtonNamed(box, c.press)->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const PromptAnswer a = prompter.message("Do you wish to save this image?", "Signwright", c.buttons,
                                            MessageIcon::Question);
    EXPECT_EQ(shown, "Do you wish to save this image?");
    EXPECT_EQ(a, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PrompterMessage,
    ::testing::Values(MessageCase{MessageButtons::YesNoCancel, "Yes", PromptAnswer::Yes},
                      MessageCase{MessageButtons::YesNoCancel, "No", PromptAnswer::No},
                      MessageCase{MessageButtons::YesNoCancel, nullptr, PromptAnswer::Cancel},
                      MessageCase{MessageButtons::OkCancel, "OK", PromptAnswer::Ok},
                      MessageCase{MessageButtons::OkCancel, nullptr, PromptAnswer::Cancel},
                      MessageCase{MessageButtons::Ok, nullptr, PromptAnswer::Ok}));

// press points at the shared caption constants, so one string drives both the button click and the
// test's name suffix.
struct RecoveryCase {
    const QString* press; // nullptr: Escape
    RecoveryAnswer expected;
};

class PrompterRecovery : public SwTest, public ::testing::WithParamInterface<RecoveryCase> { };

// The question at start-up bears the program's name like every other box of
// ours, and the button pressed is the answer.
TEST_P(PrompterRecovery, BearsTheProgramsNameAndReturnsTheButtonPressed)
{
    const RecoveryCase c = GetParam();
    QtPrompter prompter;
    QString title;
    WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        if (c.press)
            ButtonNamed(w, *c.press)->click();
        else
            QTest::keyClick(w, Qt::Key_Escape);
    });
    const RecoveryAnswer a = prompter.askRecovery("Signwright ended without saving your work.", "Lunch_LAYOUT.TABLOR");
    // The title is checked against kProgramDisplayName, while the body text passed to askRecovery
    // is never inspected.
    EXPECT_EQ(title, kProgramDisplayName);
    EXPECT_EQ(a, c.expected);
}

// The name generator turns each pressed caption into the instance's name suffix, and uses "Escape"
// for the row that presses no button.
INSTANTIATE_TEST_SUITE_P(Buttons, PrompterRecovery,
                         ::testing::Values(RecoveryCase{&kRecoverCaption, RecoveryAnswer::Recover},
                                           RecoveryCase{&kDiscardCaption, RecoveryAnswer::Discard},
                                           RecoveryCase{nullptr, RecoveryAnswer::Later}),
                         [](const ::testing::TestParamInfo<RecoveryCase>& i) {
                             return i.param.press ? i.param.press->toStdString() : std::string("Escape");
                         });

// The message arrives with \r\n pairs and must be shown with each pair as one \n. Two pairs
// therefore become the blank line in the expected text. close() ends the box without pressing any
// button.
TEST(PrompterText, WindowsLineBreaksShowAsPlainLineBreaks)
{
    QtPrompter prompter;
    QString shown;
    WhenModal([&](QWidget* w) {
        shown = static_cast<QMessageBox*>(w)->text();
        w->close();
    });
    prompter.message("Unable to open file\r\n\r\nx.TABLOR", {}, MessageButtons::Ok, MessageIcon::Warning);
    EXPECT_EQ(shown, "Unable to open file\n\nx.TABLOR");
}

// Passing 2 must check the counter-clockwise radio alone. Pressing OK then returns that same value
// 2.
TEST(RotationDialog, ShowsTheLastChoiceAndKeepsTheClickedOneWhateverEndsIt)
{
    QtPrompter prompter;
    bool ccwShown = false;
    bool othersClear = false;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<CImageRotationSelectionDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), kRotationCaption);
        ccwShown = d->radio(CImageRotationSelectionDialog::IdCounterClockwise)->isChecked();
        othersClear = !d->radio(CImageRotationSelectionDialog::IdNone)->isChecked()
            && !d->radio(CImageRotationSelectionDialog::IdClockwise)->isChecked();
        ButtonNamed(d, "OK")->click();
    });
    EXPECT_EQ(prompter.askRotation(2), std::optional<int>(2));
    EXPECT_TRUE(ccwShown);
    EXPECT_TRUE(othersClear);

    // This round starts from 0, clicks Clockwise, then dismisses with Escape. askRotation still
    // returns 1, so the clicked radio is kept even though the dialog was not accepted.
    WhenModal([&](QWidget* w) {
        auto* d = static_cast<CImageRotationSelectionDialog*>(w);
        d->radio(CImageRotationSelectionDialog::IdClockwise)->click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(prompter.askRotation(0), std::optional<int>(1));

    // A choice outside the three leaves every button clear.
    CImageRotationSelectionDialog d;
    // 7 lies outside the values 0 to 2 used above. The loop reads the three radios by their
    // numeric ids and expects none of them to be checked.
    d.setRotationChoice(7);
    for (int id : {1121, 1122, 1123})
        EXPECT_FALSE(d.radio(id)->isChecked());
}

TEST(SavingDialog, ShowsTheMessageCentredWithOneOkButton)
{
    CSavingLayoutAndImageFilesDialog d;
    d.setMessage("Saving Files - Please Wait\r\nDo not remove the drive");
    // The text label is looked up by its object name "1120". Its \r\n becomes \n, just as in the
    // prompter's message boxes.
    auto* text = d.findChild<QLabel*>("1120");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Saving Files - Please Wait\nDo not remove the drive");
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    // exec() blocks, so the OK click is scheduled before it. Accepted confirms that the single OK
    // button accepts the dialog.
    WhenModal([](QWidget* w) { ButtonNamed(w, "OK")->click(); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
}

TEST(SavingDialog, TheNoticeHasNoWayOutButItsOwnerAndBlocksTheOtherWindows)
{
    QWidget main;
    main.show();
    QtPrompter prompter(&main);
    // Unlike message(), showSavingNotice returns while its notice stays up, so the notice is read
    // straight from activeModalWidget with no WhenModal. Escape and close() both leave it visible.
    // Only closeSavingNotice removes it, after which no modal widget remains.
    prompter.showSavingNotice("\n\nPLEASE WAIT!");
    auto* notice = qobject_cast<CSavingLayoutAndImageFilesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->okButton()->isVisible());
    QTest::keyClick(notice, Qt::Key_Escape);
    notice->close();
    EXPECT_TRUE(notice->isVisible());
    prompter.closeSavingNotice();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class FontPanelTest : public SwTest { };

TEST_F(FontPanelTest, InstallsTheSelectedFilesAndOnlyDoneCountsAsDone)
{
    // Only Fancy.ttf exists on disk; Broken.ttf is just listed in the request. Both still reach
    // install as paths joined to request.folder, as the final check shows.
    writeFile("Fancy.ttf", "x");
    FontPanelRequest request;
    request.title = "TO INSTALL MISSING FONT(S), Right Click on font File(s) and click INSTALL FOR ALL USERS";
    request.folder = tempPath();
    request.doneCaption = "Done";
    request.fontFiles = {{"Fancy.ttf", "Fancy", "Regular"}, {"Broken.ttf", "Broken", "Bold"}};
    QStringList installed;
    // The fake installer records every path and reports failure only for Broken.ttf. That
    // failure's reason must then appear in the panel's status label.
    request.install = [&](const QString& path) {
        installed << path;
        return FontInstallResult{!path.endsWith("Broken.ttf"), "not a font file"};
    };
    QtPrompter prompter;
    WhenModal([&](QWidget* w) {
        auto* panel = qobject_cast<FontFilePanel*>(w);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->windowTitle(), request.title);
        // Family, style and file name; never the private folder the files are in.
        ASSERT_EQ(panel->fileList()->count(), 2);
        // Row 1 is Broken, so the list keeps the request's order. Each row starts with family,
        // style and file name joined by em dashes.
        EXPECT_TRUE(panel->fileList()->item(1)->text().startsWith("Broken \u2014 Bold \u2014 Broken.ttf"));
        // Every label in the panel is checked, using the folder's native-separator form.
        for (QLabel* label : panel->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QDir::toNativeSeparators(tempPath()))) << qPrintable(label->text());
        panel->fileList()->selectAll();
        panel->installButton()->click();
        EXPECT_TRUE(panel->statusLabel()->text().contains("not a font file"));
        panel->doneButton()->click();
    });
    EXPECT_EQ(prompter.fontFilePanel(request), FontPanelResult::Done);
    EXPECT_EQ(installed, QStringList({tempPath("Fancy.ttf"), tempPath("Broken.ttf")}));

    // Closing the window instead of pressing Done yields Closed, not Done.
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(prompter.fontFilePanel(request), FontPanelResult::Closed);
}

} // namespace

namespace {

struct PrintCase {
    QSizeF pixels;
    double dpi;
    QRectF expected; // on a 2400 x 3000 printable area
};

class PrintPlacement : public ::testing::TestWithParam<PrintCase> { };

// For example, 400x200 at 100 dpi is 4x2 inches, aspect 2:1. Scaled to width 2400 it is 1200 high
// and sits at y = (3000-1200)/2 = 900. In all four rows the rectangle follows from aspect ratio
// alone.
TEST_P(PrintPlacement, TheWholeImageFitsThePageCentredInItsOwnProportions)
{
    const PrintCase c = GetParam();
    // The same dpi is passed for both axes, so pixels keep their square shape.
    const QRectF r = sw::PrintedImageRect(c.pixels, c.dpi, c.dpi, QRectF(0, 0, 2400, 3000));
    EXPECT_NEAR(r.x(), c.expected.x(), 0.01);
    EXPECT_NEAR(r.y(), c.expected.y(), 0.01);
    EXPECT_NEAR(r.width(), c.expected.width(), 0.01);
    EXPECT_NEAR(r.height(), c.expected.height(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrintPlacement,
                         ::testing::Values(
                             // 4 x 2 inches grows to the page's width.
                             PrintCase{{400, 200}, 100, {0, 900, 2400, 1200}},
                             // A 1920 x 1080 board at 96 dpi (20 x 11.25 in) shrinks to it.
                             PrintCase{{1920, 1080}, 96, {0, 825, 2400, 1350}},
                             // A tall board fills the height.
                             PrintCase{{1000, 2000}, 300, {450, 0, 1500, 3000}},
                             // No resolution recorded: taken as 96 dpi.
                             PrintCase{{96, 96}, 0, {0, 300, 2400, 2400}}));

class PrintToPdf : public SwTest {
protected:
    // The page size a PDF declares, in points.
    QSizeF pdfPage(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Takes the first MediaBox with a 0 0 origin and reads its width and height in points. It
        // returns an empty size when the file won't open or nothing matches, which the caller's
        // ASSERT_FALSE(page.isEmpty()) rejects.
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(f.readAll()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
    QString board(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        // 3780 dots per metre is about 96 dpi (3780 × 0.0254 ≈ 96.0), stored in the saved JPEG.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString path = tempPath(QString("print_%1x%2.jpg").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(image.save(path, "jpeg"));
        return path;
    }
};

TEST_F(PrintToPdf, AWideBoardPrintsOnALandscapePageATallOneOnAPortraitPage)
{
    // The same board is tried wide (800x450) and tall (450x800). Each PDF is named by its width,
    // so the two runs write separate files.
    for (const QSize size : {QSize(800, 450), QSize(450, 800)}) {
        const QString path = board(size);
        const QString pdf = tempPath(QString("out_%1.pdf").arg(size.width()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The orientation is taken from the image file and set on the printer before
        // PrintImageFile paints.
        sw::SetPageOrientationFor(path, printer);
        EXPECT_TRUE(sw::PrintImageFile(path, printer));
        const QSizeF page = pdfPage(pdf);
        ASSERT_FALSE(page.isEmpty());
        // The page must be landscape exactly when the board is wider than tall. The width is
        // streamed so a failure shows which board broke.
        EXPECT_EQ(page.width() > page.height(), size.width() > size.height()) << size.width();
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tempPath("missing.pdf"));
    // A path with no image behind it makes PrintImageFile return false.
    EXPECT_FALSE(sw::PrintImageFile(tempPath("missing.jpg"), printer));
}

} // namespace
