/*
 * Paints switch faces with QPainter in four styles, each one set in the same graded dark housing.
 * drawSwitchPicture saves the painter, turns on antialiasing and, when the bitmap is wider than
 * tall, turns a quarter turn, so each face helper only draws an upright face of w by h from (0,
 * 0). The helpers differ in how `on` moves or lights a part, and in each one the accent colours a
 * mark. The painter is restored afterwards, which undoes the pens and brushes the helpers leave
 * set.
 */
#include "instruments/toggle_faces.h"

#include "instruments/kit/lamp.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace instruments {

namespace {

// A factor of at least 1 lightens by f × 100 percent, and a smaller one darkens by 100 / f; for
// example, 0.8 gives darker(125) and 1.6 gives lighter(160). f must be above zero.
QColor shade(const QColor& c, double f) { return f >= 1 ? c.lighter(static_cast<int>(f * 100)) : c.darker(static_cast<int>(100 / f)); }

// The dark housing every bitmap face sits in.
void housing(QPainter& p, const QRectF& r, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(92, 94, 98));
    g.setColorAt(1, QColor(28, 29, 32));
    p.setPen(QPen(QColor(12, 12, 14), 0.8));
    p.setBrush(g);
    // The 0.4 inset keeps the 0.8-wide pen inside r.
    p.drawRoundedRect(r.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
}

// A rocker: the pressed half sits low and dark, the raised half catches the light.
void rocker(QPainter& p, double w, double h, bool on, const QColor& accent) {
    const QRectF r(0, 0, w, h);
    housing(p, r, std::min(w, h) * 0.12);
    // The body is inset 18% at the sides and 12% at the top and bottom, then split at its centre
    // into two halves.
    const QRectF body = r.adjusted(w * 0.18, h * 0.12, -w * 0.18, -h * 0.12);
    const QRectF top(body.left(), body.top(), body.width(), body.height() / 2);
    const QRectF bottom(body.left(), body.center().y(), body.width(), body.height() / 2);
    auto half = [&](const QRectF& part, bool pressed, bool upper) {
        QLinearGradient g(part.topLeft(), part.bottomLeft());
        const QColor base = pressed ? QColor(38, 38, 42) : QColor(74, 76, 82);
        // The outer edge of each half is the light end: 0.8 of the base when pressed, 1.6 when
        // raised. When on, the top half is pressed and the bottom half is raised.
        g.setColorAt(upper ? 0 : 1, pressed ? shade(base, 0.8) : shade(base, 1.6));
        g.setColorAt(upper ? 1 : 0, base);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(part);
    };
    half(top, on, true);
    half(bottom, !on, false);
    p.setPen(QPen(QColor(10, 10, 10), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    // Marks: a bar on the upper half, a ring on the lower one.
    const double s = std::min(body.width(), body.height()) * 0.18;
    p.setPen(QPen(on ? accent.lighter(130) : shade(accent, 0.75), std::max(1.0, s * 0.45), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(top.center().x(), top.center().y() - s), QPointF(top.center().x(), top.center().y() + s));
    p.setPen(QPen(QColor(210, 210, 210, on ? 150 : 230), std::max(0.8, s * 0.35)));
    p.drawEllipse(bottom.center(), s, s);
}

// A bat lever on a chrome nut, pointing up when on.
void lever(QPainter& p, double w, double h, bool on, const QColor& accent) {
    const QRectF r(0, 0, w, h);
    housing(p, r, std::min(w, h) * 0.15);
    const QPointF c(w / 2, h / 2);
    const double nut = std::min(w, h) * 0.27;
    QRadialGradient ng(c - QPointF(nut * 0.3, nut * 0.3), nut * 1.4);
    ng.setColorAt(0, QColor(250, 250, 250));
    ng.setColorAt(0.6, QColor(160, 162, 168));
    ng.setColorAt(1, QColor(80, 82, 88));
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.setBrush(ng);
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        // The corners sit at 30°, 90° and so on, 1.15 nut out, so the hex reaches past the ring
        // drawn at 0.75 nut.
        const double a = (60.0 * i + 30) * 3.14159265358979 / 180;
        hex << c + QPointF(nut * 1.15 * std::cos(a), nut * 1.15 * std::sin(a));
    }
    p.drawPolygon(hex);
    p.drawEllipse(c, nut * 0.75, nut * 0.75);
    // The bat, tapering from its pivot to a ball tip.
    const double dir = on ? -1 : 1;
    const double len = std::max(w, h) * 0.36;
    const QPointF tip(c.x(), c.y() + dir * len);
    const double base = nut * 0.55, end = nut * 0.32;
    QPainterPath bat;
    bat.moveTo(c.x() - base, c.y());
    bat.lineTo(tip.x() - end, tip.y());
    bat.lineTo(tip.x() + end, tip.y());
    bat.lineTo(c.x() + base, c.y());
    bat.closeSubpath();
    QLinearGradient bg(QPointF(c.x() - base, 0), QPointF(c.x() + base, 0));
    bg.setColorAt(0, QColor(120, 122, 128));
    bg.setColorAt(0.35, QColor(250, 250, 252));
    bg.setColorAt(1, QColor(90, 92, 98));
    p.setPen(QPen(QColor(40, 40, 40), 0.5));
    p.setBrush(bg);
    p.drawPath(bat);
    QRadialGradient tg(tip - QPointF(end * 0.5, end * 0.5), end * 2.2);
    tg.setColorAt(0, QColor(255, 255, 255));
    tg.setColorAt(1, QColor(110, 112, 118));
    p.setBrush(tg);
    p.drawEllipse(tip, end * 1.35, end * 1.35);
    // A coloured collar marks the switch.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(c, nut * 0.32, nut * 0.32);
}

// A slide switch: a knob with ridges in a dark slot, at the top when on.
void slide(QPainter& p, double w, double h, bool on, const QColor& accent) {
    const QRectF r(0, 0, w, h);
    housing(p, r, std::min(w, h) * 0.15);
    const QRectF slot = r.adjusted(w * 0.22, h * 0.1, -w * 0.22, -h * 0.1);
    p.setPen(QPen(QColor(90, 90, 96), 0.6));
    p.setBrush(QColor(8, 8, 10));
    p.drawRoundedRect(slot, w * 0.08, w * 0.08);
    const double kh = slot.height() * 0.5;
    // The knob fills half the slot, inset 0.8 px, and sits at the top when on and at the bottom
    // otherwise.
    const QRectF knob(slot.left() + 0.8, on ? slot.top() + 0.8 : slot.bottom() - kh - 0.8, slot.width() - 1.6, kh);
    QLinearGradient g(knob.topLeft(), knob.topRight());
    g.setColorAt(0, QColor(200, 202, 206));
    g.setColorAt(0.4, QColor(245, 245, 247));
    g.setColorAt(1, QColor(130, 132, 138));
    p.setPen(QPen(QColor(40, 40, 40), 0.5));
    p.setBrush(g);
    p.drawRoundedRect(knob, w * 0.05, w * 0.05);
    p.setPen(QPen(QColor(110, 110, 116), 0.7));
    for (int i = 1; i <= 3; ++i) {
        // The three ridges sit at 1/4, 2/4 and 3/4 of the knob height.
        const double y = knob.top() + knob.height() * i / 4.0;
        p.drawLine(QPointF(knob.left() + 1.5, y), QPointF(knob.right() - 1.5, y));
    }
    // A coloured dot beside the slot shows the "on" end.
    p.setPen(Qt::NoPen);
    p.setBrush(on ? accent.lighter(140) : shade(accent, 0.6));
    const double d = std::max(1.0, w * 0.07);
    // The dot lies left of the slot, level with the centre of the knob's top position, so it marks
    // the "on" end.
    p.drawEllipse(QPointF(slot.left() - w * 0.11, slot.top() + kh * 0.5), d, d);
}

// A push button: a bezel with a round cap that lights when on and sits lower.
void pushButton(QPainter& p, double w, double h, bool on, const QColor& accent) {
    const QRectF r(0, 0, w, h);
    housing(p, r, std::min(w, h) * 0.12);
    // The cap takes 70% of the shorter side when on and 76% when off, so a pressed cap looks
    // smaller. The lamp's glow is switched off.
    const double d = std::min(w, h) * (on ? 0.70 : 0.76);
    const QRectF cap(w / 2 - d / 2, h / 2 - d / 2, d, d);
    kit::LampStyle s;
    s.on = accent;
    s.off = shade(accent, 0.45);
    s.glow = false;
    s.bevel = std::max(1.0, d * 0.1);
    s.bevelColor = QColor(170, 172, 178);
    kit::paintLamp(p, cap, s, on);
}

}  // namespace

void drawSwitchPicture(QPainter& p, QSizeF size, SwitchPicture kind, bool on, const QColor& accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    double w = size.width(), h = size.height();
    // The translate and rotate send an upright point (x, y) to (w - y, x). For a 60×20 bitmap, w
    // becomes 20 and h 60; the upright (0, 0) lands at (60, 0) and (20, 60) at (0, 20), so the
    // face's top ends at the right edge.
    if (w > h) {
        // Sideways: the upright face turned a quarter clockwise, so "on" points right.
        p.translate(w, 0);
        p.rotate(90);
        std::swap(w, h);
    }
    // With no default, a kind outside the four draws nothing, though restore still runs.
    switch (kind) {
    case SwitchPicture::Rocker: rocker(p, w, h, on, accent); break;
    case SwitchPicture::Lever: lever(p, w, h, on, accent); break;
    case SwitchPicture::Slide: slide(p, w, h, on, accent); break;
    case SwitchPicture::PushButton: pushButton(p, w, h, on, accent); break;
    }
    p.restore();
}

}  // namespace instruments
