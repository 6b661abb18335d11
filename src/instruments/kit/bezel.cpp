/*
 * Paints the metal parts under instrument scales with gradients: a bezel ring with its face, an
 * inset sub-face, a steel plate and screw heads. Each function saves and restores the painter
 * around its antialiased drawing, so the caller's pen, brush and hints are left as they were.
 * drawBezel returns the face rectangle so the caller can draw its scale inside the ring. drawPlate
 * places a screw near each corner through drawScrew.
 */
#include "instruments/kit/bezel.h"

#include "instruments/kit/colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace instruments::kit {

QRectF drawBezel(QPainter& p, const QRectF& outer, FaceShape shape, const QColor& rim, const QColor& face,
                 double ring) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The half-pixel inset keeps the antialiased edge inside `outer`.
    const QRectF o = outer.adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = o.adjusted(ring, ring, -ring, -ring);
    // Ring: light from the top left, dark at the bottom right, a bright lip inside.
    QLinearGradient g(o.topLeft(), o.bottomRight());
    g.setColorAt(0.0, shade(rim, 1.55));
    g.setColorAt(0.45, rim);
    g.setColorAt(1.0, shade(rim, 0.45));
    QLinearGradient lip(o.bottomRight(), o.topLeft());
    lip.setColorAt(0.0, shade(rim, 1.4));
    lip.setColorAt(1.0, shade(rim, 0.55));
    // The lip is 30% of the ring but at least 0.8 pixels wide: a ring of 6 gives a lip of 1.8.
    const double lipW = std::max(0.8, ring * 0.3);
    const QRectF lipRect = inner.adjusted(-lipW, -lipW, lipW, lipW);
    // The face highlight sits up and left of centre, with a radius of three quarters of the larger
    // side, to match the light on the ring.
    QRadialGradient fg(inner.center() - QPointF(inner.width() * 0.15, inner.height() * 0.2),
                       std::max(inner.width(), inner.height()) * 0.75);
    fg.setColorAt(0.0, shade(face, 1.08));
    fg.setColorAt(1.0, shade(face, 0.9));
    if (shape == FaceShape::Round) {
        // A translucent black copy shifted down and right acts as a drop shadow, and the ring is
        // drawn over it.
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(o.translated(0.8, 1.2));
        p.setBrush(g);
        p.drawEllipse(o);
        p.setBrush(lip);
        p.drawEllipse(lipRect);
        p.setBrush(fg);
        p.drawEllipse(inner);
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
    } else {
        // The corner radius grows with the ring so the inner corners stay rounded: a 100-wide
        // outer and a ring of 6 give about 15 outside and about 9 on the face.
        const double rr = std::min(o.width(), o.height()) * 0.09 + ring;
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(o.translated(0.8, 1.2), rr, rr);
        p.setBrush(g);
        p.drawRoundedRect(o, rr, rr);
        p.setBrush(lip);
        // The lip's corners are the face radius grown by the lip width, so the lip follows the
        // face outline.
        p.drawRoundedRect(lipRect, rr - ring + lipW, rr - ring + lipW);
        p.setBrush(fg);
        // The face radius is kept at 1 or more, so a ring wider than rr still leaves a rounded
        // face.
        p.drawRoundedRect(inner, std::max(1.0, rr - ring), std::max(1.0, rr - ring));
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, std::max(1.0, rr - ring), std::max(1.0, rr - ring));
    }
    p.restore();
    return inner;
}

void drawSubFace(QPainter& p, QPointF c, double r, const QColor& face, const QColor& rim) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The sub-face ring is 8% of the radius, never under one pixel.
    const double w = std::max(1.0, r * 0.08);
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    // This gradient runs dark at the top left to light at the bottom right, the reverse of the
    // bezel, so the sub-face looks sunk into the dial.
    g.setColorAt(0.0, shade(rim, 0.55));
    g.setColorAt(1.0, shade(rim, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r + w, r + w);
    QRadialGradient fg(c - QPointF(0, r * 0.3), r * 1.3);
    fg.setColorAt(0.0, shade(face, 1.05));
    fg.setColorAt(1.0, shade(face, 0.88));
    p.setBrush(fg);
    p.drawEllipse(c, r, r);
    p.restore();
}

void drawPlate(QPainter& p, const QRectF& r, double rad, bool screws) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient steel(r.topLeft(), r.bottomRight());
    steel.setColorAt(0, QColor(236, 239, 243));
    steel.setColorAt(0.5, QColor(178, 185, 194));
    steel.setColorAt(1, QColor(120, 128, 139));
    p.setPen(QPen(QColor(70, 76, 86), 1));
    p.setBrush(steel);
    p.drawRoundedRect(r, rad, rad);
    // bevel
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    // The bevel line is inset 1.5 pixels, with its radius one less, so it stays parallel to the
    // outline.
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), rad - 1, rad - 1);
    if (screws) {
        // Screw size and inset scale with the plate width; the screw radius never drops under 2.
        const double s = std::max(2.0, r.width() * 0.028);
        const double in = r.width() * 0.075;
        for (QPointF c : {r.topLeft() + QPointF(in, in), r.topRight() + QPointF(-in, in),
                          r.bottomLeft() + QPointF(in, -in), r.bottomRight() + QPointF(-in, -in)})
            drawScrew(p, c, s);
    }
    p.restore();
}

void drawScrew(QPainter& p, QPointF c, double s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(c - QPointF(s / 2, s / 2), s * 2);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(1, QColor(110, 116, 125));
    p.setPen(QPen(QColor(60, 64, 70), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, s, s);
    p.setPen(QPen(QColor(60, 64, 70), 0.9));
    // The slot is a diagonal line across 70% of the head.
    p.drawLine(c + QPointF(-s * 0.7, s * 0.7), c + QPointF(s * 0.7, -s * 0.7));
    p.restore();
}

}  // namespace instruments::kit
