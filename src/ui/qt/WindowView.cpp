#include "ui/qt/WindowView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "ui/qt/ChangedRegion.h"
#include "ui/qt/KeyCodes.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

namespace {

// How long the table stays after asking to be minimised where no minimise is confirmed.
constexpr int kMinimiseGraceMs = 400;

Qt::WindowFlags FlagsOf(bool isMain, bool child) {
    if (child) return Qt::Widget;
    return Qt::FramelessWindowHint | (isMain ? Qt::Window : Qt::Tool);
}

}  // namespace

// A side window with the table as its parent widget: Qt makes it a transient of the table's
// own window (not of the application's hidden leader), so it stays above the table.
WindowView::WindowView(Window& window, SpriteCache& sprites, const ViewEvents& events,
                       const ViewScale& scale, bool isMain, WindowView* table, WindowSystem system)
    : QWidget(isMain ? nullptr : table,
              FlagsOf(isMain, !isMain && table && !system.placesTopLevels)),
      window_(window),
      events_(events),
      scale_(scale),
      isMain_(isMain),
      table_(isMain ? nullptr : table),
      child_(table_ && !system.placesTopLevels),
      states_(system.confirmsMinimise),
      painter_(sprites) {
    // A see-through child is painted over the table beneath it.
    if (!child_ || window_.opacity() >= 1.0) setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QPoint WindowView::Origin() const {
    if (!child_) return {};
    const WindowGeometry& table = table_->window_.geometry();
    return {table.left, table.top};
}

void WindowView::Apply(bool now) {
    if (!pending_.any() && !fresh_) return;
    const bool whole = pending_.whole || fresh_;
    fresh_ = false;
    QRegion dirty = whole ? QRegion() : scale_.ToView(ChangedRegion(painter_, window_, pending_));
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
    if (!child_ && !qFuzzyCompare(windowOpacity(), window_.opacity()))
        setWindowOpacity(window_.opacity());
    const auto& g = window_.geometry();
    const QRect onScreen = scale_.ToScreen(g).translated(-Origin());
    if (g.width > 0 && g.height > 0 && geometry() != onScreen) setGeometry(onScreen);
    const bool minimized = window_.state() == WindowState::Minimized;
    if (!window_.visible()) {
        if (isVisible()) hide();
    } else if (isMain_) {
        ApplyTableState();
    } else if (child_) {
        if (!isVisible()) {
            show();
            raise();
        }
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

void WindowView::ApplyTableState() {
    using Step = TableWindowStates::Step;
    switch (states_.Apply(window_.state(), isVisible(), isMinimized())) {
        case Step::None:
            break;
        case Step::Show:
            showNormal();
            break;
        case Step::Minimise:
            if (states_.minimisedUnconfirmed()) {
                // Nothing tells when a window the player turns to (the lobby, asked to come
                // back at the same moment) is on the screen: the table leaves a moment later,
                // so that the screen is never empty meanwhile.
                QTimer::singleShot(kMinimiseGraceMs, this, [this] {
                    if (states_.minimisedUnconfirmed()) showMinimized();
                });
            } else {
                showMinimized();
            }
            break;
        case Step::Remap:
            // Nothing brings a minimised window back there: a fresh map does. The activation
            // goes through the compositor's activation protocol where it offers one.
            hide();
            showNormal();
            activateWindow();
            break;
    }
    if (!watchingExpose_ && windowHandle()) {
        watchingExpose_ = true;
        windowHandle()->installEventFilter(this);
    }
    NoteOnScreen();
}

void WindowView::NoteOnScreen() {
    if (states_.onScreen() == onScreenReported_) return;
    onScreenReported_ = states_.onScreen();
    if (events_.mainOnScreen) events_.mainOnScreen(onScreenReported_);
}

void WindowView::ReportState(std::optional<WindowState> state) {
    if (state && events_.mainStateChanged) events_.mainStateChanged(*state);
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
        edit->Apply(*control, scale_.ToView(PlaceInWindow(window_, *control)), scale_.factor());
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
    if (child_) {
        if (window_.topMost() && isVisible()) raise();
        return;
    }
    QWindow* native = windowHandle();
    if (!native) return;
    const bool on = native->flags().testFlag(Qt::WindowStaysOnTopHint);
    if (on != window_.topMost()) native->setFlag(Qt::WindowStaysOnTopHint, window_.topMost());
}

void WindowView::BringToFrontOnce() {
    if (QWindow* native = child_ ? nullptr : windowHandle()) {
        native->setFlag(Qt::WindowStaysOnTopHint, true);
        native->setFlag(Qt::WindowStaysOnTopHint, window_.topMost());
    }
    raise();
}

void WindowView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (child_ && window_.opacity() < 1.0) painter.setOpacity(window_.opacity());
    if (scale_.identity()) {
        painter_.Paint(painter, window_, &event->region());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale_.factor(), scale_.factor());
    const QRegion dirty = scale_.ToScene(event->region());
    painter_.Paint(painter, window_, &dirty);
}

void WindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMain_ && !isMinimized()) ReportState(states_.Reported(WindowState::Normal));
}

