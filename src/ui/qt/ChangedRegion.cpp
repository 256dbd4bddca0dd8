#include "ui/qt/ChangedRegion.h"

namespace kestra::ui::qt {

namespace {

void Add(QRegion& region, const QRectF& extent) {
    if (!extent.isEmpty()) region += extent.toAlignedRect().adjusted(-1, -1, 1, 1);
}

double Area(const QRect& r) {
    return double(r.width()) * r.height();
}

// Clipping to a region of many pieces (a coin's old and new place, neighbouring coins) costs
// more than painting the few more pixels of its bounding rectangle; pieces far apart (coins
// flying from a seat to the pool) stay apart.
QRegion Simplified(const QRegion& region) {
    const QRect bounds = region.boundingRect();
    double area = 0;
    for (const QRect& r : region) area += Area(r);
    return 2 * area >= Area(bounds) ? QRegion(bounds) : region;
}

}  // namespace

QRegion ChangedRegion(ScenePainter& painter, const Window& window, const WindowChanges& changes) {
    const QRect whole(0, 0, window.geometry().width, window.geometry().height);
    if (changes.whole) return whole;
    QRegion region;
    for (const ControlChange& change : changes.controls) {
        // Everything on the surface stands relative to it and its background lies under all.
        if ((change.now && IsSurface(*change.now)) || (change.before && IsSurface(*change.before)))
            return whole;
        if (change.before) Add(region, painter.Extent(window, *change.before));
        if (change.now) Add(region, painter.Extent(window, *change.now));
    }
    return Simplified(region.intersected(whole));
}

}  // namespace kestra::ui::qt
