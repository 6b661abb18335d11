/*
 * Registers named drawing callbacks with their own sizes and draws each picture through the shared
 * PictureCache, scaled to the size asked for.
 */
#include "platform/pictures.h"

#include "platform/picture_cache.h"

#include <QHash>
#include <QPainter>

namespace kvs {

namespace {

struct Entry {
    QSize size;
    PictureDraw draw;
    PictureStamp stamp;
};

QHash<QString, Entry>& registry() {
    static QHash<QString, Entry> r;
    return r;
}

}  // namespace

void registerPicture(const QString& name, QSize size, PictureDraw draw, PictureStamp stamp) {
    registry().insert(name, Entry{size, std::move(draw), std::move(stamp)});
}

QPixmap picture(const QString& name, qreal dpr) { return picture(name, QSizeF(pictureSize(name)), dpr); }

QPixmap picture(const QString& name, QSizeF size, qreal dpr) {
    auto it = registry().constFind(name);
    if (it == registry().constEnd() || it->size.isEmpty()) return {};
    const Entry& e = *it;
    // The stamp's text becomes part of the cache key, so after the picture's source changes it is
    // drawn anew under a new key instead of reusing the old pixmap.
    const QString key = QStringLiteral("picture|") + name + (e.stamp ? QStringLiteral("|") + e.stamp() : QString());
    return PictureCache::shared().get(key, size, dpr, [&e](QPainter& p, QSizeF s) {
        // Maps the entry's own coordinates onto the requested size: a 32x32 picture asked for at
        // 64x48 is drawn with a scale of 2 by 1.5.
        p.scale(s.width() / e.size.width(), s.height() / e.size.height());
        e.draw(p);
    });
}

QSize pictureSize(const QString& name) {
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? QSize() : it->size;
}

bool hasPicture(const QString& name) { return registry().contains(name); }

}  // namespace kvs
