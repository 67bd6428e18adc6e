#include "ui/main_window.h"

#include "editor/item_commands.h"
#include "editor/layout_font_offer.h"
#include "ui/about_dialog.h"
#include "ui/check_panel.h"
#include "ui/client_area.h"
#include "ui/control_tips.h"
#include "ui/drag_cursors.h"
#include "ui/edit_box.h"
#include "ui/editor_input.h"
#include "ui/icons.h"
#include "ui/main_menus.h"
#include "ui/step_button_names.h"
#include "platform/program_files.h"
#include "platform/user_settings.h"
#include "render/preview_composer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace sw {

namespace {

const QString kHelpPageRelative = QStringLiteral("docs/help.html");
// The least the preview and the text row above it are given before the panel
// gives up its second column.
constexpr int kMinimumPreviewWidth = 420;
const QString kHelpPageInstalled = QStringLiteral("help.html");

const char* kStyleSheet = R"(
QLabel[entryLabel="true"] { font-weight: 600; }
QLabel[activeMarker="true"] {
    color: white; background: #2e7d32; border-radius: 3px;
    padding: 0px 6px; font-weight: 700; font-size: 8pt;
}
QLabel[modeLabel="true"] { font-weight: 700; color: #1f3a5f; }
QPlainTextEdit[readOnly="true"] { background: palette(window); }
QLabel[valueDisplay="true"] {
    background: palette(base); border: 1px solid palette(mid); border-radius: 2px;
    padding: 1px 4px; min-height: 18px;
}
)";

} // namespace

ClientArea::ClientArea(MainWindow* owner, QWidget* parent)
    : QWidget(parent)
    , owner_(owner)
{
    setObjectName(QStringLiteral("clientArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // The right button drags strips on the preview; it never opens a menu
    // there, and the request must not reach the main window's own menu either.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

bool ClientArea::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The swatches are painted, not widgets: the editor knows which is where.
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = owner_->clientToolTip(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    owner_->clientPaint(painter, event->rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) { owner_->clientMouse(event); }
void ClientArea::mouseReleaseEvent(QMouseEvent* event) { owner_->clientMouse(event); }
void ClientArea::mouseMoveEvent(QMouseEvent* event) { owner_->clientMouse(event); }
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) { owner_->clientMouse(event); }
void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    owner_->clientResized(size());
}

void ClientArea::keyPressEvent(QKeyEvent* event) { owner_->clientKey(event); }

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    InitUiResources();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    // A compact panel leaves the preview as much of the screen as possible.
    QFont panelFont = font();
    panelFont.setPointSizeF(9.0);
    setFont(panelFont);

    client_ = new ClientArea(this, this);
    widgets_ = BuildControlPanel(client_);
    BuildCheckPanel(this, widgets_.byId);
    auto* grid = new QGridLayout(client_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    buildPanelScrollArea(grid);
    grid->addWidget(widgets_.topRow, 0, 1);
    // The preview: the editor paints it into the surface below the text row.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    setCentralWidget(client_);

    for (const ControlSpec& spec : ControlTable()) {
        if (widgets_.byId.count(spec.Id))
            continue;
        Unshown& u = unshown_[spec.Id];
        u.enabled = spec.Enabled;
        u.visible = false;
        u.checked = spec.Checked;
        u.caption = QString::fromUtf8(spec.Caption);
        u.items = ComboItems(spec.Id);
    }

    buildMenu();
    connectControls();
    statusBar()->setObjectName(QStringLiteral("statusLine"));

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (editor_)
            editor_->key(Qt::Key_Escape);
    });

    qApp->installEventFilter(this);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kRestoredWidth, kRestoredHeight);
}

void MainWindow::buildPanelScrollArea(QGridLayout* grid)
{
    // On a small screen the panel scrolls rather than squeezing its controls
    // until their captions are cut. The palette swatches are painted by the
    // editor into the client surface under the panel, so nothing in between
    // paints a background of its own.
    panelScroll_ = new QScrollArea(client_);
    panelScroll_->setObjectName(QStringLiteral("panelScroll"));
    panelScroll_->setFrameShape(QFrame::NoFrame);
    panelScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panelScroll_->setWidgetResizable(true);
    panelScroll_->setWidget(widgets_.leftPanel);
    widgets_.leftPanel->setAutoFillBackground(false);
    panelScroll_->viewport()->setAutoFillBackground(false);
    panelScroll_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    measureLayouts();
    fitPanelTo(QSize(kRestoredWidth, kRestoredHeight));
    // The swatches move with the panel: the surface under it is drawn again.
    connect(panelScroll_->verticalScrollBar(), &QScrollBar::valueChanged, client_, [this] { client_->update(); });
    grid->addWidget(panelScroll_, 0, 0, 2, 1);
}

