#pragma once
// The editor's main window: the control panel built from the control table,
// the client surface the editor paints (preview and palette swatches), the
// menu, and the DialogControls port over the real widgets.
#include "editor/dialog_controls.h"
#include "editor/menu_table.h"
#include "ui/control_panel.h"

#include <QElapsedTimer>
#include <QInputEvent>
#include <QMainWindow>
#include <QRegion>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

class QGridLayout;
class QScrollArea;

class QTimer;

namespace sw {

class EditorInput;
class ClientArea;
class MainMenus;

inline constexpr int kRestoredWidth = 1280;
// How long a status line message stays.
inline constexpr int kStatusMillis = 5000;
inline constexpr int kRestoredHeight = 760;
// Below this the window does not shrink; below the panel's own height the
// panel scrolls, and on a narrow window its two columns become one.
inline constexpr int kMinimumWidth = 800;
inline constexpr int kMinimumHeight = 500;

// When the help page cannot be shown. %1: where it is.
inline const QString kHelpNotShown =
    QStringLiteral("No web browser could show the help page. You can open it yourself:\n\n%1");
inline const QString kHelpMissing = QStringLiteral("The help page (help.html) is not installed with this program.");

class MainWindow : public QMainWindow, public DialogControls {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The editor receiving this window's inputs; set once before showing.
    void setEditor(EditorInput* editor) { editor_ = editor; }

    // The widget of a control, nullptr for the hidden ones.
    QWidget* control(int id) const;
    QWidget* clientArea() const;
    // Where the help page is looked for.
    static QString HelpPagePath();
    // How the help page is handed to the desktop's browser (tests replace it).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { urlOpener_ = std::move(opener); }
    // The menu entry of a command (menu_table.h), nullptr for none.
    QAction* menuAction(int command) const;
    // The area the editing panel scrolls in.
    QScrollArea* panelScrollArea() const { return panelScroll_; }

    // Ends the window without the save offer (the offer was already made).
    void closeWithoutOffer();

    // The widget's own members stay reachable beside the port's by-id ones.
    using QMainWindow::isEnabled;
    using QMainWindow::isVisible;
    using QMainWindow::setFocus;
    using QMainWindow::show;

    // DialogControls
    void enable(int id, bool on) override;
    bool isEnabled(int id) const override;
    void show(int id, bool visible) override;
    bool isVisible(int id) const override;
    void check(int id, bool on) override;
    bool isChecked(int id) const override;
    void setCaption(int id, const QString& caption) override;
    QString caption(int id) const override;
    void setText(int id, const QString& text) override;
    QString text(int id) const override;
    void setReadOnly(int id, bool readOnly) override;
    bool isReadOnly(int id) const override;
    void setPlaceholder(int id, const QString& text) override;
    QString placeholder(int id) const override;
    void setSelection(int id, int start, int end) override;
    int selectionStart(int id) const override;
    int selectionEnd(int id) const override;
    void setFocus(int id) override;
    int focusedControl() const override;
    void setComboItems(int id, const QStringList& items) override;
    QStringList comboItems(int id) const override;
    void setComboSelection(int id, int index) override;
    int comboSelection(int id) const override;
    QRect controlRect(int id) const override;
    QSize clientSize() const override;
    double clientPixelRatio() const override;
    void setWindowTitle(const QString& title) override;
    void showStatus(const QString& text) override;
    void setWindowModified(bool modified) override;
    void setRecentLayouts(const QStringList& paths) override;
    void invalidate() override;
    void invalidate(const QRect& area) override;
    void postAfterPaint() override;
    void postTimer(int timerId, int milliseconds) override;
    void discardQueuedClicks() override;
    void setDragCursor(DragCursor cursor) override;
    void centerPointer() override;
    void scheduleCommand(int id, int milliseconds) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ClientArea;

    // State kept for the controls that have no widget.
    struct Unshown {
        bool enabled = true;
        bool visible = false;
        bool checked = false;
        QString caption;
        QString text;
        QStringList items;
        int selection = -1;
    };

    void buildMenu();
    void connectControls();
    void onCommand(int id);
    void menuCommand(int command);
    void buildPanelScrollArea(QGridLayout* grid);
    // Two columns while the window has room for them beside the text row, one
    // otherwise; the text row's spacing controls go under its boxes when it
    // is narrow.
    void measureLayouts();
    void fitPanelTo(QSize clientSize);
    void openHelpPage();
    bool launchBrowser(const QUrl& url);
    void helpNotShown(const QString& page);
    void showAbout();
    // Input from the client area (already in client coordinates).
    void clientPaint(QPainter& painter, const QRect& dirty);
    void clientMouse(QMouseEvent* event);
    void clientResized(QSize size);
    void clientKey(QKeyEvent* event);
    // The tool tip at a point of the client area: a swatch's colour, else the
    // palette's own tip over the palette.
    QString clientToolTip(QPoint at) const;
    void noteInput(const QInputEvent* event);
    bool isDiscarded(const QInputEvent* event) const;
    Unshown& unshown(int id);
    const Unshown* unshownOrNull(int id) const;

    EditorInput* editor_ = nullptr;
    ClientArea* client_ = nullptr;
    QScrollArea* panelScroll_ = nullptr;
    int twoColumnPanelWidth_ = 0;
    int wideTextRowWidth_ = 0;
    int narrowTextRowWidth_ = 0;
    bool textRowNarrow_ = false;
    std::unique_ptr<MainMenus> menus_;
    std::function<bool(const QUrl&)> urlOpener_;
    ControlWidgets widgets_;
    std::map<int, Unshown> unshown_;
    bool skipOffer_ = false;
    bool painting_ = false;
    // Parts of the client area the editor changed while it was painting.
    QRegion paintedLate_;
    // Clicks stamped before this window-system time were queued while the
    // editor was busy and are dropped.
    quint64 lastInputStamp_ = 0;
    QElapsedTimer sinceLastInput_;
    quint64 discardUpTo_ = 0;
    bool discardArmed_ = false;
    std::map<int, QTimer*> scheduled_; // one single-shot timer per scheduled command
};

} // namespace sw
