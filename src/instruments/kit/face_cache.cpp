#include "instruments/kit/face_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
FaceCache::Method gMethod = FaceCache::Method::Bands;
// Device rows per band: below the raster engine's threshold for handing a fill
// to its pool even for antialiased shapes of several spans per row.
int bandRows() {
    static const int rows = [] {
        const int env = qEnvironmentVariableIntValue("KVS_FACE_BAND_ROWS");
        return env > 0 ? env : 16;
    }();
    return rows;
}

void setUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}
}  // namespace

void FaceCache::setMethod(Method m) { gMethod = m; }
FaceCache::Method FaceCache::method() { return gMethod; }

bool FaceCache::isValidFor(QSize s, qreal dpr) const {
    return !dirty_ && !pixmap_.isNull() && s == size_ && qFuzzyCompare(dpr, dpr_);
}

QPixmap FaceCache::render(QSize s, qreal dpr, const Painter& paint) {
    const QSize px(std::max(1, static_cast<int>(std::ceil(s.width() * dpr))),
                   std::max(1, static_cast<int>(std::ceil(s.height() * dpr))));
    if (gMethod == Method::Whole) {
        QPixmap pm(px);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        setUp(p);
        paint(p);
        return pm;
    }
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const int rows = bandRows();
    for (int y = 0; y < px.height(); y += rows) {
        const int h = std::min(rows, px.height() - y);
        // A slice of the picture's own memory: nothing to copy afterwards.
        QImage band(img.bits() + static_cast<qsizetype>(y) * img.bytesPerLine(), px.width(), h, img.bytesPerLine(),
                    img.format());
        band.setDevicePixelRatio(dpr);
        QPainter p(&band);
        setUp(p);
        p.translate(0, -y / dpr);
        paint(p);
    }
    img.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(std::move(img), Qt::NoFormatConversion);
}

const QPixmap& FaceCache::get(QSize s, qreal dpr, const Painter& paint) {
    if (isValidFor(s, dpr)) return pixmap_;
    pixmap_ = render(s, dpr, paint);
    size_ = s;
    dpr_ = dpr;
    dirty_ = false;
    ++renders_;
    return pixmap_;
}

}  // namespace instruments::kit
