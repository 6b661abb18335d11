#include "instruments/kit/banded_paint.h"

#include <QPainter>
#include <cmath>

namespace instruments::kit {

void paintInBands(QPainter& p, const QRect& area, const std::function<void(QPainter&)>& paint) {
    if (area.isEmpty()) return;
    const QTransform t = p.deviceTransform();
    const double scale = t.m22() > 0 ? t.m22() : 1.0;
    // Bands on whole device rows.
    const double top = std::floor(area.top() * scale + t.dy()), bottom = std::ceil((area.bottom() + 1) * scale + t.dy());
    for (double y = top; y < bottom; y += kBandRows) {
        const double y0 = (y - t.dy()) / scale, y1 = (std::min(y + kBandRows, bottom) - t.dy()) / scale;
        p.save();
        p.setClipRect(QRectF(area.left(), y0, area.width(), y1 - y0), Qt::IntersectClip);
        paint(p);
        p.restore();
    }
}

}  // namespace instruments::kit
