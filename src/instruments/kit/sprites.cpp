#include "instruments/kit/sprites.h"

#include "instruments/kit/widget_paint.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace instruments::kit {

SpriteKey& SpriteKey::add(quint64 v) {
    Q_ASSERT(size < static_cast<int>(words.size()));  // a word left out would let two looks share a sprite
    if (size < static_cast<int>(words.size())) words[static_cast<size_t>(size++)] = v;
    return *this;
}

SpriteKey& SpriteKey::add(double v) { return add(std::bit_cast<quint64>(v == 0 ? 0.0 : v)); }

namespace {

// A shape's key with the painter's scale and the anchor's place within a device pixel.
struct PlacedKey {
    SpriteKey shape;
    quint64 scale;
    int fx, fy;  // 64ths of a device pixel
    bool operator==(const PlacedKey&) const = default;
};

size_t qHash(const PlacedKey& k, size_t seed = 0) noexcept {
    size_t h = qHashMulti(seed, k.scale, k.fx, k.fy, k.shape.size);
    for (int i = 0; i < k.shape.size; ++i) h = qHashMulti(h, k.shape.words[static_cast<size_t>(i)]);
    return h;
}

constexpr int kSubPixel = 64;
constexpr int kMaxSide = 1024;  // device pixels; larger shapes are painted directly

struct Sprites {
    QMutex mutex;
    QCache<PlacedKey, QImage> kept{24 * 1024};  // cost in KiB
    // Hashes of shapes drawn once and not kept (a slot per hash, the last
    // one wins): one that never comes back costs no copy and evicts nothing.
    std::array<size_t, 1024> seen{};
    int renders = 0;
};

Sprites& sprites() {
    static Sprites s;
    return s;
}

// Renders the shape into the top left `box.size()` of this thread's scratch
// image (device pixels relative to the anchor's pixel, the anchor `frac` into
// that pixel). One scratch image keeps one paint engine for every sprite.
// Opaque solid fills stay on the calling thread however tall their edges are.
QImage& render(const QRect& box, QPointF frac, qreal scale, const std::function<void(QPainter&)>& paint,
               const PaintInto& into) {
    thread_local QImage scratch;
    if (scratch.width() < box.width() || scratch.height() < box.height()) {
        const auto grown = [](int have, int need) { return std::max(have, (need + 63) / 64 * 64); };
        scratch = QImage(grown(scratch.width(), box.width()), grown(scratch.height(), box.height()),
                         QImage::Format_ARGB32_Premultiplied);
    }
    scratch.setDevicePixelRatio(1);
    const auto clear = [&] {
        for (int y = 0; y < box.height(); ++y) std::memset(scratch.scanLine(y), 0, static_cast<size_t>(box.width()) * 4);
    };
    clear();
    const QRect clip(QPoint(0, 0), box.size());
    const QTransform world =
        QTransform::fromScale(scale, scale) * QTransform::fromTranslate(frac.x() - box.left(), frac.y() - box.top());
    if (!into || !into(scratch, clip, world)) {
        if (into) clear();
        QPainter sp(&scratch);
        sp.setClipRect(clip);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setTransform(world);
        paint(sp);
    }
    // Drawn one to one onto the device pixels it was rendered for.
    scratch.setDevicePixelRatio(scale);
    return scratch;
}

}  // namespace

namespace {

// A sprite's pixels (kept, or this thread's render) and where they go.
struct Placed {
    QImage image;
    QRect source;    // its pixels to draw
    QPoint topLeft;  // the device pixel the first of them goes to
};

// The sprite of `key` with its anchor at `device` (device pixels, `scale` of
// them a logical pixel); no pixels when it covers none, nothing when it is
// too large for a sprite.
std::optional<Placed> place(qreal scale, QPointF device, const QRectF& bounds, const SpriteKey& key,
                            const std::function<void(QPainter&)>& paint, Keep keep, const PaintInto& into) {
    const QPointF pixel(std::floor(device.x()), std::floor(device.y()));
    const int fx = static_cast<int>(std::lround((device.x() - pixel.x()) * kSubPixel));
    const int fy = static_cast<int>(std::lround((device.y() - pixel.y()) * kSubPixel));
    const QPointF frac(static_cast<double>(fx) / kSubPixel, static_cast<double>(fy) / kSubPixel);
    const QRect box = QRectF(bounds.left() * scale + frac.x(), bounds.top() * scale + frac.y(), bounds.width() * scale,
                             bounds.height() * scale)
                          .toAlignedRect();
    if (box.isEmpty()) return Placed{};
    if (box.width() > kMaxSide || box.height() > kMaxSide) return std::nullopt;

    const PlacedKey k{key, std::bit_cast<quint64>(scale), fx, fy};
    Sprites& s = sprites();
    Placed out{{}, QRect(QPoint(0, 0), box.size()), pixel.toPoint() + box.topLeft()};
    {
        QMutexLocker lock(&s.mutex);
        if (const QImage* hit = s.kept.object(k)) out.image = *hit;
    }
    if (!out.image.isNull()) return out;
    const size_t h = qHash(k);
    bool again = false;
    {
        QMutexLocker lock(&s.mutex);
        ++s.renders;
        size_t& slot = s.seen[h % s.seen.size()];
        again = keep == Keep::Now || slot == h;
        slot = h;
    }
    const QImage& drawn = render(box, frac, scale, paint, into);
    if (!again) {
        out.image = drawn;
        return out;
    }
    out.image = drawn.copy(out.source);
    out.image.setDevicePixelRatio(scale);
    QMutexLocker lock(&s.mutex);
    s.kept.insert(k, new QImage(out.image), std::max<qsizetype>(1, out.image.sizeInBytes() / 1024));
    return out;
}

}  // namespace

bool drawSprite(QPainter& p, QPointF anchor, const QRectF& bounds, const SpriteKey& key,
                const std::function<void(QPainter&)>& paint, Keep keep, const PaintInto& into) {
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return false;
    const std::optional<Placed> s = place(t.m11(), t.map(anchor), bounds, key, paint, keep, into);
    if (!s) return false;
    if (!s->image.isNull()) p.drawImage(t.inverted().map(QPointF(s->topLeft)), s->image, QRectF(s->source));
    return true;
}

bool drawSprite(const DeviceCanvas& canvas, QPointF anchor, const QRectF& bounds, const SpriteKey& key,
                const std::function<void(QPainter&)>& paint, Keep keep, const PaintInto& into) {
    const std::optional<Placed> s = place(canvas.scale, canvas.toDevice(anchor), bounds, key, paint, keep, into);
    if (!s) return false;
    if (!s->image.isNull()) blendPixels(canvas, s->image, s->source, s->topLeft);
    return true;
}

SpriteStats spriteStats() {
    Sprites& s = sprites();
    QMutexLocker lock(&s.mutex);
    return {static_cast<int>(s.kept.count()), static_cast<qint64>(s.kept.totalCost()) * 1024,
            static_cast<qint64>(s.kept.maxCost()) * 1024, s.renders};
}

void clearSprites() {
    Sprites& s = sprites();
    QMutexLocker lock(&s.mutex);
    s.kept.clear();
    s.seen.fill(0);
}

}  // namespace instruments::kit
