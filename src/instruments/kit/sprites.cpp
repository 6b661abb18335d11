#include "instruments/kit/sprites.h"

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
QImage& render(const QRect& box, QPointF frac, qreal scale, const std::function<void(QPainter&)>& paint) {
    thread_local QImage scratch;
    if (scratch.width() < box.width() || scratch.height() < box.height()) {
        const auto grown = [](int have, int need) { return std::max(have, (need + 63) / 64 * 64); };
        scratch = QImage(grown(scratch.width(), box.width()), grown(scratch.height(), box.height()),
                         QImage::Format_ARGB32_Premultiplied);
    }
    scratch.setDevicePixelRatio(1);
    for (int y = 0; y < box.height(); ++y) std::memset(scratch.scanLine(y), 0, static_cast<size_t>(box.width()) * 4);
    {
        QPainter sp(&scratch);
        sp.setClipRect(QRect(QPoint(0, 0), box.size()));
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(frac.x() - box.left(), frac.y() - box.top());
        sp.scale(scale, scale);
        paint(sp);
    }
    // Drawn one to one onto the device pixels it was rendered for.
    scratch.setDevicePixelRatio(scale);
    return scratch;
}

}  // namespace

bool drawSprite(QPainter& p, QPointF anchor, const QRectF& bounds, const SpriteKey& key,
                const std::function<void(QPainter&)>& paint, Keep keep) {
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return false;
    const qreal scale = t.m11();
    const QPointF device = t.map(anchor);
    const QPointF pixel(std::floor(device.x()), std::floor(device.y()));
    const int fx = static_cast<int>(std::lround((device.x() - pixel.x()) * kSubPixel));
    const int fy = static_cast<int>(std::lround((device.y() - pixel.y()) * kSubPixel));
    const QPointF frac(static_cast<double>(fx) / kSubPixel, static_cast<double>(fy) / kSubPixel);
    const QRect box = QRectF(bounds.left() * scale + frac.x(), bounds.top() * scale + frac.y(), bounds.width() * scale,
                             bounds.height() * scale)
                          .toAlignedRect();
    if (box.isEmpty()) return true;
    if (box.width() > kMaxSide || box.height() > kMaxSide) return false;

    const PlacedKey k{key, std::bit_cast<quint64>(scale), fx, fy};
    Sprites& s = sprites();
    QImage img;
    {
        QMutexLocker lock(&s.mutex);
        if (const QImage* hit = s.kept.object(k)) img = *hit;
    }
    const QPointF at = t.inverted().map(pixel + QPointF(box.topLeft()));
    if (img.isNull()) {
        const size_t h = qHash(k);
        bool again = false;
        {
            QMutexLocker lock(&s.mutex);
            ++s.renders;
            size_t& slot = s.seen[h % s.seen.size()];
            again = keep == Keep::Now || slot == h;
            slot = h;
        }
        const QImage& drawn = render(box, frac, scale, paint);
        if (!again) {
            p.drawImage(at, drawn, QRectF(QPointF(0, 0), box.size()));
            return true;
        }
        img = drawn.copy(QRect(QPoint(0, 0), box.size()));
        img.setDevicePixelRatio(scale);
        QMutexLocker lock(&s.mutex);
        s.kept.insert(k, new QImage(img), std::max<qsizetype>(1, img.sizeInBytes() / 1024));
    }
    p.drawImage(at, img);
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
