#pragma once
// Small antialiased shapes that move over a cached face (needles, hands) drawn
// as sprites: a shape is rendered once for its look, its scale and its place
// within a device pixel, and blitted on every paint after that. A shape is
// always drawn through its sprite, so a kept sprite and a fresh one give the
// same pixels. A sprite is kept from the second time its shape is drawn (one
// drawn once, a needle wandering over continuous values, is drawn from the
// render and costs no copy); the least recently drawn sprites go when the kept
// ones outgrow their budget.
//
//   kit::SpriteKey key;
//   key.add(spec.length).add(spec.width).add(degrees);
//   if (!kit::drawSprite(p, pivot, bounds, key, [&](QPainter& sp) { paintAt(sp, QPointF(0, 0)); }))
//       paintAt(p, pivot);  // a painter that cannot take sprites

#include <QRectF>
#include <QtGlobal>
#include <array>
#include <functional>

class QImage;
class QPainter;
class QRect;
class QTransform;

namespace instruments::kit {

struct SpriteKey {
    std::array<quint64, 10> words{};
    int size = 0;
    SpriteKey& add(quint64 v);
    SpriteKey& add(double v);
    bool operator==(const SpriteKey&) const = default;
};

// Draws `paint` (logical coordinates, antialiased, `anchor` at (0, 0), nothing
// outside `bounds` around it) at `anchor`; `paint` runs on the calling thread
// (opaque fills, so that the raster engine keeps them there) and draws no
// sprite itself. False, having drawn nothing, when the
// painter turns or shears, or paints on no raster device: paint directly then.
// `Keep::Now` keeps the sprite from its first draw, for a caller that already
// knows the shape comes back.
// `into`, where given, renders the shape without a painter: into the
// picture, `world` mapping `paint`'s coordinates to its pixels, within the
// clip; false, and `paint` renders it.
enum class Keep { WhenDrawnAgain, Now };
using PaintInto = std::function<bool(QImage& picture, const QRect& clip, const QTransform& world)>;
bool drawSprite(QPainter& p, QPointF anchor, const QRectF& bounds, const SpriteKey& key,
                const std::function<void(QPainter&)>& paint, Keep keep = Keep::WhenDrawnAgain,
                const PaintInto& into = {});

struct DeviceCanvas;
// The same straight onto a paint's pixels; false, having drawn nothing, when
// the shape is too large for a sprite.
bool drawSprite(const DeviceCanvas& canvas, QPointF anchor, const QRectF& bounds, const SpriteKey& key,
                const std::function<void(QPainter&)>& paint, Keep keep = Keep::WhenDrawnAgain,
                const PaintInto& into = {});

struct SpriteStats {
    int kept = 0;        // sprites in the cache
    qint64 bytes = 0;    // their pixels
    qint64 budget = 0;   // the most they may take
    int renders = 0;     // sprites rendered so far
};
SpriteStats spriteStats();
void clearSprites();

}  // namespace instruments::kit
