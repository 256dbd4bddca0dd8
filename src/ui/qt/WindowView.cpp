#include "ui/qt/WindowView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include "ui/qt/ChangedRegion.h"
#include "ui/qt/KeyCodes.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

WindowView::WindowView(Window& window, SpriteCache& sprites, const ViewEvents& events, bool isMain)
    : QWidget(nullptr, Qt::FramelessWindowHint | (isMain ? Qt::Window : Qt::Tool)),
      window_(window),
      sprites_(sprites),
      events_(events),
      isMain_(isMain),
      painter_(sprites) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WindowView::Apply(bool now) {
    if (!pending_.any() && !fresh_) return;
    const bool whole = pending_.whole || fresh_;
    fresh_ = false;
    QRegion dirty = whole ? QRegion() : ChangedRegion(painter_, window_, pending_);
    // Dropped before the settings are applied: the client may answer them by removing the
    // controls the records name.
    pending_.Clear();
    ApplySettings();
    if (whole) dirty = rect();  // the size the settings gave the window
    if (dirty.isEmpty()) return;
    if (now)
        repaint(dirty);
    else
        update(dirty);
}

void WindowView::ApplySettings() {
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
    ApplyTextBoxes();
    ApplyFocus();
    applying_ = false;
}

void WindowView::ApplyTextBoxes() {
    for (const auto& [slot, control] : window_.controls()) {
        if (control->kind() != ControlKind::TextBox) continue;
        TextBoxEdit*& edit = boxes_[{control->name(), control->index()}];
        if (!edit) {
            const QString name = control->name();
            const int index = control->index();
            TextBoxEdit::Events events;
            events.keyDown = [this, name, index](int key, int caret) {
                return events_.boxKeyDown &&
                       events_.boxKeyDown(window_.name(), name, index, key, caret);
            };
            events.keyPress = [this, name, index](int character, int caret) {
                return events_.boxKeyPress &&
                       events_.boxKeyPress(window_.name(), name, index, character, caret);
            };
            events.edited = [this, name, index](const QString& text, int caret) {
                if (events_.boxEdited) events_.boxEdited(window_.name(), name, index, text, caret);
            };
            edit = new TextBoxEdit(this, std::move(events));  // owned by this widget
            edit->setObjectName(name);
        }
        edit->Apply(*control, PlaceInWindow(window_, *control));
    }
}

// Each focus request of the Scene is carried out once, when the window is showing.
void WindowView::ApplyFocus() {
    if (focusDone_ == window_.focusRequests() || !isVisible()) return;
    focusDone_ = window_.focusRequests();
    auto it = boxes_.find({window_.focusName(), window_.focusIndex()});
    if (it != boxes_.end() && it->second->isVisible()) it->second->setFocus();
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

void WindowView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter_.Paint(painter, window_, &event->region());
}

void WindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMain_ && !isMinimized() && events_.mainStateChanged)
        events_.mainStateChanged(WindowState::Normal);
}

// The user dragged the window: the Scene learns where it is now, so the next change of the
// Scene does not put it back, and windows placed relative to it follow.
void WindowView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (applying_ || !isVisible() || isMinimized()) return;
    WindowGeometry g = window_.geometry();
    const QRect now = geometry();
    if (g.left == now.left() && g.top == now.top()) return;
    g.left = now.left();
    g.top = now.top();
    window_.SetGeometry(g);
}

void WindowView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && events_.activated) {
        events_.activated(window_.name());
        return;
    }
    if (!isMain_ || applying_ || event->type() != QEvent::WindowStateChange) return;
    if (events_.mainStateChanged)
        events_.mainStateChanged(isMinimized() ? WindowState::Minimized : WindowState::Normal);
}

namespace {

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

void WindowView::mousePressEvent(QMouseEvent* event) {
    const Control* c = ControlAt(window_, event->position());
    // A press on a list's scroll bar pages it, and is nothing else.
    if (c && c->kind() == ControlKind::List && HasScrollBar(*c) &&
        ScrollBarRect(*c).contains(event->position())) {
        if (events_.scrollList)
            events_.scrollList(window_.name(), c->name(), c->index(),
                               ScrollBarPressTopLine(*c, event->position().y()));
        return;
    }
    pressed_ = true;
    pressedName_ = c ? c->name() : QString();
    pressedIndex_ = c ? c->index() : -1;
    if (c && c->kind() == ControlKind::List && events_.selectLine) {
        const int line = ListRowAt(*c, event->position().y());
        if (line >= 0) events_.selectLine(window_.name(), pressedName_, pressedIndex_, line);
    }
    if (events_.mouseDown)
        events_.mouseDown(window_.name(), pressedName_, pressedIndex_, ButtonCode(event->button()));
    StartPendingMove();
    ShowCursorOf(ControlAt(window_, event->position(), true));
}

void WindowView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) return;
    pressed_ = false;
    const QString name = pressedName_;
    const int index = pressedIndex_;
    if (events_.mouseUp) events_.mouseUp(window_.name(), name, index, ButtonCode(event->button()));
    const Control* c = ControlAt(window_, event->position());
    const bool same = c && c->name() == name && c->index() == index;
    if (same && event->button() == Qt::LeftButton && events_.click)
        events_.click(window_.name(), name, index);
}

// The wheel scrolls the list under the mouse, three lines a notch.
void WindowView::wheelEvent(QWheelEvent* event) {
    const Control* c = ControlAt(window_, event->position());
    const int notches = event->angleDelta().y() / 120;
    if (!c || c->kind() != ControlKind::List || !HasScrollBar(*c) || notches == 0) {
        event->ignore();
        return;
    }
    const int top = ScrolledTopLine(*c, -3 * notches);
    if (top != c->topLine() && events_.scrollList)
        events_.scrollList(window_.name(), c->name(), c->index(), top);
    event->accept();
}

// The second press of a double click is a press like any other, then the double click.
void WindowView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !events_.doubleClick) return;
    events_.doubleClick(window_.name(), pressedName_, pressedIndex_);
}

void WindowView::mouseMoveEvent(QMouseEvent* event) {
    const Control* c = ControlAt(window_, event->position(), true);
    if (events_.mouseMove)
        events_.mouseMove(window_.name(), c ? c->name() : QString(), c ? c->index() : -1);
    ShowCursorOf(c);
}

// The window system moves the window with the mouse while the button stays down; it has to
// start while the press is still being handled.
void WindowView::StartPendingMove() {
    if (movesDone_ == window_.moveRequests()) return;
    movesDone_ = window_.moveRequests();
    pressed_ = false;
    if (QWindow* native = windowHandle()) native->startSystemMove();
}

void WindowView::ShowCursorOf(const Control* c) {
    switch (c ? c->cursor() : Cursor::Default) {
        case Cursor::Default:
            unsetCursor();
            break;
        case Cursor::Arrow:
            setCursor(Qt::ArrowCursor);
            break;
        case Cursor::Move:
            setCursor(Qt::SizeAllCursor);
            break;
    }
}

void WindowView::keyPressEvent(QKeyEvent* event) {
    if (events_.keyDown) events_.keyDown(window_.name(), KeyCode(*event));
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
