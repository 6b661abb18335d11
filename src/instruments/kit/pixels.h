#pragma once
// Device pixels: the ratio a painter paints at, and coordinates snapped so
// that thin straight lines cover whole device pixels (crisp at 1x and 2x).

#include <QPointF>
#include <QRectF>
#include <QtGlobal>
#include <cmath>

class QPixmap;
class QRect;

class QPainter;
class QWidget;

namespace instruments::kit {

// The device pixels per logical pixel that the painter paints at now, in
// quarter steps (read before any world transform is set).
qreal effectiveDpr(const QPainter& p);
// The same for a paint of the widget on its screen.
qreal effectiveDpr(const QWidget& w);

// x (or y) moved by at most half a device pixel so that a horizontal (vertical)
// line of `width` logical pixels at it starts and ends on device pixel edges.
// Left as it is under a rotating or shearing transform.
double crispX(const QPainter& p, double x, double width);
double crispY(const QPainter& p, double y, double width);

// The device pixels that `logical` covers at `dpr` (partly covered ones included).
QRect devicePixelsOf(const QRectF& logical, qreal dpr);
// The first device pixel whose centre lies at or beyond `edge` (device coordinates).
inline int firstPixelFrom(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }
// The device pixels whose centres lie within `device`.
QRect pixelsCentredIn(const QRectF& device);

// Draws the part `source` (in the picture's device pixels) of a picture made
// at the painter's ratio to the same device pixels of the painter, one to one:
// a plain copy, without scaling, whatever the painter's ratio.
void blitDevicePixels(QPainter& p, const QPixmap& picture, const QRect& source);
// The same for an opaque part, which replaces what it covers instead of being
// blended over it.
void copyDevicePixels(QPainter& p, const QPixmap& picture, const QRect& source);

// Whether every pixel of `picture` within `device` (its device pixels) is
// wholly opaque: such a part can be copied instead of blended.
bool opaqueWithin(const QPixmap& picture, const QRect& device);

// A picture found opaque (or not), kept until the picture is made again.
struct OpacityMemo {
    qint64 picture = 0;
    bool opaque = false;
    bool of(const QPixmap& pm, const QRect& device);
};

}  // namespace instruments::kit
