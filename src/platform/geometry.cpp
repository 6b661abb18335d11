/*
 * Reports the primary screen's size in twips, converted from its pixel geometry.
 */
#include "platform/geometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace kvs {

namespace {
QSize screenPixels() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 size is assumed.
    return s ? s->geometry().size() : QSize(1024, 768);
}
}  // namespace

double screenWidthTwips() { return pixelsToTwips(screenPixels().width()); }
double screenHeightTwips() { return pixelsToTwips(screenPixels().height()); }

}  // namespace kvs
