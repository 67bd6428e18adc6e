/*
 * Builds the board check's dock from the control table. Each control of the check section becomes
 * a widget in `byId`, and they are stacked as a rules row, the findings list taking the spare
 * height, the wrapped summary and right-aligned Fix buttons. The dock is added to `byId` under the
 * panel's own id last, so callers reach it the same way as its controls.
 */
#include "ui/check_panel.h"

#include "editor/control_table.h"
#include "ui/control_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace sw {

namespace {

// Minimum width of the dock's body.
constexpr int kPanelWidth = 330;

} // namespace

QDockWidget* BuildCheckPanel(QMainWindow* window, std::map<int, QWidget*>& byId)
{
    using namespace ctl;
    // Used without a null check, so the table must hold an entry for CheckPanel.
    const ControlSpec* panelSpec = FindControl(CheckPanel);
    auto* dock = new QDockWidget(window);
    // Named by its decimal id, as MakeWidget names every control. QMainWindow::saveState also
    // needs a dock's object name.
    dock->setObjectName(QString::number(CheckPanel));
    SetWidgetCaption(dock, QString::fromUtf8(panelSpec->Caption));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(dock);
    // The panel's own entry is skipped here; the dock takes that id once it is built.
    for (const ControlSpec& spec : ControlTable())
        if (spec.Section == ControlSection::CheckPanel && spec.Id != CheckPanel)
            byId[spec.Id] = MakeControlWidget(spec, body);

    auto* rules = new QHBoxLayout;
    rules->addWidget(byId[CheckRulesLabel]);
    rules->addWidget(byId[CheckRulesCombo], 1);
    // The cast holds only while the table gives CheckSummary the Static kind, which MakeWidget
    // makes as a QLabel.
    auto* summary = static_cast<QLabel*>(byId[CheckSummary]);
    summary->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(byId[CheckFix]);
    buttons->addWidget(byId[CheckFixAll]);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(6);
    column->addLayout(rules);
    column->addWidget(byId[CheckFindings], 1);
    column->addWidget(summary);
    column->addLayout(buttons);
    body->setMinimumWidth(kPanelWidth);
    dock->setWidget(body);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    byId[CheckPanel] = dock;
    return dock;
}

} // namespace sw
