/*
 * Splits one paint call into horizontal clip bands of kBandRows device rows and runs the callback
 * once per band.
 */
#include "instruments/kit/paint_bands.h"

#include "instruments/draw_kit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
constexpr int kBandRows = 64;  // device rows: well below the raster engine's threading threshold
}

void paintInBands(QPainter& p, const QRectF& area, const std::function<void()>& paint) {
    // The ratio is floored at 1, so a band is at most 64 logical rows; at dpr 2 it is 32.
    const qreal dpr = std::max<qreal>(1, effectiveDpr(p));
    const double band = kBandRows / dpr;
    if (area.height() <= band) {
        paint();
        return;
    }
    for (double y = area.top(); y < area.bottom(); y += band) {
        p.save();
        p.setClipRect(QRectF(area.left(), y, area.width(), std::min(band, area.bottom() - y)), Qt::IntersectClip);
        paint();
        p.restore();
    }
}

}  // namespace instruments::kit
