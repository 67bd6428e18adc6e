/*
 * Builds a modal review of an items import from an ItemChangesReview and reports whether the user
 * chose to apply it. The summary text and the sections shown depend on which of the problem and
 * change lists are empty. Only a review with changes and no problems gets an Apply Changes button;
 * every other case offers Close alone. RunItemChangesDialog counts acceptance as applying only
 * when that button exists.
 */
#include "ui/item_changes_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sw {

ItemChangesDialog::ItemChangesDialog(const ItemChangesReview& review, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("itemChangesDialog"));
    setWindowTitle(review.title);
    setModal(true);
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);

    QString summary;
    // Problems take precedence over changes, so a file with both is shown as not applied. With
    // changes only, 1 change reads "makes 1 change" and 3 read "makes 3 changes".
    if (!review.problems.isEmpty())
        summary = QStringLiteral("%1 has problems, listed below. Nothing was changed: correct the file and import "
                                 "it again.")
                      .arg(review.fileName);
    else if (review.changes.isEmpty())
        summary = QStringLiteral("%1 makes no changes: its items are those of the board.").arg(review.fileName);
    else
        summary = QStringLiteral("%1 makes %2 %3 to the board. Apply them? Undo takes them all back in one step.")
                      .arg(review.fileName)
                      .arg(review.changes.size())
                      .arg(review.changes.size() == 1 ? QStringLiteral("change") : QStringLiteral("changes"));
    auto* label = new QLabel(summary, this);
    label->setWordWrap(true);
    // Plain text, so a file name containing markup characters is shown literally.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    if (!review.problems.isEmpty()) {
        auto* title = new QLabel(QStringLiteral("Problems"), this);
        title->setStyleSheet(QStringLiteral("font-weight: 600; color: #b00020;"));
        layout->addWidget(title);
        problems_ = new QListWidget(this);
        problems_->setObjectName(QStringLiteral("itemProblems"));
        problems_->addItems(review.problems);
        // The stretch factors 1 and 2 give the change list twice the spare height when both lists
        // are shown.
        layout->addWidget(problems_, 1);
    }
    if (!review.changes.isEmpty()) {
        auto* title = new QLabel(QStringLiteral("Changes"), this);
        title->setStyleSheet(QStringLiteral("font-weight: 600;"));
        layout->addWidget(title);
        changes_ = new QListWidget(this);
        changes_->setObjectName(QStringLiteral("itemChanges"));
        changes_->addItems(review.changes);
        layout->addWidget(changes_, 2);
    }

    auto* buttons = new QDialogButtonBox(this);
    // apply_ is created only in this branch, so applyButton() stays null whenever there is nothing
    // to apply.
    if (review.problems.isEmpty() && !review.changes.isEmpty()) {
        apply_ = buttons->addButton(kApplyChangesCaption, QDialogButtonBox::AcceptRole);
        apply_->setObjectName(QStringLiteral("applyItemChanges"));
        apply_->setDefault(true);
        buttons->addButton(QDialogButtonBox::Cancel);
    } else {
        buttons->addButton(QDialogButtonBox::Close);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool RunItemChangesDialog(const ItemChangesReview& review, QWidget* parent)
{
    ItemChangesDialog dialog(review, parent);
    // Close has the reject role, so it ends the dialog as Rejected. The applyButton check also
    // refuses an accept from a dialog that had no Apply Changes button.
    return dialog.exec() == QDialog::Accepted && dialog.applyButton() != nullptr;
}

} // namespace sw
