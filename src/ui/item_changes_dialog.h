#pragma once
// The review of an items import: every change the file makes and every
// problem in it, before anything on the board changes.
#include "platform/prompter.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace sw {

inline const QString kApplyChangesCaption = QStringLiteral("Apply Changes");

class ItemChangesDialog : public QDialog {
    Q_OBJECT
public:
    ItemChangesDialog(const ItemChangesReview& review, QWidget* parent = nullptr);

    QListWidget* changesList() const { return changes_; }
    QListWidget* problemsList() const { return problems_; }
    // Null when there is nothing to apply.
    QPushButton* applyButton() const { return apply_; }

private:
    QListWidget* changes_ = nullptr;
    QListWidget* problems_ = nullptr;
    QPushButton* apply_ = nullptr;
};

// Shows the dialog modally; true when the user applied the changes.
bool RunItemChangesDialog(const ItemChangesReview& review, QWidget* parent);

} // namespace sw
