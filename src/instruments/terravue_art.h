#pragma once
// The moving map's pictures, drawn by code: a coast with hills, lakes, rivers,
// forests, roads, towns and an airfield. Each is 360 x 590 picture pixels and
// is drawn as vectors, so it can be drawn sharp at any size.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace instruments {

// The size of every map picture in its own pixels.
QSizeF mapPictureSize();
QStringList mapPictureNames();
bool hasMapPicture(const QString& name);
// Draws the picture scaled into `target` (logical coordinates of `p`); the
// water around the land is left transparent. Nothing for an unknown name.
void drawMapPicture(QPainter& p, const QString& name, const QRectF& target);

}  // namespace instruments
