/*
 * Draws a Scene's main window into a frameless widget and keeps the widget's title, geometry,
 * visibility and raise state in step with the Scene. A Scene change posts a zero-delay Sync, which
 * clears the Scene's changed flag, copies the window settings through ApplyWindow and schedules a
 * repaint; RepaintNow does the same but paints before returning. paintEvent hands the widget's
 * painter to the static PaintScene. PaintScene draws the surface control first, then the other
 * visible controls in z order relative to it, taking pictures from a SpriteCache that decodes each
 * sprite id once. Minimise, restore and resize done by the window system go back out through
 * onStateChanged.
 */
#include "ui/qt/SceneView.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kestra::ui::qt {

namespace {

// Takes the low byte as red, the next as green and the third as blue, ignoring the top byte:
// 0x00204080 gives red 0x80, green 0x40, blue 0x20.
QColor FromColourRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRectF Rect(const Control& c) { return QRectF(c.left(), c.top(), c.width(), c.height()); }

QFont CaptionFont(double points) {
    QFont font(QStringLiteral("SimSun"));
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    // A size of zero or less falls back to 9 points.
    font.setPointSizeF(points > 0 ? points : 9);
    return font;
}

void PaintControl(QPainter& painter, const Control& c, SpriteCache& sprites) {
    switch (c.kind()) {
        case ControlKind::Picture:
        case ControlKind::Button:
            // A negative sprite id, or one whose picture failed to load, draws nothing.
            if (const QPixmap* pixmap = c.sprite() >= 0 ? sprites.Get(c.sprite()) : nullptr) {
                if (c.stretch())
                    painter.drawPixmap(Rect(c), *pixmap, QRectF(pixmap->rect()));
                else
                    painter.drawPixmap(QPointF(c.left(), c.top()), *pixmap);
            }
            break;
        case ControlKind::Label:
            painter.setFont(CaptionFont(c.fontSize()));
            painter.setPen(FromColourRef(c.colour()));
            painter.drawText(Rect(c), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             c.caption());
            break;
        case ControlKind::List: {
            painter.setFont(CaptionFont(c.fontSize()));
            painter.setPen(Qt::white);
            // Only the last line of a list is drawn; an empty list draws an empty string.
            const QString text = c.lines().isEmpty() ? QString() : c.lines().last();
            painter.drawText(Rect(c), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            break;
        }
        case ControlKind::TextBox:
            painter.fillRect(Rect(c), QColor(255, 255, 255, 230));
            painter.setPen(Qt::black);
            painter.setFont(CaptionFont(c.fontSize()));
            // The text is inset 4 pixels from each side of the filled box.
            painter.drawText(Rect(c).adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             c.caption());
            break;
    }
}

}  // namespace

const QPixmap* SpriteCache::Get(int id) {
    auto it = pixmaps_.find(id);
    // A failed load is stored too, as a null pixmap, so a missing file is read only once and keeps
    // returning nullptr.
    if (it == pixmaps_.end()) it = pixmaps_.insert(id, QPixmap(pathOf_(id)));
    return it->isNull() ? nullptr : &*it;
}

SceneView::SceneView(Scene& scene, SpriteCache& sprites)
    : QWidget(nullptr, Qt::FramelessWindowHint), scene_(scene), sprites_(sprites) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Each change posts a zero-delay call; the first one to run clears the changed flag, so the
    // rest return at once and a burst of changes costs one Sync.
    scene_.SetChangeListener([this] { QTimer::singleShot(0, this, [this] { Sync(); }); });
}

void SceneView::PaintScene(QPainter& painter, const Window& window, SpriteCache& sprites) {
    painter.fillRect(QRect(0, 0, window.geometry().width, window.geometry().height),
                     QColor(20, 60, 40));
    const Control* surface = window.Find(QStringLiteral("Pic1"));
    std::vector<const Control*> order;
    order.reserve(window.controls().size());
    // The surface is left out here because it is drawn first, beneath everything else.
    for (const auto& [key, control] : window.controls())
        if (control->visible() && control.get() != surface) order.push_back(control.get());
    // The sort is stable, so controls with equal z keep the order of window.controls().
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->z() < b->z(); });
    // Table elements stand on the surface; the surface stands in the window's frame.
    if (surface) {
        PaintControl(painter, *surface, sprites);
        // From here on, control coordinates are relative to the surface's top-left; without a
        // surface they stay window coordinates.
        painter.translate(surface->left(), surface->top());
    }
    for (const Control* c : order) PaintControl(painter, *c, sprites);
}

void SceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintScene(painter, scene_.main(), sprites_);
}

void SceneView::Sync() {
    if (!scene_.changed()) return;
    scene_.ClearChanged();
    ApplyWindow();
    update();
}

void SceneView::RepaintNow() {
    if (!scene_.changed()) return;
    scene_.ClearChanged();
    ApplyWindow();
    repaint();
}

void SceneView::ApplyWindow() {
    const Window& w = scene_.main();
    // Set while the widget's own show, hide and minimise calls run, so changeEvent does not report
    // them back as the window system's doing.
    syncing_ = true;
    if (windowTitle() != w.caption()) setWindowTitle(w.caption());
    const auto& g = w.geometry();
    // A zero or negative Scene size leaves the widget's geometry as it is.
    if (geometry() != QRect(g.left, g.top, g.width, g.height) && g.width > 0 && g.height > 0)
        setGeometry(g.left, g.top, g.width, g.height);
    const bool minimized = w.state() == WindowState::Minimized;
    if (!w.visible()) {
        hide();
    } else if (minimized && !isMinimized()) {
        showMinimized();
    } else if (!minimized && (!isVisible() || isMinimized())) {
        showNormal();
    }
    // raiseRequests is a counter: any difference from raisesDone_ brings one bring-to-front,
    // however many requests arrived since the last sync.
    if (raisesDone_ != w.raiseRequests()) {
        raisesDone_ = w.raiseRequests();
        BringToFrontOnce();
    }
    syncing_ = false;
}

// Top-most and at once not top-most again, on the native window: changing the widget's
// flags would hide and re-show it and fire another resize.
void SceneView::BringToFrontOnce() {
    if (QWindow* native = windowHandle()) {
        native->setFlags(native->flags() | Qt::WindowStaysOnTopHint);
        native->setFlags(native->flags() & ~Qt::WindowStaysOnTopHint);
    }
    raise();
}

void SceneView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize while not minimised is reported as the Normal state.
    if (!isMinimized() && onStateChanged) onStateChanged(WindowState::Normal);
}

void SceneView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only state changes made outside ApplyWindow reach the listener.
    if (event->type() != QEvent::WindowStateChange || syncing_ || !onStateChanged) return;
    onStateChanged(isMinimized() ? WindowState::Minimized : WindowState::Normal);
}

}  // namespace kestra::ui::qt
