/*
 * Paints the machine-plate face in three layers: a rounded yellow frame with slanted black
 * stripes, a steel plate inset by the frame width through kit::drawPlate, and a dark ring around
 * the knob centre with one shaded arc per zone. The whole drawing sits inside save and restore, so
 * the caller's painter comes back unchanged. A nested save and restore limits the clip to the
 * stripes.
 */
#include "instruments/selector_plate.h"

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace instruments {

using kit::shade;

void drawMachinePlate(QPainter& p, const QRectF& area, QPointF c, double r, const std::vector<PlateZone>& zones) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = area.adjusted(1, 1, -1, -1);
    // A yellow and black hazard frame around a steel plate.
    const double frame = std::clamp(std::min(plate.width(), plate.height()) * 0.05, 3.0, 9.0);
    QPainterPath outer;
    outer.addRoundedRect(plate, frame * 1.2, frame * 1.2);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(245, 200, 20));
    p.drawPath(outer);
    p.save();
    p.setClipPath(outer);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    const double stripe = frame * 1.6;
    // Stripes start one plate height left of the plate because each parallelogram's top is shifted
    // right by that height. Stepping two stripe widths leaves yellow gaps between them.
    for (double x = plate.left() - plate.height(); x < plate.right(); x += 2 * stripe)
        p.drawPolygon(QPolygonF{{x, plate.bottom()}, {x + stripe, plate.bottom()},
                                {x + stripe + plate.height(), plate.top()}, {x + plate.height(), plate.top()}});
    p.restore();
    kit::drawPlate(p, plate.adjusted(frame, frame, -frame, -frame), frame * 0.6, true);

    // The zone ring: a dark recess with one coloured arc per position.
    const double r0 = r * 1.12, r1 = r * 1.42;
    QPainterPath ring;
    ring.addEllipse(c, r1, r1);
    ring.addEllipse(c, r0, r0);
    p.setPen(QPen(QColor(20, 20, 20), std::max(0.8, r * 0.04)));
    p.setBrush(QColor(45, 45, 48));
    p.drawPath(ring);
    // The outer arc rectangle is one pixel inside the ring's outer edge and the inner one is one
    // pixel outside its hole, so zone arcs stay within the dark outline.
    const QRectF o(c.x() - r1 + 1, c.y() - r1 + 1, 2 * r1 - 2, 2 * r1 - 2);
    const QRectF i(c.x() - r0 - 1, c.y() - r0 - 1, 2 * r0 + 2, 2 * r0 + 2);
    for (const PlateZone& z : zones) {
        // Arc angles: Qt counts counter-clockwise from 3 o'clock.
        const double a0 = 90 - z.from, a1 = 90 - z.to;
        QPainterPath seg;
        seg.arcMoveTo(o, a0);
        seg.arcTo(o, a0, a1 - a0);
        seg.arcTo(i, a1, a0 - a1);
        seg.closeSubpath();
        QRadialGradient g(c, r1);
        g.setColorAt(r0 / r1, shade(z.color, 0.75));
        g.setColorAt(1, shade(z.color, 1.25));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(seg);
    }
    p.restore();
}

}  // namespace instruments
