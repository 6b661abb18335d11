#pragma once
// Pictures by name, for images and window icons; each is drawn by code, once
// per size and device pixel ratio (see picture_cache.h).

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace kvs {

// Paints the picture in its own logical coordinates, 0..size, on a transparent canvas.
using PictureDraw = std::function<void(QPainter& p)>;
// What the picture is drawn from, when that can change (empty: nothing).
using PictureStamp = std::function<QString()>;

void registerPicture(const QString& name, QSize size, PictureDraw draw, PictureStamp stamp = {});
// The picture at its own size; an unknown name gives a null pixmap.
QPixmap picture(const QString& name, qreal dpr = 1.0);
// The picture drawn to fill `size` (logical), as a stretched image shows it.
QPixmap picture(const QString& name, QSizeF size, qreal dpr);
QSize pictureSize(const QString& name);
bool hasPicture(const QString& name);

}  // namespace kvs
