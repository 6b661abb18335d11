#pragma once
// Painting in bands of a few device rows. Qt's raster engine hands every fill
// of more than about a hundred spans to its thread pool, and on a busy machine
// that handoff costs more than the fill; a fill clipped to a band never has
// that many. The face cache renders faces this way; paint events use
// paintInBands for the moving parts they draw over the cached face:
//
//   p.drawPixmap(QPointF(0, 0), face_.get(...));   // one plain blit
//   kit::paintInBands(p, e->rect(), [&](QPainter& bp) { paintNeedles(bp); });
//
// The painter function runs once per band, with the band as its clip (set
// further clips with Qt::IntersectClip); it must draw the same on every call.

#include <QRect>
#include <functional>

class QPainter;

namespace instruments::kit {

// Device rows per band.
constexpr int kBandRows = 16;

void paintInBands(QPainter& p, const QRect& area, const std::function<void(QPainter&)>& paint);

}  // namespace instruments::kit
