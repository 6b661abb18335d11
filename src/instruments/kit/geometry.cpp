/*
 * Converts between dial angles and points, measures the distance from a point to a segment, and
 * bounds turned rectangles.
 */
#include "instruments/kit/geometry.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace instruments::kit {

namespace {
double rad(double deg) { return deg * std::numbers::pi / 180.0; }
}  // namespace

QPointF polar(QPointF c, double r, double deg) {
    // The y offset is negated because screen y grows downward: 90 degrees at radius 10 from (0, 0)
    // gives (10, 0).
    return {c.x() + r * std::sin(rad(deg)), c.y() - r * std::cos(rad(deg))};
}

double angleOf(QPointF c, QPointF p) {
    // This is atan2 of the rightward offset against the upward offset. A point straight left gives
    // -90, which wraps to 270.
    const double a = std::atan2(p.x() - c.x(), -(p.y() - c.y())) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // A zero-length segment measures to a. Otherwise the projection is clamped to the segment's
    // ends.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

QRectF turnedRect(const QRectF& local, QPointF origin, double degrees) {
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.rotate(degrees);
    return t.mapRect(local);
}

}  // namespace instruments::kit