void MainWindow::measureLayouts()
{
    // What the panel and the text row need in each arrangement, measured once.
    SetTextRowNarrow(widgets_, true);
    narrowTextRowWidth_ = widgets_.topRow->minimumSizeHint().width();
    SetTextRowNarrow(widgets_, false);
    wideTextRowWidth_ = widgets_.topRow->minimumSizeHint().width();
    twoColumnPanelWidth_ = widgets_.leftPanel->sizeHint().width();
}

void MainWindow::fitPanelTo(QSize clientSize)
{
    const int bar = panelScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panelScroll_);
    const int textRow = std::max(wideTextRowWidth_, kMinimumPreviewWidth);
    const bool twoColumns = twoColumnPanelWidth_ + bar + textRow <= clientSize.width();
    const auto direction = twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (widgets_.panelColumns->direction() != direction) {
        widgets_.panelColumns->setDirection(direction);
        widgets_.leftPanel->adjustSize();
    }
    // Room for the scroll bar is kept, so the panel does not jump when it comes.
    const int panelWidth = widgets_.leftPanel->sizeHint().width() + bar;
    panelScroll_->setFixedWidth(panelWidth);
    const bool narrowTextRow = clientSize.width() - panelWidth < wideTextRowWidth_;
    if (narrowTextRow != textRowNarrow_) {
        textRowNarrow_ = narrowTextRow;
        SetTextRowNarrow(widgets_, narrowTextRow);
    }
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::buildMenu()
{
    menus_ = std::make_unique<MainMenus>(menuBar(), [this](int command) { menuCommand(command); });
    for (const MenuEntry& entry : MenuTable())
        if (entry.Mirrors != 0)
            menus_->controlEnabled(entry.Mirrors, isEnabled(entry.Mirrors));
}

void MainWindow::menuCommand(int command)
{
    switch (command) {
    case ctl::MenuExit:
        // Leaving by the menu asks about unsaved changes like every other way out.
        close();
        return;
    case ctl::MenuHelp:
        openHelpPage();
        return;
    case ctl::MenuAbout:
        showAbout();
        return;
    default:
        break;
    }
    if (editor_)
        editor_->command(command, Qt::NoModifier);
}

QAction* MainWindow::menuAction(int command) const { return menus_ ? menus_->action(command) : nullptr; }

void MainWindow::setRecentLayouts(const QStringList& paths) { menus_->setRecentLayouts(paths); }

