#pragma once
// Shapes given as point lists in a 0..1000 box (arrow ends, LED stars, pointer
// outlines), placed into any rectangle.

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>

namespace instruments::kit {

// Reads "x1,y1, x2,y2, ..." (blanks anywhere); nothing for an odd count, a
// non-number or a coordinate outside 0..1000.
std::optional<QPolygonF> parseBoxPoints(const QString& text);

// The polygon of box points scaled into `r`; `mirrored` flips it left to right.
QPolygonF placeInBox(const QPolygonF& boxPoints, const QRectF& r, bool mirrored = false);

}  // namespace instruments::kit
