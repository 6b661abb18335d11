#include "instruments/kit/knob_cap.h"

#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {

QRectF circle(QPointF c, double r) { return {c.x() - r, c.y() - r, 2 * r, 2 * r}; }
QColor topOf(const CapSpec& s) { return s.top.isValid() ? s.top : shade(s.body, 1.25); }

// A soft shadow a little below and right of a round part.
void roundShadow(QPainter& p, QPointF c, double r) {
    const QPointF at = c + QPointF(r * 0.06, r * 0.14);
    QRadialGradient g(at, r * 1.16);
    g.setColorAt(0.78, QColor(0, 0, 0, 95));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(circle(at, r * 1.16));
}

// A disc lit from the top left: lighter there, darker at the bottom right.
void litDisc(QPainter& p, QPointF c, double r, const QColor& color, double contrast) {
    QRadialGradient g(c, r, c + QPointF(-r * 0.35, -r * 0.45));
    g.setColorAt(0.0, shade(color, 1.0 + 0.5 * contrast));
    g.setColorAt(0.55, color);
    g.setColorAt(1.0, shade(color, 1.0 - 0.3 * contrast));
    p.setBrush(g);
    p.drawEllipse(circle(c, r));
}

// Turned metal: highlights that stay put while the part turns.
QConicalGradient metal(QPointF c, const QColor& base, double contrast) {
    QConicalGradient g(c, 120);
    const double hi = 1.0 + 0.35 * contrast, lo = 1.0 - 0.3 * contrast;
    for (int i = 0; i <= 8; ++i) g.setColorAt(i / 8.0, shade(base, i % 2 == 0 ? hi : lo));
    return g;
}

void line(QPainter& p, QPointF c, double degrees, double r0, double r1, const QColor& color, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(c, r0, degrees), polar(c, r1, degrees));
}

void plainBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    QLinearGradient side(c.x(), c.y() - r, c.x(), c.y() + r);
    side.setColorAt(0, shade(s.body, 1.45));
    side.setColorAt(1, shade(s.body, 0.55));
    p.setPen(QPen(shade(s.body, 0.4), std::max(0.6, r * 0.035)));
    p.setBrush(side);
    p.drawEllipse(circle(c, r));
    p.setPen(QPen(shade(topOf(s), 0.7), std::max(0.5, r * 0.025)));
    litDisc(p, c + QPointF(0, -r * 0.03), r * 0.8, topOf(s), 0.8);
}

void knurledBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    const int teeth = std::clamp(static_cast<int>(std::lround(r * 1.6)) / 2 * 2, 24, 80);
    QPolygonF rim;
    for (int i = 0; i < 2 * teeth; ++i)
        rim << polar(c, i % 2 == 0 ? r : r * 0.93, 360.0 * i / (2 * teeth));
    p.setPen(QPen(shade(s.body, 0.45), std::max(0.4, r * 0.012)));
    p.setBrush(metal(c, shade(s.body, 0.9), 1.0));
    p.drawPolygon(rim);
    // A bevel ring, then the turned top.
    QLinearGradient bevel(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    bevel.setColorAt(0, shade(s.body, 1.5));
    bevel.setColorAt(1, shade(s.body, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(bevel);
    p.drawEllipse(circle(c, r * 0.86));
    p.setPen(QPen(shade(s.body, 0.55), std::max(0.4, r * 0.012)));
    p.setBrush(metal(c, topOf(s), 0.7));
    p.drawEllipse(circle(c, r * 0.8));
}

void skirtedBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    QLinearGradient skirt(c.x() - r, c.y() - r, c.x() + r * 0.6, c.y() + r);
    skirt.setColorAt(0, shade(s.body, 2.4));
    skirt.setColorAt(0.5, s.body);
    skirt.setColorAt(1, shade(s.body, 0.6));
    p.setPen(QPen(shade(s.body, 0.5), std::max(0.5, r * 0.02)));
    p.setBrush(skirt);
    p.drawEllipse(circle(c, r));
    // The rim of the skirt catches the light.
    p.setPen(QPen(mix(s.body, Qt::white, 0.35), std::max(0.6, r * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(circle(c, r * 0.97), 60 * 16, 100 * 16);
    // The dome.
    const double d = r * 0.62;
    QRadialGradient dome(c, d, c + QPointF(-d * 0.4, -d * 0.5));
    const QColor top = s.top.isValid() ? s.top : s.body;
    dome.setColorAt(0, mix(top, Qt::white, 0.55));
    dome.setColorAt(0.35, shade(top, 1.4));
    dome.setColorAt(1, shade(top, 0.55));
    p.setPen(QPen(shade(top, 0.45), std::max(0.5, r * 0.02)));
    p.setBrush(dome);
    p.drawEllipse(circle(c, d));
}

void softBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    p.setPen(QPen(shade(s.body, 0.5), std::max(0.6, r * 0.03)));
    litDisc(p, c, r, s.body, 0.55);
    // A satin sheen on the upper half.
    QLinearGradient sheen(c.x(), c.y() - r, c.x(), c.y());
    sheen.setColorAt(0, QColor(255, 255, 255, 46));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(circle(c, r * 0.9));
}

void pointerBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double hub = s.radius * 0.5;
    roundShadow(p, c, hub);
    p.setPen(QPen(shade(s.body, 0.45), std::max(0.5, s.radius * 0.015)));
    litDisc(p, c, hub, topOf(s), 0.9);
}

// A brush for a part drawn upright in a painter turned by `degrees` that keeps
// the light falling from the top left of the screen.
QBrush litUpright(double r, double degrees, const QColor& body, double highlight) {
    QLinearGradient g(QPointF(-r * 0.6, -r * 0.6), QPointF(r * 0.6, r * 0.6));
    g.setColorAt(0, shade(body, highlight));
    g.setColorAt(0.45, shade(body, 1.15));
    g.setColorAt(1, shade(body, 0.5));
    QBrush b(g);
    b.setTransform(QTransform().rotate(-degrees));
    return b;
}

// The painter at the centre, turned to `degrees`: parts are drawn pointing up.
void turnTo(QPainter& p, QPointF c, double degrees) {
    p.translate(c);
    p.rotate(degrees);
}

// A skirt lit from the top left, with a dished ring inside.
void barBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    QRadialGradient lit(c + QPointF(-r * 0.3, -r * 0.35), r * 1.5);
    lit.setColorAt(0, shade(s.body, 1.9));
    lit.setColorAt(0.55, s.body);
    lit.setColorAt(1, shade(s.body, 0.4));
    p.setPen(QPen(shade(s.body, 0.35), std::max(0.6, r * 0.03)));
    p.setBrush(lit);
    p.drawEllipse(circle(c, r));
    QLinearGradient dish(c - QPointF(r, r), c + QPointF(r, r));
    dish.setColorAt(0, shade(s.body, 0.7));
    dish.setColorAt(1, shade(s.body, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(dish);
    p.drawEllipse(circle(c, r * 0.84));
}

// The line, edged in a dark shade so that every colour shows on the part.
void edgedLine(QPainter& p, double from, double to, double width, const QColor& color) {
    p.setPen(QPen(shade(color, 0.4), width + std::max(0.8, width * 0.35), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -from), QPointF(0, -to));
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -from), QPointF(0, -to));
}

// The bar across the skirt, pointed at its top end, in a painter turned to `degrees`.
void barTop(QPainter& p, double degrees, const CapSpec& s) {
    const double r = s.radius, w = r * 0.22, tip = r * 1.02, tail = r * 0.8;
    QPainterPath path;
    path.moveTo(-w, tail - w);
    path.lineTo(-w, -tip + w * 1.6);
    path.lineTo(0, -tip);
    path.lineTo(w, -tip + w * 1.6);
    path.lineTo(w, tail - w);
    path.arcTo(QRectF(-w, tail - 2 * w, 2 * w, 2 * w), 0, -180);
    path.closeSubpath();
    p.setPen(QPen(shade(s.body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(litUpright(r, degrees, s.body, 2.1));
    p.drawPath(path);
    edgedLine(p, r * 0.18, r * 0.78, std::max(1.3, r * 0.1), s.indicator);
}

void handleBase(QPainter& p, QPointF c, const CapSpec& s) {
    const double r = s.radius;
    QRadialGradient boss(c - QPointF(r * 0.2, r * 0.2), r * 0.8);
    boss.setColorAt(0, shade(s.body, 2.2));
    boss.setColorAt(1, shade(s.body, 0.6));
    p.setPen(QPen(shade(s.body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(boss);
    p.drawEllipse(circle(c, r * 0.56));
}

// The handle over the boss, its marked end up, in a painter turned to `degrees`.
void handleTop(QPainter& p, double degrees, const CapSpec& s) {
    const double r = s.radius, w = r * 0.3;
    QPainterPath path;
    path.addRoundedRect(QRectF(-w, -r, 2 * w, 2 * r), w * 0.9, w * 0.9);
    p.setPen(QPen(shade(s.body, 0.3), std::max(0.6, r * 0.03)));
    p.setBrush(litUpright(r, degrees, s.body, 2.4));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(s.indicator);
    p.drawPolygon(QPolygonF{{-w * 0.5, -r * 0.45}, {w * 0.5, -r * 0.45}, {0, -r * 0.9}});
}

QPainterPath pointerShape(double r) {
    // Pointing up from the pivot at (0, 0).
    QPainterPath path;
    path.moveTo(0, -r);
    path.quadTo(r * 0.09, -r * 0.99, r * 0.12, -r * 0.88);
    path.lineTo(r * 0.27, -r * 0.1);
    path.cubicTo(r * 0.33, r * 0.22, r * 0.32, r * 0.5, r * 0.2, r * 0.62);
    path.quadTo(0, r * 0.74, -r * 0.2, r * 0.62);
    path.cubicTo(-r * 0.32, r * 0.5, -r * 0.33, r * 0.22, -r * 0.27, -r * 0.1);
    path.lineTo(-r * 0.12, -r * 0.88);
    path.quadTo(-r * 0.09, -r * 0.99, 0, -r);
    path.closeSubpath();
    return path;
}

}  // namespace

QPainterPath pointerKnobOutline(QPointF centre, double degrees, double radius) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(pointerShape(radius));
}

void drawCapBase(QPainter& p, QPointF c, const CapSpec& s) {
    if (!(s.radius > 0)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (s.style != CapStyle::Pointer) roundShadow(p, c, s.radius);
    switch (s.style) {
    case CapStyle::Plain: plainBase(p, c, s); break;
    case CapStyle::Knurled: knurledBase(p, c, s); break;
    case CapStyle::Skirted: skirtedBase(p, c, s); break;
    case CapStyle::Pointer: pointerBase(p, c, s); break;
    case CapStyle::Soft: softBase(p, c, s); break;
    case CapStyle::Bar: barBase(p, c, s); break;
    case CapStyle::Handle: handleBase(p, c, s); break;
    }
    p.restore();
}

void drawCapTop(QPainter& p, QPointF c, double degrees, const CapSpec& s) {
    const double r = s.radius;
    if (!(r > 0)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = std::max(1.2, r * 0.09);
    switch (s.style) {
    case CapStyle::Plain: line(p, c, degrees, r * 0.3, r * 0.72, s.indicator, w); break;
    case CapStyle::Knurled:
        // A painted line, edged so that any colour shows on the metal, and a notch on the rim.
        turnTo(p, c, degrees);
        edgedLine(p, r * 0.2, r * 0.62, std::max(1.3, r * 0.09), s.indicator);
        p.setPen(Qt::NoPen);
        p.setBrush(s.indicator);
        p.drawPolygon(QPolygonF{{-r * 0.09, -r * 0.76}, {r * 0.09, -r * 0.76}, {0, -r * 0.98}});
        break;
    case CapStyle::Skirted:
        line(p, c, degrees, r * 0.7, r * 0.95, s.indicator, std::max(1.2, r * 0.07));
        line(p, c, degrees, r * 0.14, r * 0.54, s.indicator, std::max(1.0, r * 0.05));
        break;
    case CapStyle::Pointer: {
        // Solid fills only: a gradient brush on a turning path is slow on every repaint.
        const QPainterPath body = pointerKnobOutline(c, degrees, r);
        p.setPen(QPen(shade(s.body, 0.4), std::max(0.5, r * 0.015)));
        p.setBrush(s.body);
        p.drawPath(body);
        // The ridge along the pointer catches the light on its upper left.
        const QPointF lit(-r * 0.03, -r * 0.03);
        line(p, c + lit, degrees + 180, 0, r * 0.55, shade(s.body, 1.7), std::max(1.0, r * 0.07));
        line(p, c + lit, degrees, 0, r * 0.36, shade(s.body, 1.7), std::max(1.0, r * 0.07));
        line(p, c, degrees, r * 0.36, r * 0.9, s.indicator, std::max(1.0, r * 0.045));
        break;
    }
    case CapStyle::Soft: {
        const QPointF at = polar(c, r * 0.68, degrees);
        const double d = std::max(1.3, r * 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(shade(s.indicator, 0.7));
        p.drawEllipse(circle(at, d));
        p.setBrush(s.indicator);
        p.drawEllipse(circle(at - QPointF(d * 0.15, d * 0.15), d * 0.7));
        break;
    }
    case CapStyle::Bar:
        turnTo(p, c, degrees);
        barTop(p, degrees, s);
        break;
    case CapStyle::Handle:
        turnTo(p, c, degrees);
        handleTop(p, degrees, s);
        break;
    }
    p.restore();
}

QRectF capBounds(QPointF c, const CapSpec& s) {
    // A pointer's tip reaches past the radius; a bar's or a handle's ends a little.
    const double r = s.radius * (s.style == CapStyle::Pointer ? 1.15 : s.style == CapStyle::Bar || s.style == CapStyle::Handle ? 1.06 : 1.0);
    return circle(c, r + 2);
}

}  // namespace instruments::kit
