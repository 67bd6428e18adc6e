#pragma once
// The main window's client area: shows the editor's surface (preview and
// palette swatches) under the controls and passes its pointer input on, and
// the keys pressed while the board has the focus.
#include <QWidget>

namespace sw {

class MainWindow;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    ClientArea(MainWindow* owner, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The board draws no focus frame. QWidget's own handlers repaint the
    // whole area, preview and all, every time the focus comes or goes: an
    // arrow key or a click on the board moves it there and back.
    void focusInEvent(QFocusEvent*) override { }
    void focusOutEvent(QFocusEvent*) override { }

private:
    MainWindow* owner_;
};

} // namespace sw
