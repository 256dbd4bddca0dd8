#pragma once
// Drawing the Scene smaller than its own pixels: a table window larger than the screen's free
// area is shown scaled down to fit, so that every part of it stays on the screen. The Scene
// keeps its own pixels; only what reaches the screen (window places and sizes, painting, the
// native text boxes) is scaled, and input is mapped back.

#include <QRect>
#include <QRegion>

#include "ui/Scene.h"

namespace kestra::ui::qt {

class ViewScale {
public:
    ViewScale() = default;
    explicit ViewScale(double factor) : factor_(factor) {}

    // The largest factor up to 1 at which `window` fits into `available`; 1 when either is
    // empty (nothing known to fit into).
    static ViewScale ToFit(QSize window, QRect available);

    double factor() const { return factor_; }
    bool identity() const { return factor_ == 1.0; }

    // A Scene window's place on the screen.
    QRect ToScreen(const WindowGeometry& g) const;
    // Where a window the window system moved stands in the Scene (its size stays the Scene's).
    WindowGeometry ToScene(QPoint screenPos, const WindowGeometry& sceneGeometry) const;
    // Scene pixels of a window to its widget's pixels, and back.
    QRectF ToView(const QRectF& r) const;
    QPointF ToScene(QPointF viewPoint) const;
    // Whole pixels covering every pixel the region's pixels reach in the other space.
    QRegion ToView(const QRegion& sceneRegion) const;
    QRegion ToScene(const QRegion& viewRegion) const;

private:
    double factor_ = 1.0;
};

}  // namespace kestra::ui::qt
