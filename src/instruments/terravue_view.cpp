/*
 * Maps between map units with y up and widget pixels with y down, scaled so a circle of `radius`
 * around the centre just fits the shorter widget side. toMap inverts toWidget exactly, and panned
 * and zoomed return new views built on those two, leaving this view unchanged.
 */
#include "instruments/terravue_view.h"

#include <algorithm>

namespace instruments {

// Both inputs are guarded: a side under 1 px counts as 1 and radius as at least 1e-9. For example,
// 400×300 px with radius 1000 gives 300 / 2000 = 0.15 px per map unit.
double MapView::scale() const {
    const double side = std::max(1.0, std::min(widget.width(), widget.height()));
    return side / (2 * std::max(radius, 1e-9));
}

QPointF MapView::toWidget(double x, double y) const {
    const double s = scale();
    return {widget.width() / 2 + (x - centerX) * s, widget.height() / 2 - (y - centerY) * s};
}

QPointF MapView::toMap(QPointF p) const {
    const double s = scale();
    return {centerX + (p.x() - widget.width() / 2) / s, centerY - (p.y() - widget.height() / 2) / s};
}

QRectF MapView::visibleMap() const {
    const QPointF a = toMap({0, widget.height()}), b = toMap({widget.width(), 0});
    return QRectF(a, b);  // left/bottom to right/top in map units
}

MapView MapView::panned(QPointF delta) const {
    MapView v = *this;
    const double s = scale();
    v.centerX -= delta.x() / s;
    v.centerY += delta.y() / s;
    return v;
}

MapView MapView::zoomed(double factor, QPointF anchor, double minRadius, double maxRadius) const {
    MapView v = *this;
    if (factor <= 0) return v;
    v.radius = std::clamp(radius / factor, minRadius, maxRadius);
    // Keep the map point under the anchor where it is.
    const QPointF before = toMap(anchor);
    const QPointF after = v.toMap(anchor);
    v.centerX += before.x() - after.x();
    v.centerY += before.y() - after.y();
    return v;
}

}  // namespace instruments
