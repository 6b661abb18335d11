#pragma once
// Antialiased polygons filled straight into a premultiplied picture: the exact
// area of each device pixel that the polygon covers, accumulated along its
// edges and summed across each row. For the small shapes drawn into sprites
// (needle blades), where the raster engine's general filler costs several
// times as much.

#include <QPointF>
#include <QRect>
#include <QRgb>

class QImage;
class QPainter;
class QColor;
class QTransform;

namespace instruments::kit {

// Fills the polygon `points` (device pixels; simple, either direction) with
// `color` (premultiplied) over `image` (ARGB32 premultiplied). False, having
// drawn nothing, when the polygon reaches outside `clip` or the picture.
bool fillPolygon(QImage& image, const QRect& clip, const QPointF* points, int count, QRgb color);

// The same on the picture a painter paints (its world transform then `local`
// mapping `points`): false, having drawn nothing, unless the painter paints
// a premultiplied picture over it, antialiased, unturned, at full opacity.
bool fillPolygon(QPainter& p, const QTransform& local, const QPointF* points, int count, const QColor& color);

}  // namespace instruments::kit
