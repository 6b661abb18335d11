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
namespace kvs {
class PictureCache;
}

namespace instruments::kit {

// Paints the picture into `r`, in the coordinates of the cached picture.
using CachedPaint = std::function<void(QPainter& p, const QRectF& r)>;

// Draws `key` into `r` at the painter's ratio; `paint` runs only when the cache
// has no picture of this key, size, sub-pixel place and ratio. `pad` logical
// pixels around r are kept too (antialiased edges, outlines). Pictures that
// come and go quickly (texts) may keep to a small cache of their own.
void drawCached(QPainter& p, const QString& key, const QRectF& r, const CachedPaint& paint, double pad = 1,
                kvs::PictureCache* cache = nullptr);

// A small cache for pictures that come and go quickly (texts of displays), kept
// apart so that they do not push faces out of the shared cache.
kvs::PictureCache& transientPictures();

// `r` with its top left corner moved onto the device pixel grid of `dpr`, so
// that equal pictures at different places share one cached picture.
QRectF snappedToPixels(const QRectF& r, double dpr);

}  // namespace instruments::kit