void MainWindow::connectControls()
{
    for (const auto& [id, w] : widgets_.byId) {
        const int cid = id;
        if (auto* edit = qobject_cast<EditBox*>(w)) {
            connect(edit, &EditBox::userEdited, this, [this](int i) {
                if (editor_)
                    editor_->editChanged(i);
            });
            connect(edit, &EditBox::focusChanged, this, [this](int i, bool in) {
                if (editor_)
                    editor_->editFocus(i, in);
            });
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (cid == ctl::FontCombo)
                connect(combo, &QComboBox::textActivated, this, [this, combo, cid](const QString& typed) {
                    // Only an installed family is chosen; a name that is not
                    // one stays in the field and changes nothing.
                    const int found = combo->findText(typed.trimmed(), Qt::MatchFixedString);
                    if (found < 0 || !editor_)
                        return;
                    {
                        const QSignalBlocker block(combo);
                        combo->setCurrentIndex(found);
                    }
                    editor_->comboChanged(cid);
                });
            else
                connect(combo, &QComboBox::activated, this, [this, cid] {
                    if (editor_)
                        editor_->comboChanged(cid);
                });
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            // Only the user's choices: the editor's own setComboSelection blocks signals.
            connect(list, &QListWidget::currentRowChanged, this, [this, cid] {
                if (editor_)
                    editor_->comboChanged(cid);
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // clicked() comes only from the user, after a check box took its new state.
            connect(button, &QAbstractButton::clicked, this, [this, cid] { onCommand(cid); });
        }
    }
}

void MainWindow::onCommand(int id)
{
    if (id == ctl::HelpVideos) {
        openHelpPage();
        return;
    }
    if (editor_)
        editor_->command(id, QApplication::keyboardModifiers());
}

QString MainWindow::HelpPagePath()
{
    // In the installed data folder, or in the source tree above a build folder.
    return FindProgramFile(QCoreApplication::applicationDirPath(), kHelpPageInstalled, kHelpPageRelative);
}

void MainWindow::openHelpPage()
{
    const QString page = HelpPagePath();
    const auto open = urlOpener_ ? urlOpener_ : [this](const QUrl& url) { return launchBrowser(url); };
    if (page.isEmpty() || !open(QUrl::fromLocalFile(page)))
        helpNotShown(page);
}

bool MainWindow::launchBrowser(const QUrl& url)
{
    // xdg-open says whether anything could show the page (Qt's own call only
    // says whether xdg-open started); it may also stay until the browser is
    // closed, so it is not waited for.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(url);
    auto* process = new QProcess(this);
    const QString page = url.toLocalFile();
    connect(process, &QProcess::finished, this, [this, process, page](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            helpNotShown(page);
    });
    process->setProgram(xdgOpen);
    process->setArguments({url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (process->waitForStarted(3000))
        return true;
    process->deleteLater();
    return false;
}

void MainWindow::helpNotShown(const QString& page)
{
    // Nothing showed it: say where it is rather than leave the user guessing.
    QMessageBox box(QMessageBox::Information, kProgramDisplayName,
                    page.isEmpty() ? kHelpMissing : kHelpNotShown.arg(QDir::toNativeSeparators(page)), QMessageBox::Ok,
                    this);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void MainWindow::showAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void MainWindow::closeWithoutOffer()
{
    skipOffer_ = true;
    close();
    skipOffer_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!skipOffer_ && editor_ && !editor_->offerToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // Opening may ask questions; let the drag finish first.
    QTimer::singleShot(0, this, [this, path] {
        if (editor_)
            editor_->openFile(path);
    });
}

void MainWindow::clientPaint(QPainter& painter, const QRect& dirty)
{
    painter.fillRect(dirty, palette().color(QPalette::Window));
    if (!editor_)
        return;
    painting_ = true;
    editor_->paint();
    painting_ = false;
    // What the editor changed outside this paint's area is shown by the next.
    const QRegion late = paintedLate_ - QRegion(dirty);
    paintedLate_ = QRegion();
    if (!late.isEmpty())
        QTimer::singleShot(0, client_, [client = client_, late] { client->update(late); });
    const QImage& surface = editor_->surface();
    if (surface.isNull())
        return;
    // The editor owns the preview and the swatches; under the panels its
    // surface holds nothing the user should see (swatches drawn before the
    // panel had its final place, for one).
    QRegion shown(dirty);
    shown -= panelScroll_->geometry();
    shown -= widgets_.topRow->geometry();
    const QRect viewport(panelScroll_->viewport()->mapTo(client_, QPoint(0, 0)), panelScroll_->viewport()->size());
    shown += controlRect(ctl::Palette).intersected(viewport).intersected(dirty);
    painter.setClipRegion(shown);
    // The surface holds device pixels: the dirty rectangle's own, one for
    // one, where the editor placed them.
    painter.drawImage(QRectF(dirty), surface, QRectF(DeviceRect(dirty, surface.devicePixelRatio())));
}

void MainWindow::noteInput(const QInputEvent* event)
{
    lastInputStamp_ = event->timestamp();
    sinceLastInput_.restart();
}

bool MainWindow::isDiscarded(const QInputEvent* event) const
{
    return discardArmed_ && event->timestamp() <= discardUpTo_;
}

void MainWindow::clientMouse(QMouseEvent* event)
{
    if (!editor_)
        return;
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The second press of a double click selects nothing: the first
        // press already did all a click does.
        if (event->button() == Qt::LeftButton)
            break;
        editor_->mousePressed(at, event->button(), event->modifiers());
        break;
    case QEvent::MouseButtonPress:
        editor_->mousePressed(at, event->button(), event->modifiers());
        break;
    case QEvent::MouseButtonRelease:
        editor_->mouseReleased(at, event->button(), event->modifiers());
        break;
    case QEvent::MouseMove:
        editor_->mouseMoved(at, event->buttons(), event->modifiers());
        break;
    default:
        break;
    }
}

void MainWindow::clientKey(QKeyEvent* event)
{
    // The panel's widgets are children of the client area: a key one of them
    // left unused arrives here too, and is not the board's.
    if (QApplication::focusWidget() != client_) {
        event->ignore();
        return;
    }
    // A held arrow repeats faster than a step redraws: repeats that queued
    // up during the step are dropped with the clicks, or the selection would
    // run on after the key is let go.
    if (!editor_ || (event->isAutoRepeat() && isDiscarded(event))) {
        event->accept();
        return;
    }
    // Ctrl or Shift pressed on the way to an arrow is no input of its own: it
    // must not end a run of nudges.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        event->ignore();
        return;
    default:
        break;
    }
    if (editor_->boardKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != client_ && focus->window() == this) {
        QApplication::sendEvent(focus, event);
        return;
    }
    event->ignore();
}

QString MainWindow::clientToolTip(QPoint at) const
{
    const QString swatch = editor_ ? editor_->toolTipAt(at) : QString();
    if (!swatch.isEmpty())
        return swatch;
    return controlRect(ctl::Palette).contains(at) ? ControlToolTip(ctl::Palette) : QString();
}

void MainWindow::clientResized(QSize size)
{
    fitPanelTo(size);
    // The editor places the preview under the edit boxes and the swatches in
    // their box: they must stand where the new arrangement puts them before
    // it looks.
    // Inner layouts first: the outer one sizes them by what they now need.
    widgets_.topRow->layout()->activate();
    widgets_.leftPanel->layout()->activate();
    client_->layout()->invalidate();
    client_->layout()->activate();
    if (editor_)
        editor_->resized(size);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    const bool click = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease
        || t == QEvent::MouseButtonDblClick;
    const bool input = click || t == QEvent::KeyPress;
    if (input && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        auto* e = static_cast<QInputEvent*>(event);
        if (click && isDiscarded(e))
            return true;
        noteInput(e);
        // A menu shortcut works wherever the focus is. The edit boxes claim
        // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y for their own undo, which would
        // change texts behind the board's history: the menu takes them first.
        if (t == QEvent::KeyPress && menus_ && menus_->takeShortcut(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::discardQueuedClicks()
{
    // Window-system stamps and our clock both count milliseconds: what was
    // stamped up to now, measured from the input that started the work, was
    // queued while the work ran.
    discardUpTo_ = lastInputStamp_ + quint64(sinceLastInput_.isValid() ? sinceLastInput_.elapsed() : 0);
    discardArmed_ = true;
}

void MainWindow::setDragCursor(DragCursor cursor)
{
    if (cursor == DragCursor::None)
        client_->unsetCursor();
    else
        client_->setCursor(DragCursorFor(cursor));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A drag whose window went to the background would wait for a release
    // that may never reach us: it ends there, changing nothing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && editor_)
        editor_->activationLost();
}

void MainWindow::postAfterPaint()
{
    QTimer::singleShot(0, this, [this] {
        if (editor_)
            editor_->afterPaint();
    });
}

void MainWindow::postTimer(int timerId, int milliseconds)
{
    QTimer::singleShot(milliseconds, this, [this, timerId] {
        if (editor_)
            editor_->timer(timerId);
    });
}

void MainWindow::centerPointer()
{
    QCursor::setPos(mapToGlobal(rect().center()));
}

void MainWindow::scheduleCommand(int id, int milliseconds)
{
    QTimer*& timer = scheduled_[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, id] {
            if (editor_)
                editor_->scheduledCommand(id);
        });
    }
    timer->start(milliseconds);
}

QWidget* MainWindow::control(int id) const
{
    auto it = widgets_.byId.find(id);
    return it == widgets_.byId.end() ? nullptr : it->second;
}

QWidget* MainWindow::clientArea() const { return client_; }

MainWindow::Unshown& MainWindow::unshown(int id) { return unshown_[id]; }

const MainWindow::Unshown* MainWindow::unshownOrNull(int id) const
{
    auto it = unshown_.find(id);
    return it == unshown_.end() ? nullptr : &it->second;
}

void MainWindow::enable(int id, bool on)
{
    QWidget* w = control(id);
    if (!w) {
        unshown(id).enabled = on;
        return;
    }
    if (auto* g = qobject_cast<PanelGroupBox*>(w))
        g->setCaptionEnabled(on);
    else
        w->setEnabled(on);
    if (menus_)
        menus_->controlEnabled(id, on);
    if (id == ctl::Palette)
        client_->update(controlRect(id));
}

bool MainWindow::isEnabled(int id) const
{
    const QWidget* w = control(id);
    if (!w) {
        const Unshown* u = unshownOrNull(id);
        return u && u->enabled;
    }
    if (auto* g = qobject_cast<const PanelGroupBox*>(w))
        return g->captionEnabled();
    // The control's own state, whatever the window around it is doing.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

void MainWindow::show(int id, bool visible)
{
    if (QWidget* w = control(id))
        w->setVisible(visible);
    else
        unshown(id).visible = visible;
}

bool MainWindow::isVisible(int id) const
{
    if (const QWidget* w = control(id))
        return !w->isHidden();
    const Unshown* u = unshownOrNull(id);
    return u && u->visible;
}

void MainWindow::check(int id, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(control(id))) {
        if (b->isCheckable())
            b->setChecked(on);
        return;
    }
    unshown(id).checked = on;
}

bool MainWindow::isChecked(int id) const
{
    if (auto* b = qobject_cast<const QAbstractButton*>(control(id)))
        return b->isChecked();
    const Unshown* u = unshownOrNull(id);
    return u && u->checked;
}

void MainWindow::setCaption(int id, const QString& caption)
{
    if (QWidget* w = control(id)) {
        SetWidgetCaption(w, caption);
        // The arrows of the size and move groups name what they now act on.
        for (const ControlSpec& spec : ControlTable()) {
            QWidget* button = spec.ParentGroup == id && spec.Image != StepImage::None ? control(spec.Id) : nullptr;
            if (button) {
                button->setAccessibleName(StepButtonName(spec.Id, caption));
                button->setToolTip(StepButtonToolTip(spec.Id, button->accessibleName()));
            }
        }
        if (id == ctl::Palette)
            client_->update(controlRect(id));
        return;
    }
    unshown(id).caption = caption;
}

QString MainWindow::caption(int id) const
{
    if (const QWidget* w = control(id))
        return WidgetCaption(w);
    const Unshown* u = unshownOrNull(id);
    return u ? u->caption : QString();
}

void MainWindow::setText(int id, const QString& text)
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<EditBox*>(w)) {
        edit->setCrLfText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            const QSignalBlocker block(combo);
            const int found = combo->findText(text, Qt::MatchFixedString);
            if (found >= 0)
                combo->setCurrentIndex(found);
            combo->setEditText(text);
        }
    } else if (qobject_cast<QLabel*>(w)) {
        SetWidgetCaption(w, text);
    } else if (!w) {
        unshown(id).text = text;
    }
}

QString MainWindow::text(int id) const
{
    const QWidget* w = control(id);
    if (auto* edit = qobject_cast<const EditBox*>(w))
        return edit->crLfText();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (qobject_cast<const QLabel*>(w))
        return WidgetCaption(w);
    const Unshown* u = unshownOrNull(id);
    return u ? u->text : QString();
}

void MainWindow::setReadOnly(int id, bool readOnly)
{
    auto* edit = qobject_cast<EditBox*>(control(id));
    if (!edit || edit->isReadOnly() == readOnly)
        return;
    edit->setReadOnly(readOnly);
    // The style sheet greys a box that takes no typing; it reads the property
    // only when the widget is polished.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
}

bool MainWindow::isReadOnly(int id) const
{
    auto* edit = qobject_cast<const EditBox*>(control(id));
    return edit && edit->isReadOnly();
}

void MainWindow::setPlaceholder(int id, const QString& text)
{
    if (auto* edit = qobject_cast<EditBox*>(control(id)))
        edit->setPlaceholderText(text);
}

QString MainWindow::placeholder(int id) const
{
    auto* edit = qobject_cast<const EditBox*>(control(id));
    return edit ? edit->placeholderText() : QString();
}

void MainWindow::setSelection(int id, int start, int end)
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<EditBox*>(w)) {
        edit->setCrLfSelection(start, end);
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        QLineEdit* line = combo->lineEdit();
        const int length = int(line->text().size());
        const int a = qBound(0, start, length);
        const int b = end < 0 ? length : qBound(0, end, length);
        line->setSelection(a, b - a);
    }
}

