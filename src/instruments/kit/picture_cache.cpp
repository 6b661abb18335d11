/*
 * Draws a pixmap from a picture cache, painting it only on a miss. The key joins the caller's key
 * with a hash of r's place within a device pixel and its size, in 1/64 device pixels. The pixmap
 * is then drawn at a pixel-aligned origin.
 */
#include "instruments/kit/picture_cache.h"

#include "instruments/kit/pixels.h"
#include "platform/picture_cache.h"

#include <QHashFunctions>
#include <QPainter>
#include <cmath>

namespace instruments::kit {

QRectF snappedToPixels(const QRectF& r, double dpr) {
    // Only the top-left corner moves: left 10.3 at dpr 2 rounds to 10.5, and the size is kept.
    return QRectF(QPointF(std::round(r.left() * dpr) / dpr, std::round(r.top() * dpr) / dpr), r.size());
}

kvs::PictureCache& transientPictures() {
    static kvs::PictureCache cache(2 * 1024 * 1024);
    return cache;
}

void drawCached(QPainter& p, const QString& key, const QRectF& r, const CachedPaint& paint, double pad, kvs::PictureCache* cache) {
    // An empty rectangle draws nothing and adds no cache entry.
    if (r.isEmpty()) return;
    const qreal dpr = effectiveDpr(p);
    // The picture starts on a device pixel; r keeps its place within it.
    const QPointF origin(std::floor((r.left() - pad) * dpr) / dpr, std::floor((r.top() - pad) * dpr) / dpr);
    // For r.left 10.3, pad 1 and dpr 1, origin is 9 and local.left is 1.3.
    const QRectF local(r.topLeft() - origin, r.size());
    const QSizeF size(local.right() + pad, local.bottom() + pad);
    QString fullKey = key;
    fullKey += QLatin1Char('|');
    fullKey += QString::number(qHashMulti(0, std::lround(local.left() * dpr * 64), std::lround(local.top() * dpr * 64),
                                          std::lround(r.width() * dpr * 64), std::lround(r.height() * dpr * 64)),
                               36);
    const QPixmap pm = (cache ? *cache : kvs::PictureCache::shared()).get(fullKey, size, dpr, [&](QPainter& cp, QSizeF) { paint(cp, local); });
    p.drawPixmap(origin, pm);
}

}  // namespace instruments::kit
