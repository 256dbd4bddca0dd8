/*
 * Converts between Scene pixels and screen or widget pixels by one factor, rounding positions for
 * window geometry and widening regions so that no touched pixel is missed.
 */
#include "ui/qt/ViewScale.h"

#include <algorithm>
#include <cmath>

namespace kestra::ui::qt {

namespace {

QRegion Mapped(const QRegion& region, double factor) {
    QRegion out;
    for (const QRect& r : region) {
        // Factor 0.5 on rect (3,3,1,1) gives (1.5,1.5,0.5,0.5), which rounds out to (1,1,1,1) and
        // is padded to (0,0,3,3).
        const QRectF scaled(r.left() * factor, r.top() * factor, r.width() * factor,
                            r.height() * factor);
        // One more pixel on every side: a pixel cut by the scaling is painted whole.
        out += scaled.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return out;
}

}  // namespace

ViewScale ViewScale::ToFit(QSize window, QRect available) {
    if (window.isEmpty() || available.isEmpty()) return {};
    const double across = double(available.width()) / window.width();
    const double down = double(available.height()) / window.height();
    // Never above 1, so windows only shrink: 1000x800 into 900x1000 gives min(1, 0.9, 1.25) = 0.9.
    return ViewScale(std::min({1.0, across, down}));
}

QRect ViewScale::ToScreen(const WindowGeometry& g) const {
    if (identity()) return {g.left, g.top, g.width, g.height};
    return {qRound(g.left * factor_), qRound(g.top * factor_), qRound(g.width * factor_),
            qRound(g.height * factor_)};
}

WindowGeometry ViewScale::ToScene(QPoint screenPos, const WindowGeometry& sceneGeometry) const {
    WindowGeometry g = sceneGeometry;
    // Only the position is mapped back: at factor 0.9 a screen x of 450 becomes 500.
    g.left = qRound(screenPos.x() / factor_);
    g.top = qRound(screenPos.y() / factor_);
    return g;
}

QRectF ViewScale::ToView(const QRectF& r) const {
    return {r.left() * factor_, r.top() * factor_, r.width() * factor_, r.height() * factor_};
}

QPointF ViewScale::ToScene(QPointF viewPoint) const {
    return viewPoint / factor_;
}

QRegion ViewScale::ToView(const QRegion& sceneRegion) const {
    return identity() ? sceneRegion : Mapped(sceneRegion, factor_);
}

QRegion ViewScale::ToScene(const QRegion& viewRegion) const {
    return identity() ? viewRegion : Mapped(viewRegion, 1.0 / factor_);
}

}  // namespace kestra::ui::qt
