/*
 * Keeps code-drawn pixmaps in a least-recently-used QCache keyed by name, logical size and device
 * pixel ratio, with costs counted in KiB. On a miss, get paints through paintPicture on a pool
 * thread, turns the image into a pixmap and inserts it at a cost taken from its pixel area.
 */
#include "platform/picture_cache.h"

#include "platform/paint_thread.h"

#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kvs {

// The byte budget becomes a limit in KiB of at least 1; the default of 48 MiB gives 49152.
PictureCache::PictureCache(qint64 maxBytes) : cache_(static_cast<qsizetype>(std::max<qint64>(1, maxBytes / 1024))) {}

size_t qHash(const PictureCache::Key& k, size_t seed) noexcept { return qHashMulti(seed, k.name, k.width, k.height, k.dpr); }

QRectF paintedArea(const QPainter& p) {
    const QPaintDevice* d = p.device();
    if (!d) return {};
    const qreal dpr = d->devicePixelRatioF();
    return p.worldTransform().inverted().mapRect(QRectF(0, 0, d->width() / dpr, d->height() / dpr));
}

QImage paintPicture(QSizeF s, qreal dpr, const PictureCache::Draw& draw) {
    if (s.isEmpty() || dpr <= 0) return {};
    // Whole device pixels rounded up, less a hair so that floating-point noise just above a whole
    // number adds no pixel; 33.5 logical at ratio 1.5 is 50.25 and gives 51.
    const QSize px(static_cast<int>(std::ceil(s.width() * dpr - 1e-6)), static_cast<int>(std::ceil(s.height() * dpr - 1e-6)));
    QImage img;
    // The whole picture in one painter, where the raster engine keeps every fill on its thread.
    runOnPaintThread([&] {
        img = QImage(px, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(p, s);
    });
    return img;
}

QPixmap drawPicture(QSizeF s, qreal dpr, const PictureCache::Draw& draw) {
    QImage img = paintPicture(s, dpr, draw);
    if (img.isNull()) return {};
    return QPixmap::fromImage(std::move(img), Qt::NoFormatConversion);
}

QPixmap PictureCache::get(const QString& key, QSizeF s, qreal dpr, const Draw& draw) {
    if (s.isEmpty() || dpr <= 0) return {};
    const Key k{key, s.width(), s.height(), dpr};
    if (const QPixmap* hit = cache_.object(k)) return *hit;
    auto* pm = new QPixmap(drawPicture(s, dpr, draw));
    ++renders_;
    // Four bytes a pixel, in KiB, at least 1: a 68 by 68 pixmap is 18496 bytes and costs 18.
    const qint64 cost = std::max<qint64>(1, static_cast<qint64>(pm->width()) * pm->height() * 4 / 1024);
    // The copy is taken first, because from the insert on QCache owns pm and deletes it at once
    // when its cost exceeds the limit.
    const QPixmap out = *pm;
    cache_.insert(k, pm, static_cast<qsizetype>(cost));  // a picture above the budget is not kept
    return out;
}

bool PictureCache::contains(const QString& key, QSizeF s, qreal dpr) const { return cache_.contains(Key{key, s.width(), s.height(), dpr}); }

void PictureCache::clear() { cache_.clear(); }

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

}  // namespace kvs