// The table window's native window is exposed: the window system has mapped it. It counts as
// on the screen once the exposure has been handled, that is once its picture went out.
bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                ReportState(states_.Mapped());
                NoteOnScreen();
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// The user dragged the window: the Scene learns where it is now, so the next change of the
// Scene does not put it back, and windows placed relative to it follow.
void WindowView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (applying_ || !isVisible() || isMinimized()) return;
    const WindowGeometry& g = window_.geometry();
    const QPoint now = geometry().topLeft() + Origin();
    if (scale_.ToScreen(g).topLeft() == now) return;
    window_.SetGeometry(scale_.ToScene(now, g));
}

void WindowView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A child window shares the table's activation; the table reports it.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) {
        if (isMain_) {
            ReportState(states_.Activated());
            NoteOnScreen();
        }
        if (events_.activated) events_.activated(window_.name());
        return;
    }
    if (!isMain_ || applying_ || event->type() != QEvent::WindowStateChange) return;
    ReportState(states_.Reported(isMinimized() ? WindowState::Minimized : WindowState::Normal));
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
    const QPointF at = scale_.ToScene(event->position());
    const Control* c = ControlAt(window_, at);
    // A press on a list's scroll bar pages it, and is nothing else.
    if (c && c->kind() == ControlKind::List && HasScrollBar(*c) && ScrollBarRect(*c).contains(at)) {
        if (events_.scrollList)
            events_.scrollList(window_.name(), c->name(), c->index(),
                               ScrollBarPressTopLine(*c, at.y()));
        return;
    }
    pressed_ = true;
    pressedName_ = c ? c->name() : QString();
    pressedIndex_ = c ? c->index() : -1;
    if (c && c->kind() == ControlKind::List && events_.selectLine) {
        const int line = ListRowAt(*c, at.y());
        if (line >= 0) events_.selectLine(window_.name(), pressedName_, pressedIndex_, line);
    }
    if (events_.mouseDown)
        events_.mouseDown(window_.name(), pressedName_, pressedIndex_, ButtonCode(event->button()));
    StartPendingMove(event->position());
    ShowCursorOf(ControlAt(window_, at, true));
}

void WindowView::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    if (!pressed_) return;
    pressed_ = false;
    const QString name = pressedName_;
    const int index = pressedIndex_;
    if (events_.mouseUp) events_.mouseUp(window_.name(), name, index, ButtonCode(event->button()));
    const Control* c = ControlAt(window_, scale_.ToScene(event->position()));
    const bool same = c && c->name() == name && c->index() == index;
    if (same && event->button() == Qt::LeftButton && events_.click)
        events_.click(window_.name(), name, index);
}

// The wheel scrolls the list under the mouse, three lines a notch.
void WindowView::wheelEvent(QWheelEvent* event) {
    const Control* c = ControlAt(window_, scale_.ToScene(event->position()));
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
    if (dragging_) {
        move((mapToParent(event->position()) - dragOffset_).toPoint());
        return;
    }
    const Control* c = ControlAt(window_, scale_.ToScene(event->position()), true);
    if (events_.mouseMove)
        events_.mouseMove(window_.name(), c ? c->name() : QString(), c ? c->index() : -1);
    ShowCursorOf(c);
}

// The window system moves the window with the mouse while the button stays down; it has to
// start while the press is still being handled. A child window follows the mouse by itself.
void WindowView::StartPendingMove(QPointF press) {
    if (movesDone_ == window_.moveRequests()) return;
    movesDone_ = window_.moveRequests();
    pressed_ = false;
    if (child_) {
        dragging_ = true;
        dragOffset_ = press;
        return;
    }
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
