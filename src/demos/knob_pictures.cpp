/*
 * Draws the four small pictures shown under the move and size knobs and registers them under the
 * names in kKnobPictures, so the design can refer to them by name. Each picture function paints on
 * a 31-unit square. box draws the rectangle, arrow draws a line with filled triangular heads, and
 * fixedEdge draws the edge that stays put while the other side changes.
 */
#include "demos/knob_pictures.h"

#include "platform/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace demos {

namespace {

const QColor kInk(0x20, 0x20, 0x20), kFrame(0xE0, 0x10, 0x10), kFill(0xF4, 0xF4, 0xF4);

// The small rounded rectangle the knobs drive.
void box(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kFrame, 1.6));
    p.setBrush(kFill);
    p.drawRoundedRect(r, 2.5, 2.5);
}

// An arrow from a to b with a filled head at b (and at a when `both`).
void arrow(QPainter& p, QPointF a, QPointF b, bool both) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // Guards the division below: equal end points would give a zero length.
    if (len <= 0) return;
    // u is the unit direction from a to b, and n is u turned a quarter turn; the head's side
    // points are offset along n.
    const QPointF u = d / len, n(-u.y(), u.x());
    constexpr double head = 4.2, half = 2.8;
    auto tip = [&](QPointF at, QPointF dir) {
        QPolygonF t{at, at - dir * head + n * half, at - dir * head - n * half};
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPolygon(t);
    };
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::FlatCap));
    // The line stops head - 0.5 short of each arrowed end so its flat cap hides under the tip.
    // From (1.5, 26.5) to (29.5, 26.5) it runs from 5.2 to 25.8, while the tips' bases sit at 5.7
    // and 25.3.
    p.drawLine(both ? a + u * (head - 0.5) : a, b - u * (head - 0.5));
    tip(b, u);
    if (both) tip(a, -u);
}

// A fixed edge: a short dark bar with hatching behind it.
void fixedEdge(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

void moveSideways(QPainter& p) {
    box(p, QRectF(9.5, 10.5, 12, 10));
    arrow(p, QPointF(1.5, 26.5), QPointF(29.5, 26.5), true);
    arrow(p, QPointF(1.5, 4.5), QPointF(29.5, 4.5), true);
}

void width(QPainter& p) {
    box(p, QRectF(4.5, 9.5, 14, 12));
    fixedEdge(p, QPointF(2.5, 6), QPointF(2.5, 25));
    arrow(p, QPointF(11.5, 15.5), QPointF(29.5, 15.5), true);
}

void moveUpDown(QPainter& p) {
    box(p, QRectF(10.5, 9.5, 10, 12));
    arrow(p, QPointF(4.5, 1.5), QPointF(4.5, 29.5), true);
    arrow(p, QPointF(26.5, 1.5), QPointF(26.5, 29.5), true);
}

void height(QPainter& p) {
    box(p, QRectF(9.5, 4.5, 12, 14));
    fixedEdge(p, QPointF(6, 2.5), QPointF(25, 2.5));
    arrow(p, QPointF(15.5, 11.5), QPointF(15.5, 29.5), true);
}

}  // namespace

void registerKnobPictures() {
    // Checking only the first name is enough, because all four pictures are registered together.
    if (kvs::hasPicture(QLatin1String(kKnobPictures[0]))) return;
    const QSize s(kKnobPictureSize, kKnobPictureSize);
    kvs::registerPicture(QLatin1String(kKnobPictures[0]), s, moveSideways);
    kvs::registerPicture(QLatin1String(kKnobPictures[1]), s, width);
    kvs::registerPicture(QLatin1String(kKnobPictures[2]), s, moveUpDown);
    kvs::registerPicture(QLatin1String(kKnobPictures[3]), s, height);
}

}  // namespace demos
