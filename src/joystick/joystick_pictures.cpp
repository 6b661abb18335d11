/*
 * Draws the two pictures with QPainter in fixed coordinates chosen for the 32x32 icon and the
 * 83x45 logo. The drawing functions are registered under the names from the header. A static flag
 * makes every call after the first return at once, and both forms call the registration before
 * they use those names.
 */
#include "joystick/joystick_pictures.h"

#include "platform/pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace joystick {

namespace {

// The icon is painted back to front: base, fire button, boot, shaft, then the knob with its
// highlight.
void drawIcon(QPainter& p) {
    // base
    QPainterPath base;
    base.moveTo(4, 27);
    base.lineTo(7, 20);
    base.quadTo(16, 17, 25, 20);
    base.lineTo(28, 27);
    base.quadTo(16, 31, 4, 27);
    // The vertical gradient runs from y 18 to 30, so the base is lighter at the top.
    QLinearGradient bg(0, 18, 0, 30);
    bg.setColorAt(0, QColor(110, 116, 128));
    bg.setColorAt(1, QColor(30, 32, 38));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(bg);
    p.drawPath(base);
    // fire button
    QRadialGradient fire(QPointF(22.5, 22.3), 2.5);
    fire.setColorAt(0, QColor(255, 240, 120));
    fire.setColorAt(1, QColor(220, 140, 0));
    p.setBrush(fire);
    p.setPen(QPen(QColor(90, 50, 0), 0.7));
    p.drawEllipse(QPointF(22.5, 22.8), 2.3, 1.5);
    // boot
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    // The boot is drawn before the shaft so that the shaft's foot covers it.
    p.drawEllipse(QPointF(14, 21), 4.5, 2.2);
    // shaft, leaning a little
    QLinearGradient chrome(11, 0, 15, 0);
    chrome.setColorAt(0, QColor(120, 124, 132));
    chrome.setColorAt(0.4, QColor(245, 246, 250));
    chrome.setColorAt(1, QColor(80, 84, 92));
    p.setPen(QPen(QColor(40, 42, 48), 0.7));
    p.setBrush(chrome);
    // The shaft narrows from 12.2–15.8 at y 21 to 11.2–13.6 at y 9, which makes it lean left.
    QPolygonF shaft{QPointF(12.2, 21), QPointF(15.8, 21), QPointF(13.6, 9), QPointF(11.2, 9)};
    p.drawPolygon(shaft);
    // ball knob
    QRadialGradient ball(QPointF(10.5, 5.5), 7);
    ball.setColorAt(0, QColor(255, 170, 170));
    ball.setColorAt(0.35, QColor(230, 40, 40));
    ball.setColorAt(1, QColor(110, 0, 0));
    p.setPen(QPen(QColor(80, 0, 0), 0.8));
    p.setBrush(ball);
    p.drawEllipse(QPointF(12.4, 7.4), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10.6, 5.6), 1.5, 1.2);
}

void drawLogo(QPainter& p) {
    // globe
    const QPointF c(21, 22.5);
    // A radius of 19 around (21, 22.5) spans x 2 to 40 and y 3.5 to 41.5, which leaves x 41 to 82
    // for the initialism.
    const double r = 19;
    QRadialGradient sea(c - QPointF(6, 7), r * 1.4);
    sea.setColorAt(0, QColor(150, 200, 255));
    sea.setColorAt(0.6, QColor(30, 100, 200));
    sea.setColorAt(1, QColor(5, 35, 100));
    p.setPen(QPen(QColor(0, 25, 80), 1));
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    // land
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, r - 0.5, r - 0.5);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 70));
    QPainterPath land;
    land.moveTo(8, 10);
    land.cubicTo(14, 6, 22, 8, 20, 14);
    land.cubicTo(18, 19, 24, 22, 20, 27);
    land.cubicTo(16, 31, 12, 26, 10, 22);
    land.cubicTo(6, 18, 4, 14, 8, 10);
    land.moveTo(27, 20);
    land.cubicTo(33, 18, 38, 24, 36, 31);
    land.cubicTo(34, 38, 27, 40, 26, 33);
    land.cubicTo(25, 28, 23, 23, 27, 20);
    p.drawPath(land);
    // meridians and parallels
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.7));
    p.setBrush(Qt::NoBrush);
    // Ellipses of horizontal radius 0.35r and 0.7r with full height act as meridians.
    for (double w : {0.35, 0.7}) p.drawEllipse(c, r * w, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    for (double y : {-0.5, 0.0, 0.5}) {
        // Each parallel is a chord of the circle at height y·r. For y = 0.5, the half-width is 19
        // × 0.866 ≈ 16.45.
        const double half = r * std::sqrt(1 - y * y);
        p.drawLine(QPointF(c.x() - half, c.y() + y * r), QPointF(c.x() + half, c.y() + y * r));
    }
    p.restore();
    // The shine is drawn after restore, over the whole globe, on top of the land and grid.
    QRadialGradient shine(c - QPointF(7, 8), 8);
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(c, r, r);
    // initialism
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(19);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    const QRectF text(41, 4, 41, 36);
    p.setPen(QColor(90, 0, 0));
    // A dark copy offset by one pixel is drawn first and the red text over it, which gives a drop
    // shadow.
    p.drawText(text.translated(1, 1), Qt::AlignCenter, QStringLiteral("KSI"));
    p.setPen(QColor(220, 0, 0));
    p.drawText(text, Qt::AlignCenter, QStringLiteral("KSI"));
}

}  // namespace

void registerJoystickPictures() {
    // The static flag is what makes later calls do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    kvs::registerPicture(QString::fromLatin1(kJoystickIcon), QSize(32, 32), drawIcon);
    kvs::registerPicture(QString::fromLatin1(kMakerLogo), QSize(83, 45), drawLogo);
}

}  // namespace joystick
