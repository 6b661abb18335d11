#pragma once
// Pictures drawn by code, kept as pixmaps per key, logical size and device
// pixel ratio, so that a repaint blits what an earlier paint drew. The drawing
// callback runs once per key, size and ratio; the least recently used
// pictures are dropped when the cache outgrows its byte budget.
//
//   static kvs::PictureCache cache;
//   const QPixmap pm = cache.get("toggle/on", QSize(34, 34), dpr,
//                                [](QPainter& p, QSizeF s) { ...draw in 0..s... });
//   painter.drawPixmap(pos, pm);

#include <QCache>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace kvs {

class PictureCache {
public:
    // Paints the picture in logical coordinates, from (0, 0) to `size`, on a
    // transparent, antialiased painter (see drawPicture).
    using Draw = std::function<void(QPainter& p, QSizeF size)>;

    explicit PictureCache(qint64 maxBytes = 48LL * 1024 * 1024);

    // The cached pixmap (device pixel ratio set), drawn by `draw` when this key,
    // size and ratio has none. An empty size gives a null pixmap.
    QPixmap get(const QString& key, QSizeF logicalSize, qreal dpr, const Draw& draw);
    bool contains(const QString& key, QSizeF logicalSize, qreal dpr) const;
    void clear();

    int count() const { return static_cast<int>(cache_.count()); }
    // Bytes the kept pictures take, and the most they may take.
    qint64 bytes() const { return static_cast<qint64>(cache_.totalCost()) * 1024; }
    qint64 budget() const { return static_cast<qint64>(cache_.maxCost()) * 1024; }
    // How many times a callback has drawn (for tests and benchmarks).
    int renders() const { return renders_; }

    // The process-wide cache that pictures and instruments share.
    static PictureCache& shared();

    struct Key {
        QString name;
        double width, height, dpr;
        bool operator==(const Key&) const = default;
    };

private:
    QCache<Key, QPixmap> cache_;  // cost in KiB
    int renders_ = 0;
};

size_t qHash(const PictureCache::Key& k, size_t seed = 0) noexcept;

// The part of the picture that a drawing callback paints, in its logical
// coordinates: a callback may skip what lies outside.
QRectF paintedArea(const QPainter& p);

// A transparent pixmap of `logicalSize` (whole device pixels, rounded up) at
// `dpr`, painted by `draw` in one go on the paint thread (paint_thread.h).
QPixmap drawPicture(QSizeF logicalSize, qreal dpr, const PictureCache::Draw& draw);
// The same picture as an image, painted on the calling thread when it is a
// paint thread (jobs of runTogetherOnPaintThreads), else on the paint thread.
QImage paintPicture(QSizeF logicalSize, qreal dpr, const PictureCache::Draw& draw);

}  // namespace kvs
