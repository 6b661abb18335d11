/*
 * Paints the three drawn LED faces, a glass bulb, a panel lamp and a chip, into a box of the given
 * size with its top left at the painter's origin. drawLedPicture saves the painter, turns on
 * antialiasing and hands the size and colour to one face drawer, then restores the painter state.
 * A lit face is built from the colour itself with its lighter and darker shades. A dark face uses
 * shades of dim of the colour. Fixed greys and near-whites give the metal, bezel, filament and
 * reflections.
 */
#include "instruments/led_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace instruments {

namespace {

// The dark version of a colour keeps its hue, takes 70% of the saturation and 32% of the
// brightness. Grey colours report hue -1, which is replaced by 0.
QColor dim(const QColor& c) { return QColor::fromHsvF(c.hsvHueF() < 0 ? 0 : c.hsvHueF(), c.hsvSaturationF() * 0.7, c.valueF() * 0.32); }

// A round glass bulb on a threaded base, its filament glowing when lit.
void bulb(QPainter& p, double w, double h, const QColor& c, bool lit) {
    // The bulb's size is limited by the width and by 80% of the height, so the base fits below the
    // glass. Example: 50 by 50 gives s 40, glass radius 16, centred at (25, 21).
    const double s = std::min(w, h * 0.8);
    const QPointF centre(w / 2, h * 0.42);
    const double r = s * 0.4;
    // Base.
    const QRectF base(centre.x() - r * 0.45, centre.y() + r * 0.75, r * 0.9, h * 0.95 - (centre.y() + r * 0.75));
    QLinearGradient bg(base.topLeft(), base.topRight());
    bg.setColorAt(0, QColor(110, 100, 80));
    bg.setColorAt(0.4, QColor(235, 225, 190));
    bg.setColorAt(1, QColor(90, 80, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(base, r * 0.12, r * 0.12);
    // Pen widths have a floor, so thread lines and outlines stay visible on small bulbs.
    p.setPen(QPen(QColor(80, 70, 50), std::max(0.6, r * 0.05)));
    // Three lines split the base into four threads.
    for (int i = 1; i < 4; ++i) {
        const double y = base.top() + base.height() * i / 4.0;
        p.drawLine(QPointF(base.left(), y), QPointF(base.right(), y));
    }
    if (lit) {
        QRadialGradient halo(centre, r * 1.6);
        QColor edge = c;
        edge.setAlpha(0);
        QColor mid = c;
        mid.setAlpha(110);
        // With no stop before 0.5 the inner half of the halo is a flat translucent colour, fading
        // to clear at 1.6 radii.
        halo.setColorAt(0.5, mid);
        halo.setColorAt(1, edge);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, r * 1.6, r * 1.6);
    }
    // The gradient's centre is offset up and left, so the glass looks lit from the upper left.
    QRadialGradient glass(centre - QPointF(r * 0.3, r * 0.35), r * 1.3);
    glass.setColorAt(0, lit ? QColor(255, 255, 240) : dim(c).lighter(220));
    glass.setColorAt(0.45, lit ? c.lighter(125) : dim(c).lighter(130));
    glass.setColorAt(1, lit ? c.darker(130) : dim(c));
    p.setPen(QPen(lit ? c.darker(160) : QColor(40, 40, 40), std::max(0.6, r * 0.04)));
    p.setBrush(glass);
    p.drawEllipse(centre, r, r);
    // Filament.
    QPainterPath f;
    f.moveTo(centre.x() - r * 0.35, centre.y() + r * 0.7);
    f.lineTo(centre.x() - r * 0.25, centre.y());
    f.cubicTo(centre.x() - r * 0.1, centre.y() - r * 0.25, centre.x() + r * 0.1, centre.y() + r * 0.25,
              centre.x() + r * 0.25, centre.y());
    f.lineTo(centre.x() + r * 0.35, centre.y() + r * 0.7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? QColor(255, 255, 220) : QColor(90, 80, 70), std::max(0.7, r * 0.07)));
    p.drawPath(f);
    // Reflection.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(centre.x() - r * 0.6, centre.y() - r * 0.7, r * 0.35, r * 0.45));
}

// A square bezel holding a lens with ribs.
void panelLamp(QPainter& p, double w, double h, const QColor& c, bool lit) {
    // The half-pixel inset puts the thin outline on pixel centres inside the box.
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient bz(r.topLeft(), r.bottomRight());
    bz.setColorAt(0, QColor(225, 226, 230));
    bz.setColorAt(1, QColor(90, 92, 98));
    p.setPen(QPen(QColor(30, 30, 30), 0.7));
    p.setBrush(bz);
    const double rad = std::min(w, h) * 0.12;
    p.drawRoundedRect(r, rad, rad);
    // The lens sits 14% of the shorter side inside the bezel, with its corners rounded less than
    // the bezel's.
    const double inset = std::min(w, h) * 0.14;
    const QRectF lens = r.adjusted(inset, inset, -inset, -inset);
    QRadialGradient g(lens.center() - QPointF(lens.width() * 0.15, lens.height() * 0.2), std::max(lens.width(), lens.height()) * 0.8);
    g.setColorAt(0, lit ? QColor(255, 255, 245) : dim(c).lighter(170));
    g.setColorAt(0.35, lit ? c.lighter(120) : dim(c).lighter(115));
    g.setColorAt(1, lit ? c.darker(115) : dim(c));
    p.setPen(QPen(QColor(20, 20, 20), 0.7));
    p.setBrush(g);
    p.drawRoundedRect(lens, rad * 0.6, rad * 0.6);
    p.setPen(QPen(lit ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 60), std::max(0.6, lens.width() * 0.03)));
    // Four lines split the lens into five ribs. They are light on a lit lens and dark on an unlit
    // one.
    const int ribs = 5;
    for (int i = 1; i < ribs; ++i) {
        const double x = lens.left() + lens.width() * i / ribs;
        p.drawLine(QPointF(x, lens.top() + 1), QPointF(x, lens.bottom() - 1));
    }
}

// A surface-mounted chip LED: a white package with a coloured die window.
void chip(QPainter& p, double w, double h, const QColor& c, bool lit) {
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    // The package is a little lighter when lit.
    p.setBrush(QColor(lit ? 70 : 52, lit ? 70 : 52, lit ? 74 : 56));
    const double rad = std::min(w, h) * 0.15;
    p.drawRoundedRect(r, rad, rad);
    // The coloured die window is inset by 14% of the width and of the height.
    const QRectF die = r.adjusted(w * 0.14, h * 0.14, -w * 0.14, -h * 0.14);
    QLinearGradient g(die.topLeft(), die.bottomLeft());
    g.setColorAt(0, lit ? c.lighter(160) : dim(c).lighter(140));
    g.setColorAt(0.5, lit ? c : dim(c));
    g.setColorAt(1, lit ? c.darker(125) : dim(c).darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(die, rad * 0.5, rad * 0.5);
    // Only a lit chip gets the highlight strip across the top of its die.
    if (lit) {
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawRoundedRect(QRectF(die.left() + die.width() * 0.1, die.top() + die.height() * 0.1, die.width() * 0.8,
                                 die.height() * 0.25), rad * 0.3, rad * 0.3);
    }
}

}  // namespace

void drawLedPicture(QPainter& p, QSizeF size, LedPicture kind, const QColor& color, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case LedPicture::Bulb: bulb(p, size.width(), size.height(), color, lit); break;
    case LedPicture::PanelLamp: panelLamp(p, size.width(), size.height(), color, lit); break;
    case LedPicture::Chip: chip(p, size.width(), size.height(), color, lit); break;
    }
    p.restore();
}

}  // namespace instruments
