#pragma once
// Painting in bands of a few device rows. Qt's raster engine hands every fill
// or transformed picture taller than about a hundred rows to its thread pool,
// and on a busy machine that handoff costs more than the painting itself; a
// clip of a band keeps each call on this thread.
//
//   kit::paintInBands(p, rect(), [&] { paintMovingParts(p); });

#include <QRectF>
#include <functional>

class QPainter;

namespace instruments::kit {

// Runs `paint` once per band of `area` (logical coordinates, no world
// transform set), with the painter clipped to that band.
void paintInBands(QPainter& p, const QRectF& area, const std::function<void()>& paint);

}  // namespace instruments::kit