int MainWindow::selectionStart(int id) const
{
    const QWidget* w = control(id);
    if (auto* edit = qobject_cast<const EditBox*>(w))
        return edit->crLfSelectionStart();
    if (auto* combo = qobject_cast<const QComboBox*>(w); combo && combo->lineEdit())
        return combo->lineEdit()->hasSelectedText() ? combo->lineEdit()->selectionStart()
                                                    : combo->lineEdit()->cursorPosition();
    return 0;
}

int MainWindow::selectionEnd(int id) const
{
    const QWidget* w = control(id);
    if (auto* edit = qobject_cast<const EditBox*>(w))
        return edit->crLfSelectionEnd();
    if (auto* combo = qobject_cast<const QComboBox*>(w); combo && combo->lineEdit())
        return combo->lineEdit()->hasSelectedText() ? combo->lineEdit()->selectionEnd()
                                                    : combo->lineEdit()->cursorPosition();
    return 0;
}

void MainWindow::setFocus(int id)
{
    if (id == ctl::BoardView)
        client_->setFocus(Qt::OtherFocusReason);
    else if (QWidget* w = control(id))
        w->setFocus(Qt::OtherFocusReason);
}

int MainWindow::focusedControl() const
{
    if (QApplication::focusWidget() == client_)
        return ctl::BoardView;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok && control(id) == w)
            return id;
        if (w == this)
            break;
    }
    return 0;
}

