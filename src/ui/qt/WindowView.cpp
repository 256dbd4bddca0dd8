#include "ui/qt/WindowView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

WindowView::WindowView(Window& window, SpriteCache& sprites, const ViewEvents& events, bool isMain)
    : QWidget(nullptr, Qt::FramelessWindowHint | (isMain ? Qt::Window : Qt::Tool)),
      window_(window),
      sprites_(sprites),
      events_(events),
      isMain_(isMain) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WindowView::Apply() {
    applying_ = true;
    if (windowTitle() != window_.caption()) setWindowTitle(window_.caption());
    if (!qFuzzyCompare(windowOpacity(), window_.opacity())) setWindowOpacity(window_.opacity());
    const auto& g = window_.geometry();
    if (g.width > 0 && g.height > 0 && geometry() != QRect(g.left, g.top, g.width, g.height))
        setGeometry(g.left, g.top, g.width, g.height);
    const bool minimized = window_.state() == WindowState::Minimized;
    if (!window_.visible()) {
        if (isVisible()) hide();
    } else if (minimized) {
        if (!isMinimized()) showMinimized();
    } else if (!isVisible() || isMinimized()) {
        showNormal();
    }
    ApplyTopMost();
    if (raisesDone_ != window_.raiseRequests()) {
        raisesDone_ = window_.raiseRequests();
        BringToFrontOnce();
    }
    applying_ = false;
    update();
}

// Flags change on the native window: changing the widget's flags would hide and re-show it
// and fire another resize.
void WindowView::ApplyTopMost() {
    QWindow* native = windowHandle();
    if (!native) return;
    const bool on = native->flags().testFlag(Qt::WindowStaysOnTopHint);
    if (on != window_.topMost()) native->setFlag(Qt::WindowStaysOnTopHint, window_.topMost());
}

void WindowView::BringToFrontOnce() {
    if (QWindow* native = windowHandle()) {
        native->setFlag(Qt::WindowStaysOnTopHint, true);
        native->setFlag(Qt::WindowStaysOnTopHint, window_.topMost());
    }
    raise();
}

void WindowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintWindow(painter, window_, sprites_);
}

void WindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMain_ && !isMinimized() && events_.mainStateChanged)
        events_.mainStateChanged(WindowState::Normal);
}

void WindowView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!isMain_ || applying_ || event->type() != QEvent::WindowStateChange) return;
    if (events_.mainStateChanged)
        events_.mainStateChanged(isMinimized() ? WindowState::Minimized : WindowState::Normal);
}

void WindowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !events_.click) return;
    if (const Control* c = ControlAt(window_, event->position()))
        events_.click(window_.name(), c->name(), c->index());
}

void WindowView::keyPressEvent(QKeyEvent* event) {
    if (!events_.key) return;
    const int key = event->key() == Qt::Key_Escape ? 27 : event->key();
    events_.key(window_.name(), key);
}

void WindowView::closeEvent(QCloseEvent* event) {
    if (isMain_ && events_.mainClosed) {
        event->ignore();  // the client decides; ending the program closes everything
        events_.mainClosed();
        return;
    }
    event->ignore();
}

}  // namespace kestra::ui::qt
