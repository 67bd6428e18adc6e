/*
 * Answers the editor's Prompter questions with Qt dialogs parented to the window held in parent_.
 * That pointer may go null, so the dialogs then stand alone. waitDepth_ counts beginWait and
 * endWait pairs. ExecWithArrow reads it to put an arrow cursor over any dialog run during a wait
 * and to put the wait cursor back afterwards. The saving notice is the one dialog that outlives
 * its call. showSavingNotice creates it and keeps it in notice_, and only closeSavingNotice
 * removes it. presetOpen_ lets a dropped file answer the next open question without a dialog.
 */
#include "ui/qt_prompter.h"

#include "ui/font_panel.h"
#include "ui/item_changes_dialog.h"
#include "ui/print_image.h"
#include "ui/rotation_dialog.h"
#include "ui/saving_dialog.h"
#include "platform/user_settings.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

namespace sw {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value the switch does not list, gives a box with no icon.
    return QMessageBox::NoIcon;
}

// Windows message boxes put the line breaks in as "\r\n"; Qt shows the "\r" as a
// blank box in some styles.
QString ForDisplay(const QString& text)
{
    QString out = text;
    // Pairs are turned into single breaks first, and only then are lone carriage returns dropped.
    // "a\r\nb" becomes "a\nb", where removing the "\r" first would also give that, but "a\rb"
    // would otherwise keep its box.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

// Runs a dialog. A wait cursor left over from the work that led to it must
// not sit on the dialog.
int ExecWithArrow(QDialog& dialog, int waitDepth)
{
    const bool restore = waitDepth > 0;
    if (restore)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (restore)
        QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

const QString kWaitingForPhotoEditorCaption = QStringLiteral("Waiting for the photo editor");
const QString kStopWaitingCaption = QStringLiteral("Stop Waiting");
const QString kRecoverCaption = QStringLiteral("Recover");
const QString kDiscardCaption = QStringLiteral("Discard");
const QString kLaterCaption = QStringLiteral("Later");

QtPrompter::QtPrompter(QWidget* parent)
    : parent_(parent)
{
}

PromptAnswer QtPrompter::message(const QString& text, const QString& caption, MessageButtons buttons,
                                 MessageIcon icon)
{
    QMessageBox box(parent_);
    // One name on every box of ours, whichever code asked.
    box.setWindowTitle(caption.isEmpty() ? kProgramDisplayName : caption);
    box.setText(ForDisplay(text));
    box.setIcon(ToQtIcon(icon));
    box.setTextFormat(Qt::PlainText);

    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    switch (buttons) {
    case MessageButtons::Ok:
        set = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    ExecWithArrow(box, waitDepth_);

    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton pressed
        = clicked ? box.standardButton(clicked) : escape;
    switch (pressed) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        break;
    }
    // Reached only if the pressed button maps to no answer; a plain OK box still reports Ok and
    // every other set reports Cancel.
    return buttons == MessageButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}

std::optional<QString> QtPrompter::openFile(const FileDialogRequest& request)
{
    // A preset path answers one question only and is cleared at once, so the following open
    // question shows the dialog again.
    if (!presetOpen_.isEmpty()) {
        const QString path = presetOpen_;
        presetOpen_.clear();
        return path;
    }
    QFileDialog dialog(parent_, request.title, request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPrompter::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(parent_, request.title, request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet, unlike the ExistingFile mode used
    // for opening.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<int> QtPrompter::askRotation(int lastChoice)
{
    CImageRotationSelectionDialog dialog(parent_);
    dialog.setRotationChoice(lastChoice);
    ExecWithArrow(dialog, waitDepth_);
    // OK and Escape both leave the choice as the radio buttons last set it.
    const int choice = dialog.rotationChoice();
    // Only choices 0 to 2 count; any other value from the dialog means no rotation was chosen.
    if (choice < 0 || choice > 2)
        return std::nullopt;
    return choice;
}

FontPanelResult QtPrompter::fontFilePanel(const FontPanelRequest& request)
{
    FontFilePanel panel(request, parent_);
    panel.exec();
    return panel.result();
}

bool QtPrompter::printImage(const QString& imagePath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(imagePath).fileName());
    // The page is turned before the dialog so the dialog shows the image's orientation as its
    // starting choice.
    SetPageOrientationFor(imagePath, printer);
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Print Menu Board"));
    const bool accepted = ExecWithArrow(dialog, waitDepth_) == QDialog::Accepted;
    // Cancelling the print dialog returns false without a warning; only a print that was started
    // and then failed shows the message below.
    if (!accepted)
        return false;
    WaitCursor wait(*this);
    if (PrintImageFile(imagePath, printer))
        return true;
    message(QStringLiteral("The menu board could not be printed."), {}, MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

namespace {

void CentreOnScreen(QWidget& w, QWidget* parent)
{
    // The size is settled first so the centring below uses the widget's final rectangle. Without a
    // screen the widget keeps its position.
    w.adjustSize();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        w.move(screen->availableGeometry().center() - w.rect().center());
}

} // namespace

void QtPrompter::showSavingNotice(const QString& text)
{
    // No owner, no button: it goes only when the save is over. Application
    // modal, so the main window keeps painting but takes no input meanwhile.
    notice_ = std::make_unique<CSavingLayoutAndImageFilesDialog>();
    notice_->setMessage(text);
    notice_->setNoticeMode(true);
    notice_->setWindowModality(Qt::ApplicationModal);
    CentreOnScreen(*notice_, parent_);
    notice_->show();
    // The pointer is parked inside the notice, at its centre across and four fifths down: (200,
    // 160) on a 400 x 200 notice.
    QCursor::setPos(notice_->mapToGlobal(QPoint(notice_->width() / 2, notice_->height() * 4 / 5)));
    // The save that follows runs without returning to the event loop, so the notice is painted now
    // or it would stay blank.
    QApplication::processEvents();
}

void QtPrompter::closeSavingNotice()
{
    // Deleting the dialog is the only way the notice goes, because in notice mode it refuses
    // Escape and close requests.
    notice_.reset();
}

void QtPrompter::showSavingResult(const QString& text)
{
    CSavingLayoutAndImageFilesDialog dialog(parent_);
    dialog.setMessage(text);
    CentreOnScreen(dialog, parent_);
    ExecWithArrow(dialog, waitDepth_);
}

void QtPrompter::beginWait()
{
    ++waitDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPrompter::endWait()
{
    // An endWait without a matching beginWait is ignored, so it never pops an override cursor this
    // class did not push.
    if (waitDepth_ == 0)
        return;
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

bool QtPrompter::waitForProgram(QProcess& process, const QString& text)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    // A modal box: the main window keeps painting under it but takes no
    // input until the program ends or the user stops waiting.
    QMessageBox box(parent_);
    box.setWindowTitle(kWaitingForPhotoEditorCaption);
    box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(ForDisplay(text));
    QPushButton* stop = box.addButton(kStopWaitingCaption, QMessageBox::RejectRole);
    box.setEscapeButton(stop);
    bool finished = false;
    // The slot ends the box's exec with a finished result. The lambda holds references to locals,
    // which is why it is disconnected before returning.
    const auto connection = QObject::connect(&process, &QProcess::finished, &box, [&] {
        finished = true;
        box.done(0);
    });
    // The state is checked again after connecting: a program that ended between the first check
    // and the connect would never send a signal the box could see.
    if (process.state() != QProcess::NotRunning)
        box.exec();
    else
        finished = true;
    // Stop Waiting leaves finished false, and the program is left running.
    QObject::disconnect(connection);
    return finished;
}

bool QtPrompter::reviewItemChanges(const ItemChangesReview& review)
{
    return RunItemChangesDialog(review, parent_);
}

RecoveryAnswer QtPrompter::askRecovery(const QString& text, const QString& detail)
{
    // Asked before the main window shows: a box of its own, centred on the
    // screen, rather than one tied to a window that is not there yet.
    QWidget* parent = parent_ && parent_->isVisible() ? parent_.data() : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(kProgramDisplayName);
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(ForDisplay(text));
    box.setInformativeText(ForDisplay(detail));
    QPushButton* recover = box.addButton(kRecoverCaption, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(kDiscardCaption, QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(kLaterCaption, QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    ExecWithArrow(box, waitDepth_);
    if (box.clickedButton() == recover)
        return RecoveryAnswer::Recover;
    if (box.clickedButton() == discard)
        return RecoveryAnswer::Discard;
    // Escape, Later, or closing the box in any other way all count as Later.
    return RecoveryAnswer::Later;
}

} // namespace sw