void MainWindow::setComboItems(int id, const QStringList& items)
{
    if (auto* list = qobject_cast<QListWidget*>(control(id))) {
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
        list->setCurrentRow(-1);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        return;
    }
    Unshown& u = unshown(id);
    u.items = items;
    u.selection = -1;
}

QStringList MainWindow::comboItems(int id) const
{
    if (auto* list = qobject_cast<const QListWidget*>(control(id))) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control(id))) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    const Unshown* u = unshownOrNull(id);
    return u ? u->items : QStringList();
}

void MainWindow::setComboSelection(int id, int index)
{
    if (auto* list = qobject_cast<QListWidget*>(control(id))) {
        const QSignalBlocker block(list);
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
        if (list->currentItem())
            list->scrollToItem(list->currentItem());
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        return;
    }
    Unshown& u = unshown(id);
    u.selection = index >= 0 && index < u.items.size() ? index : -1;
}

int MainWindow::comboSelection(int id) const
{
    if (auto* list = qobject_cast<const QListWidget*>(control(id)))
        return list->currentRow();
    if (auto* combo = qobject_cast<const QComboBox*>(control(id)))
        return combo->currentIndex();
    const Unshown* u = unshownOrNull(id);
    return u ? u->selection : -1;
}

QRect MainWindow::controlRect(int id) const
{
    const QWidget* w = control(id);
    // Client coordinates exist only for what lies on the client area (not the check panel).
    if (!w || !client_->isAncestorOf(w))
        return {};
    return QRect(w->mapTo(client_, QPoint(0, 0)), w->size());
}

QSize MainWindow::clientSize() const { return client_->size(); }

double MainWindow::clientPixelRatio() const { return client_->devicePixelRatioF(); }

void MainWindow::setWindowTitle(const QString& title) { QMainWindow::setWindowTitle(title); }

void MainWindow::showStatus(const QString& text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text, kStatusMillis);
}
void MainWindow::setWindowModified(bool modified) { QMainWindow::setWindowModified(modified); }
void MainWindow::invalidate(const QRect& area)
{
    if (painting_)
        paintedLate_ += area;
    else
        client_->update(area);
}

void MainWindow::invalidate()
{
    // A request made during a paint is answered by the next one: the paint
    // under way may cover only part of the client.
    invalidate(client_->rect());
}

} // namespace sw
