/*
 * Turns text into box-point polygons and scales them into rectangles: parseBoxPoints gives points
 * in the 0..1000 box, and placeInBox maps them into a rectangle, optionally mirrored.
 */
#include "instruments/kit/box_polygon.h"

#include <QStringList>

namespace instruments::kit {

std::optional<QPolygonF> parseBoxPoints(const QString& text) {
    QString compact = text;
    compact.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    const QStringList parts = compact.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Empty parts are skipped, so "10,20," still gives one point.
    if (parts.isEmpty() || parts.size() % 2 != 0) return std::nullopt;
    QPolygonF poly;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        bool okX = false, okY = false;
        const double x = parts[i].toDouble(&okX), y = parts[i + 1].toDouble(&okY);
        if (!okX || !okY || x < 0 || x > 1000 || y < 0 || y > 1000) return std::nullopt;
        poly << QPointF(x, y);
    }
    return poly;
}

QPolygonF placeInBox(const QPolygonF& boxPoints, const QRectF& r, bool mirrored) {
    QPolygonF out;
    out.reserve(boxPoints.size());
    for (const QPointF& p : boxPoints) {
        // Example: x 250 in a rectangle 40 wide at left 10 lands at 20, or at 40 when mirrored
        // (750 of 1000).
        const double fx = (mirrored ? 1000 - p.x() : p.x()) / 1000.0;
        out << QPointF(r.left() + fx * r.width(), r.top() + p.y() / 1000.0 * r.height());
    }
    return out;
}

}  // namespace instruments::kit
