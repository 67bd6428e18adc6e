#pragma once
// The save flow's message window: the notice to wait while files are written
// (shown modeless) and the confirmation afterwards (modal).
#include <QDialog>

class QLabel;
class QPushButton;

namespace sw {

class CSavingLayoutAndImageFilesDialog : public QDialog {
    Q_OBJECT
public:
    enum { IdMessage = 1120 };

    explicit CSavingLayoutAndImageFilesDialog(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    QPushButton* okButton() const { return ok_; }
    // As the notice shown while files are written: no OK button, and neither
    // Escape nor a close request takes it away; only its owner deletes it.
    void setNoticeMode(bool notice);
    bool noticeMode() const { return notice_; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text_;
    QPushButton* ok_;
    bool notice_ = false;
};

} // namespace sw
