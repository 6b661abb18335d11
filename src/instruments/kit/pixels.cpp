/*
 * Finds the device-pixel ratio a painter or widget paints at, rounded to quarter steps, and snaps
 * a line's coordinate so a line of given width lands on device-pixel edges when the painter only
 * scales and translates. Also draws parts of a pixmap made at the painter's ratio one device pixel
 * to one, and tests whether a region of a pixmap is wholly opaque, keeping that answer per pixmap
 * cache key.
 */
#include "instruments/kit/pixels.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
// Quarter steps, so that near-equal scales share one cached picture.
qreal quarterSteps(qreal scale) { return std::max<qreal>(1.0, std::round(scale * 4) / 4); }
}  // namespace

qreal effectiveDpr(const QPainter& p) {
    // The device transform carries the ratio in every case: a backing store, a
    // grab, and a widget rendered into an image of another ratio.
    const QTransform t = p.deviceTransform();
    // The ratio is the length of the transform's first column, so a 30° rotation at 2x still gives
    // 2; quarterSteps then turns 1.3 into 1.25 and anything below 1 into 1.
    return quarterSteps(std::hypot(t.m11(), t.m12()));
}

qreal effectiveDpr(const QWidget& w) { return quarterSteps(w.devicePixelRatioF()); }

namespace {
double snap(double v, double scale, double offset, double width) {
    // A non-positive or NaN scale, or a non-finite v, leaves v as it is.
    if (!(scale > 0) || !std::isfinite(v)) return v;
    const double dev = v * scale + offset;
    const long long px = std::llround(width * scale);
    // An odd device width centres on a pixel, an even one on an edge: width 1 at scale 1, dev 3.7
    // gives 3.5; at scale 2 it is 2 px, so 7.
    const double snapped = (px % 2 != 0) ? std::floor(dev) + 0.5 : std::round(dev);
    return (snapped - offset) / scale;
}
}  // namespace

double crispX(const QPainter& p, double x, double width) {
    const QTransform t = p.deviceTransform();
    // Rotation, shear or projection give no single axis scale to snap with.
    if (t.type() > QTransform::TxScale) return x;
    return snap(x, t.m11(), t.dx(), width);
}

double crispY(const QPainter& p, double y, double width) {
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale) return y;
    return snap(y, t.m22(), t.dy(), width);
}

namespace {
void drawDevicePixels(QPainter& p, const QPixmap& picture, const QRect& source, QPainter::CompositionMode mode) {
    if (source.isEmpty()) return;
    const qreal dpr = picture.devicePixelRatio();
    p.save();
    p.setCompositionMode(mode);
    // In device pixels, where target and source are the same size.
    p.scale(1 / dpr, 1 / dpr);
    p.drawPixmap(QRectF(source), picture, QRectF(source));
    p.restore();
}
}  // namespace

QRect devicePixelsOf(const QRectF& logical, qreal dpr) {
    return QRectF(logical.topLeft() * dpr, logical.size() * dpr).toAlignedRect();
}

QRect pixelsCentredIn(const QRectF& device) {
    // QRect's right and bottom are inclusive, hence one less than the first pixel beyond each
    // edge.
    return QRect(QPoint(firstPixelFrom(device.left()), firstPixelFrom(device.top())),
                 QPoint(firstPixelFrom(device.right()) - 1, firstPixelFrom(device.bottom()) - 1));
}

void blitDevicePixels(QPainter& p, const QPixmap& picture, const QRect& source) {
    drawDevicePixels(p, picture, source, p.compositionMode());
}

void copyDevicePixels(QPainter& p, const QPixmap& picture, const QRect& source) {
    drawDevicePixels(p, picture, source, QPainter::CompositionMode_Source);
}

bool opaqueWithin(const QPixmap& picture, const QRect& device) {
    if (!picture.hasAlphaChannel()) return true;
    const QImage img = picture.toImage();
    // Other formats are not read and count as not opaque.
    if (img.format() != QImage::Format_ARGB32_Premultiplied && img.format() != QImage::Format_ARGB32) return false;
    const QRect area = device & img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // The alpha byte of the AND stays 255 only if every pixel in the row has alpha 255.
        uint32_t all = 0xffffffffu;
        for (int x = area.left(); x <= area.right(); ++x) all &= line[x];
        if (qAlpha(all) != 255) return false;
    }
    return true;
}

bool OpacityMemo::of(const QPixmap& pm, const QRect& device) {
    // Only the picture's cache key decides whether the kept answer is reused.
    if (picture != pm.cacheKey()) *this = {pm.cacheKey(), opaqueWithin(pm, device)};
    return opaque;
}

}  // namespace instruments::kit
