/*
 * Builds a dialog that lists font files from a FontPanelRequest and installs the selected ones
 * through the request's install callback. Each row keeps the file's full path and its base text in
 * item data, so installSelected can rebuild the label with an "installed" or "not installed"
 * suffix however many times it runs. The Install button and the list's context-menu action call
 * the same slot. Done accepts the dialog and records that it ended that way.
 */
#include "ui/font_panel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sw {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 2;

QString RowText(const FontPanelFile& file)
{
    // Family, style and file name joined by em dashes, e.g. "Sans — Bold — sans-bold.ttf".
    return file.family + QStringLiteral(" \u2014 ") + file.style + QStringLiteral(" \u2014 ") + file.fileName;
}
} // namespace

FontFilePanel::FontFilePanel(FontPanelRequest request, QWidget* parent)
    : QDialog(parent)
    , request_(std::move(request))
{
    setWindowTitle(request_.title);
    resize(720, 380);

    auto* kind = new QLabel(request_.filter, this);

    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* installAction = new QAction(kFontPanelInstall, list_);
    list_->addAction(installAction);
    connect(installAction, &QAction::triggered, this, &FontFilePanel::installSelected);
    for (const FontPanelFile& file : request_.fontFiles) {
        auto* item = new QListWidgetItem(RowText(file), list_);
        // The full path is the request's folder joined with the listed file name.
        item->setData(kPathRole, QDir(request_.folder).filePath(file.fileName));
        // The base text is kept so a second install replaces the suffix instead of adding another.
        item->setData(kRowRole, RowText(file));
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);

    status_ = new QLabel(this);
    status_->setWordWrap(true);

    install_ = new QPushButton(kFontPanelInstall, this);
    // Disabled when the list is empty or the request has no install callback.
    install_->setEnabled(list_->count() > 0 && request_.install != nullptr);
    done_ = new QPushButton(request_.doneCaption, this);
    done_->setDefault(true);
    connect(install_, &QPushButton::clicked, this, &FontFilePanel::installSelected);
    connect(done_, &QPushButton::clicked, this, [this] {
        endedByDone_ = true;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(install_);
    buttons->addStretch();
    buttons->addWidget(done_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
}

void FontFilePanel::installSelected()
{
    // With no install callback, the context-menu action does nothing.
    if (!request_.install)
        return;
    QStringList failures;
    int installed = 0;
    for (QListWidgetItem* item : list_->selectedItems()) {
        const QString path = item->data(kPathRole).toString();
        const QString name = QFileInfo(path).fileName();
        const QString row = item->data(kRowRole).toString();
        const FontInstallResult r = request_.install(path);
        if (r.installed) {
            ++installed;
            item->setText(row + tr("  (installed)"));
        } else {
            failures << name + QStringLiteral(": ") + r.message;
            item->setText(row + tr("  (not installed)"));
        }
    }
    // With nothing selected, installed stays 0 and no failures occur, so the status line is
    // cleared. %n takes the plural form from the installed count.
    if (failures.isEmpty())
        status_->setText(installed > 0 ? tr("%n font file(s) installed.", nullptr, installed) : QString());
    else
        status_->setText(failures.join(QLatin1Char('\n')));
}

} // namespace sw
