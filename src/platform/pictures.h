#pragma once
// Pictures by name, for images and window icons; each is drawn by code.

#include <QPixmap>
#include <QString>
#include <functional>

namespace kvs {

// `draw` paints the picture at the given device pixel ratio.
void registerPicture(const QString& name, std::function<QPixmap(qreal dpr)> draw);
// An unknown name gives a null pixmap.
QPixmap picture(const QString& name, qreal dpr = 1.0);
bool hasPicture(const QString& name);

}  // namespace kvs
