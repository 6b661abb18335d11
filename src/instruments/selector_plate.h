#pragma once
// The machine plate bitmap face of selector switches, with a coloured zone per
// position around the knob.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <vector>

class QPainter;

namespace instruments {

// One coloured zone of the machine plate: the arc from `from` to `to` degrees.
struct PlateZone {
    double from, to;
    QColor color;
};
// The machine plate over `area`, with its zone ring around a knob of radius `r`.
void drawMachinePlate(QPainter& p, const QRectF& area, QPointF centre, double r, const std::vector<PlateZone>& zones);

}  // namespace instruments
