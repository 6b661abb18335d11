#pragma once
// Drawing through the shared picture cache (platform/picture_cache.h): a
// picture painted by code once per look, size, place within a device pixel and
// device pixel ratio, then blitted. For bitmap faces of switches, LEDs,
// selectors and sliders, lamps, digit cells and map pictures.
//
//   drawCached(p, "toggle|lever|on|" + colourKey, rect,
//              [&](QPainter& cp, const QRectF& r) { paintLever(cp, r, true); });

#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace instruments::kit {

// Paints the picture into `r`, in the coordinates of the cached picture.
using CachedPaint = std::function<void(QPainter& p, const QRectF& r)>;

// Draws `key` into `r` at the painter's ratio; `paint` runs only when the cache
// has no picture of this key, size, sub-pixel place and ratio. `pad` logical
// pixels around r are kept too (antialiased edges, outlines).
void drawCached(QPainter& p, const QString& key, const QRectF& r, const CachedPaint& paint, double pad = 1);

// `r` with its top left corner moved onto the device pixel grid of `dpr`, so
// that equal pictures at different places share one cached picture.
QRectF snappedToPixels(const QRectF& r, double dpr);

}  // namespace instruments::kit
