/*
 * Splits repaints into clipped horizontal bands, renders costly moving parts into an offscreen
 * image on the paint thread, and copies slices of cached face pictures onto the regions that
 * changed. Band height is given in device rows and turned into logical rows with the painter's
 * device pixel ratio. Face slices map logical rectangles back to source pixels with the picture's
 * own ratio.
 */
#include "instruments/kit/banded_paint.h"

#include "platform/paint_thread.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

// The raster engine starts handing fills to its pool at 32 rows; 24 keeps
// below that with the fewest bands.
int paintBandRows() {
    // Read once on the first call and kept; a missing, zero, negative or non-numeric variable
    // gives 24.
    static const int rows = [] {
        const int env = qEnvironmentVariableIntValue("KVS_PAINT_BAND_ROWS");
        return env > 0 ? env : 24;
    }();
    return rows;
}

void paintInBands(QPainter& p, const QRegion& region, qreal dpr, const std::function<void(const QRect& band)>& paint,
                  int deviceRows) {
    const int device = deviceRows > 0 ? deviceRows : paintBandRows();
    // Device rows become logical rows: at dpr 2 and 24 device rows, bands are 12 logical rows. A
    // dpr below 1 counts as 1, and at least one row is kept.
    const int rows = std::max(1, static_cast<int>(std::floor(device / std::max(dpr, 1.0))));
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); y += rows) {
            // The last band of a rectangle is cut short: rows 0..29 with 12-row bands give heights
            // 12, 12 and 6.
            const QRect band(r.left(), y, r.width(), std::min(rows, r.bottom() + 1 - y));
            p.save();
            p.setClipRect(band);
            paint(band);
            p.restore();
        }
    }
}

void paintOnPaintThread(QPainter& p, const QRect& area, qreal dpr, const std::function<void(QPainter&)>& paint) {
    if (area.isEmpty()) return;
    // The image is sized in device pixels but tagged with dpr, so painting in logical coordinates
    // fills it exactly.
    QImage layer(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    kvs::runOnPaintThread([&] {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.translate(-area.topLeft());
        paint(lp);
    });
    p.drawImage(area.topLeft(), layer);
}

namespace {

QRectF sourceOf(const QRect& area, qreal dpr) {
    return QRectF(area.left() * dpr, area.top() * dpr, area.width() * dpr, area.height() * dpr);
}

template <class Picture> void drawRegionOf(QPainter& p, const Picture& face, const QRegion& region) {
    // A single rectangle needs no extra clip and is drawn straight.
    if (region.rectCount() == 1) {
        drawFaceSlice(p, face, region.boundingRect());
        return;
    }
    for (const QRect& r : region) {
        p.save();
        p.setClipRect(r);
        drawFaceSlice(p, face, r);
        p.restore();
    }
}

}  // namespace

void drawFaceSlice(QPainter& p, const QPixmap& face, const QRect& area) {
    p.drawPixmap(QRectF(area), face, sourceOf(area, face.devicePixelRatio()));
}

void drawFaceSlice(QPainter& p, const QImage& face, const QRect& area) {
    p.drawImage(QRectF(area), face, sourceOf(area, face.devicePixelRatio()));
}

void drawFaceRegion(QPainter& p, const QPixmap& face, const QRegion& region) { drawRegionOf(p, face, region); }

void drawFaceRegion(QPainter& p, const QImage& face, const QRegion& region) { drawRegionOf(p, face, region); }

}  // namespace instruments::kit
