#include "instruments/selector_faces.h"

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace instruments {

using kit::shade;

namespace {

// The shadow the knob throws down and to the right.
void knobShadow(QPainter& p, double r) {
    QRadialGradient g(QPointF(r * 0.07, r * 0.12), r * 1.12);
    g.setColorAt(0.8, QColor(0, 0, 0, 90));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(r * 0.07, r * 0.12), r * 1.12, r * 1.12);
}

// A round body lit from the upper left.
QRadialGradient litBody(double r, const QColor& body, double highlight) {
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.35), r * 1.5);
    g.setColorAt(0, shade(body, highlight));
    g.setColorAt(0.55, body);
    g.setColorAt(1, shade(body, 0.4));
    return g;
}

// A round skirt lit from the upper left, with a dished ring inside.
void skirt(QPainter& p, double r, const QColor& body) {
    p.setPen(QPen(shade(body, 0.35), std::max(0.6, r * 0.03)));
    p.setBrush(litBody(r, body, 1.9));
    p.drawEllipse(QPointF(), r, r);
    QLinearGradient dish(QPointF(-r, -r), QPointF(r, r));
    dish.setColorAt(0, shade(body, 0.7));
    dish.setColorAt(1, shade(body, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(dish);
    p.drawEllipse(QPointF(), r * 0.84, r * 0.84);
}

// A brush for a turned part (the painter turned by `deg`) that keeps the light
// falling from the upper left of the screen.
QBrush litFromUpperLeft(double r, double deg, const QColor& body, double highlight) {
    QLinearGradient g(QPointF(-r * 0.6, -r * 0.6), QPointF(r * 0.6, r * 0.6));
    g.setColorAt(0, shade(body, highlight));
    g.setColorAt(0.45, shade(body, 1.15));
    g.setColorAt(1, shade(body, 0.5));
    QBrush b(g);
    b.setTransform(QTransform().rotate(-deg));
    return b;
}

// A bar across the knob, pointed at its top end; drawn upright (the painter is turned).
void bar(QPainter& p, double r, double deg, double halfWidth, double tip, double tail, const QColor& body) {
    const double w = halfWidth;
    QPainterPath path;
    path.moveTo(-w, tail - w);
    path.lineTo(-w, -tip + w * 1.6);
    path.lineTo(0, -tip);
    path.lineTo(w, -tip + w * 1.6);
    path.lineTo(w, tail - w);
    path.arcTo(QRectF(-w, tail - 2 * w, 2 * w, 2 * w), 0, -180);
    path.closeSubpath();
    p.setPen(QPen(shade(body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(litFromUpperLeft(r, deg, body, 2.1));
    p.drawPath(path);
}

// The pointer line, edged in a dark shade so that every colour shows on the knob.
void pointerLine(QPainter& p, double from, double to, double width, const QColor& c) {
    p.setPen(QPen(shade(c, 0.4), width + std::max(0.8, width * 0.35), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -from), QPointF(0, -to));
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -from), QPointF(0, -to));
}

void drawBar(QPainter& p, double r, double deg, const QColor& body, const QColor& pointer) {
    skirt(p, r, body);
    p.rotate(deg);
    bar(p, r, deg, r * 0.22, r * 1.02, r * 0.8, body);
    pointerLine(p, r * 0.18, r * 0.78, std::max(1.3, r * 0.1), pointer);
}

// Knurled rim, a brushed metal cap, a line and a notch in the pointer colour.
void drawRound(QPainter& p, double r, double deg, const QColor& body, const QColor& pointer) {
    const int teeth = std::clamp(static_cast<int>(r * 1.2), 18, 40);
    QPolygonF rim;
    for (int k = 0; k < teeth * 2; ++k) {
        const double a = (k * 180.0 / teeth) * M_PI / 180.0;
        const double rr = k % 2 ? r * 0.94 : r;
        rim << QPointF(rr * std::sin(a), -rr * std::cos(a));
    }
    p.setPen(QPen(shade(body, 0.3), std::max(0.5, r * 0.025)));
    p.setBrush(litBody(r, body, 1.8));
    p.drawPolygon(rim);
    QConicalGradient metal(QPointF(), 45);
    const QColor light(236, 238, 242), mid(170, 174, 182), dark(120, 124, 132);
    // Brushed metal: two light and two dark sectors all round.
    for (int k = 0; k <= 8; ++k) metal.setColorAt(k / 8.0, k % 4 == 0 ? light : k % 4 == 2 ? dark : mid);
    p.setPen(QPen(QColor(90, 94, 100), std::max(0.5, r * 0.025)));
    p.setBrush(metal);
    p.drawEllipse(QPointF(), r * 0.74, r * 0.74);
    p.rotate(deg);
    pointerLine(p, r * 0.2, r * 0.62, std::max(1.3, r * 0.09), pointer);
    p.setPen(Qt::NoPen);
    p.setBrush(pointer);
    p.drawPolygon(QPolygonF{{-r * 0.09, -r * 0.76}, {r * 0.09, -r * 0.76}, {0, -r * 0.98}});
}

// A round body drawn out into a point.
void drawPointer(QPainter& p, double r, double deg, const QColor& body, const QColor& pointer) {
    p.rotate(deg);
    QPainterPath path;
    path.addEllipse(QPointF(), r * 0.78, r * 0.78);
    QPainterPath tip;
    tip.moveTo(-r * 0.55, -r * 0.52);
    tip.lineTo(0, -r * 1.04);
    tip.lineTo(r * 0.55, -r * 0.52);
    tip.closeSubpath();
    path = path.united(tip);
    // The body's light stays at the upper left of the screen.
    QBrush lit(litBody(r, body, 1.9));
    lit.setTransform(QTransform().rotate(-deg));
    p.setPen(QPen(shade(body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(lit);
    p.drawPath(path);
    pointerLine(p, r * 0.1, r * 0.84, std::max(1.3, r * 0.1), pointer);
}

// A chunky T-handle on a round boss, as on machine switches.
void drawHandle(QPainter& p, double r, double deg, const QColor& body, const QColor& pointer) {
    QRadialGradient boss(QPointF(-r * 0.2, -r * 0.2), r * 0.8);
    boss.setColorAt(0, shade(body, 2.2));
    boss.setColorAt(1, shade(body, 0.6));
    p.setPen(QPen(shade(body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(boss);
    p.drawEllipse(QPointF(), r * 0.56, r * 0.56);
    p.rotate(deg);
    const double w = r * 0.3;
    QPainterPath path;
    path.addRoundedRect(QRectF(-w, -r * 1.0, 2 * w, r * 2.0), w * 0.9, w * 0.9);
    p.setBrush(litFromUpperLeft(r, deg, body, 2.4));
    p.drawPath(path);
    // The marked end of the handle.
    p.setPen(Qt::NoPen);
    p.setBrush(pointer);
    p.drawPolygon(QPolygonF{{-w * 0.5, -r * 0.45}, {w * 0.5, -r * 0.45}, {0, -r * 0.9}});
}

}  // namespace

QRectF selectorKnobBounds(QPointF c, double r) {
    const double e = r * 1.24 + 1.5;
    return QRectF(c.x() - e, c.y() - e, 2 * e, 2 * e);
}

void drawSelectorKnob(QPainter& p, QPointF c, double r, double deg, SelectorKnob kind, const QColor& body,
                      const QColor& pointer) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    knobShadow(p, r);
    switch (kind) {
    case SelectorKnob::Bar: drawBar(p, r, deg, body, pointer); break;
    case SelectorKnob::Round: drawRound(p, r, deg, body, pointer); break;
    case SelectorKnob::Pointer: drawPointer(p, r, deg, body, pointer); break;
    case SelectorKnob::Handle: drawHandle(p, r, deg, body, pointer); break;
    }
    p.restore();
}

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
