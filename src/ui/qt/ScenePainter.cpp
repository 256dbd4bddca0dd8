#include "ui/qt/ScenePainter.h"

#include <algorithm>
#include <vector>

namespace kestra::ui::qt {

namespace {

const QColor kTableGreen(20, 60, 40);

QColor FromColourRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRectF Rect(const Control& c) { return QRectF(c.left(), c.top(), c.width(), c.height()); }

QFont CaptionFont(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(points > 0 ? points : 9);
    return font;
}

void PaintText(QPainter& painter, const Control& c, const QString& text, QColor colour) {
    painter.setFont(CaptionFont(c.fontSize()));
    painter.setPen(colour);
    painter.drawText(Rect(c), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void PaintControl(QPainter& painter, const Control& c, SpriteCache& sprites) {
    switch (c.kind()) {
        case ControlKind::Picture:
        case ControlKind::Button:
            if (const QPixmap* pixmap = c.sprite() >= 0 ? sprites.Get(c.sprite()) : nullptr) {
                if (c.stretch())
                    painter.drawPixmap(Rect(c), *pixmap, QRectF(pixmap->rect()));
                else
                    painter.drawPixmap(QPointF(c.left(), c.top()), *pixmap);
            }
            break;
        case ControlKind::Label: PaintText(painter, c, c.caption(), FromColourRef(c.colour())); break;
        case ControlKind::List:
            PaintText(painter, c, c.lines().isEmpty() ? QString() : c.lines().last(), Qt::white);
            break;
        case ControlKind::TextBox:
            painter.fillRect(Rect(c), QColor(255, 255, 255, 230));
            PaintText(painter, c, c.caption(), Qt::black);
            break;
    }
}

// Visible controls other than the surface, back to front.
std::vector<const Control*> InZOrder(const Window& window, const Control* surface) {
    std::vector<const Control*> order;
    order.reserve(window.controls().size());
    for (const auto& [key, control] : window.controls())
        if (control->visible() && control.get() != surface) order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->z() < b->z(); });
    return order;
}

}  // namespace

void PaintWindow(QPainter& painter, const Window& window, SpriteCache& sprites) {
    painter.fillRect(QRect(0, 0, window.geometry().width, window.geometry().height), kTableGreen);
    const Control* surface = window.Find(QStringLiteral("Pic1"));
    if (surface) {
        PaintControl(painter, *surface, sprites);
        painter.translate(surface->left(), surface->top());
    }
    for (const Control* c : InZOrder(window, surface)) PaintControl(painter, *c, sprites);
}

const Control* ControlAt(const Window& window, QPointF point) {
    const Control* surface = window.Find(QStringLiteral("Pic1"));
    const QPointF local = surface ? point - QPointF(surface->left(), surface->top()) : point;
    const auto order = InZOrder(window, surface);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->enabled() && Rect(**it).contains(local)) return *it;
    return surface;
}

}  // namespace kestra::ui::qt
