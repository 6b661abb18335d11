/*
 * Draws two pictures in code and registers them by name: a 150 by 154 dial emblem and a 28-pixel
 * square lettered tile. registerShellPictures checks only for "kvs-logo", so the information page
 * and the Vantrel page, which both call it, register the pair once.
 */
#include "shell/pictures_shell.h"

#include "platform/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace shell {

namespace {

constexpr int kLogoW = 150, kLogoH = 154, kTile = 28;

// A gauge-like emblem: a dial with a needle over the letters KVS.
void drawLogo(QPainter& p) {
    const int w = kLogoW;
    const QPointF c(75, 68);
    // The gradient's focal point sits up and to the left of the centre, at (55, 45), which gives
    // the ring a lit highlight.
    QRadialGradient ring(c, 64, QPointF(55, 45));
    ring.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    ring.setColorAt(0.8, QColor(0x9a, 0xa4, 0xb4));
    ring.setColorAt(1, QColor(0x4a, 0x52, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, 64, 64);
    QRadialGradient face(c, 54, QPointF(60, 50));
    face.setColorAt(0, QColor(0x2a, 0x4d, 0x9c));
    face.setColorAt(1, QColor(0x0b, 0x1d, 0x4a));
    p.setBrush(face);
    p.drawEllipse(c, 54, 54);
    // Scale ticks over 270 degrees.
    for (int i = 0; i <= 27; ++i) {
        // Tick i sits at 225 minus 10i degrees: i 0 is at 225 and i 27 at -45, so 28 ticks span
        // 270 degrees clockwise; y is subtracted because screen y grows downward.
        const double a = (225.0 - i * 10.0) * M_PI / 180.0;
        // Every third tick starts at radius 40 instead of 44 and is drawn thicker; ticks 21 to 27
        // are red.
        const double r1 = i % 3 == 0 ? 40 : 44;
        p.setPen(QPen(i >= 21 ? QColor(0xff, 0x50, 0x40) : QColor(0xe8, 0xee, 0xff), i % 3 == 0 ? 2.4 : 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() + r1 * std::cos(a), c.y() - r1 * std::sin(a)),
                   QPointF(c.x() + 49 * std::cos(a), c.y() - 49 * std::sin(a)));
    }
    // Needle.
    const double na = 40.0 * M_PI / 180.0;
    QPainterPath needle;
    // The needle is a kite: its tip is 44 out at 40 degrees, it reaches 5 to each side at right
    // angles, and its tail lies 10 back.
    needle.moveTo(c.x() + 44 * std::cos(na), c.y() - 44 * std::sin(na));
    needle.lineTo(c.x() + 5 * std::cos(na + M_PI / 2), c.y() - 5 * std::sin(na + M_PI / 2));
    needle.lineTo(c.x() - 10 * std::cos(na), c.y() + 10 * std::sin(na));
    needle.lineTo(c.x() + 5 * std::cos(na - M_PI / 2), c.y() - 5 * std::sin(na - M_PI / 2));
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x8a, 0x1e));
    p.drawPath(needle);
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawEllipse(c, 6, 6);
    // Letters.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(0xc0, 0x10, 0x10));
    // The letters fill the 36-pixel band below the dial, from y 118 down to the 154-pixel bottom
    // edge.
    p.drawText(QRectF(0, 118, w, 36), Qt::AlignCenter, QStringLiteral("KVS"));
}

// A grey bevelled tile lettered 6D.
void drawTile(QPainter& p) {
    const int s = kTile;
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, QColor(0xe6, 0xe6, 0xe6));
    g.setColorAt(1, QColor(0x8c, 0x8c, 0x8c));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(g);
    // The half-pixel inset keeps the 1-pixel border on whole pixels inside the 28-pixel tile.
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 3, 3);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x10, 0x20, 0x60));
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("6D"));
}

}  // namespace

void registerShellPictures() {
    if (kvs::hasPicture(QStringLiteral("kvs-logo"))) return;
    kvs::registerPicture(QStringLiteral("kvs-logo"), QSize(kLogoW, kLogoH), drawLogo);
    kvs::registerPicture(QStringLiteral("tile-6d"), QSize(kTile, kTile), drawTile);
}

}  // namespace shell
