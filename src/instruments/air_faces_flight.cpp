// The flight faces of the aircraft instrument: airspeed indicator, altimeter
// and vertical speed indicator.
#include "instruments/air_instrument.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

QColor col(kvs::Color c) { return kvs::toQColor(c); }

// Tick settings scaled to r, with at least one major and one minor division and floors on lengths
// and widths; r = 100 gives majors 15 long and 2.8 wide, minors 8 long and 1.4 wide.
kit::TickSpec ticksFor(double r, int majors, int minors, const QColor& color) {
    kit::TickSpec t;
    t.majors = std::max(1, majors);
    t.minors = std::max(1, minors);
    t.majorLength = std::max(3.0, r * 0.15);
    t.minorLength = std::max(2.0, r * 0.08);
    t.majorWidth = std::max(1.0, r * 0.028);
    t.minorWidth = std::max(0.7, r * 0.014);
    t.color = color;
    return t;
}

// A lance needle with a black shadow, never thinner than 1.6.
kit::NeedleSpec needle(double length, double width, double tail, const QColor& color) {
    kit::NeedleSpec n;
    n.shape = kit::NeedleShape::Lance;
    n.length = length;
    n.width = std::max(1.6, width);
    n.tail = tail;
    n.color = color;
    n.shadowColor = QColor(0, 0, 0);
    return n;
}

}  // namespace

// ---- airspeed --------------------------------------------------------------------------

void AirInstrument::paintAirspeedUnder(QPainter& p) const {
    paintRoundDial(p);
    const QPointF c = centre();
    const double r = radius() * 0.96;
    // The sweep is held to 1..360 degrees, the same clamp airspeedAngle uses, so needle and scale
    // agree.
    kit::ArcTrack a{c, r, scaleStart_, std::clamp(scaleSweep_, 1.0, 360.0)};
    const double range = scaleMax_ - scaleMin_;
    // A value's fraction of the scale, held to 0..1; a zero range maps everything to 0. With min
    // 40 and max 200, 120 gives 0.5.
    auto frac = [&](double v) { return range != 0 ? std::clamp((v - scaleMin_) / range, 0.0, 1.0) : 0.0; };
    for (const Band& b : bands_) {
        // Skips empty and reversed bands, and bands with a NaN limit, since the negated comparison
        // is true for NaN too.
        if (!(b.to > b.from)) continue;
        // Inner bands form a thin ring from 0.8r to 0.84r; outer bands run from 0.92r to the rim.
        const double r1 = b.inner ? r * 0.84 : r, r0 = b.inner ? r * 0.8 : r * 0.92;
        kit::drawBand(p, a, frac(b.from), frac(b.to), r0, r1, col(b.color));
    }
    const kit::TickSpec t = ticksFor(r, majors_, minors_, col(markColor_));
    kit::drawTicks(p, a, t);
    QStringList texts;
    // One label per major tick, majors + 1 in all; with min 0, max 200 and 4 majors they read 0,
    // 50, 100, 150, 200.
    for (int i = 0; i <= t.majors; ++i) texts << kit::numeralText(scaleMin_ + range * i / t.majors);
    kit::drawNumerals(p, a, r - t.majorLength - r * 0.12, t.majors, texts, kit::faceFont(std::max(6.5, r * 0.155), true),
                      col(markColor_));
    kit::drawText(p, c + QPointF(0, -r * 0.22), legend_, kit::faceFont(std::max(6.0, r * 0.115), true), col(markColor_));
    kit::drawText(p, c + QPointF(0, r * 0.3), units_, kit::faceFont(std::max(6.0, r * 0.1), true), col(markColor_));
}

double AirInstrument::airspeedAngle() const {
    const double range = scaleMax_ - scaleMin_;
    const double v = kit::finiteOr(airSpeed_, scaleMin_);
    // The needle may pass each scale end by 1%; a speed that finiteOr rejects falls back to
    // scaleMin_.
    const double f = range != 0 ? std::clamp((v - scaleMin_) / range, -0.01, 1.01) : 0.0;
    return scaleStart_ + std::clamp(scaleSweep_, 1.0, 360.0) * f;
}

// The needle of the airspeed and climb faces.
namespace {
kit::NeedleSpec sweepNeedle(double r, const QColor& color) { return needle(r * 0.86, r * 0.075, r * 0.2, color); }
constexpr double kSweepHub = 0.09;
}  // namespace

QRectF AirInstrument::sweepNeedleBounds(double degrees) const {
    const double r = radius();
    return kit::needleBounds(centre(), degrees, sweepNeedle(r, Qt::white)) | kit::hubBounds(centre(), r * kSweepHub);
}

void AirInstrument::paintAirspeedMoving(QPainter& p) const {
    const double r = radius();
    kit::drawNeedle(p, centre(), airspeedAngle(), sweepNeedle(r, col(pointerColor_)));
    kit::drawHub(p, centre(), r * kSweepHub, QColor(60, 60, 60));
}

// ---- altimeter --------------------------------------------------------------------------

void AirInstrument::paintAltimeterUnder(QPainter& p) const {
    paintRoundDial(p);
    const QPointF c = centre();
    const double r = radius() * 0.96;
    // A full circle with ten majors labelled 0 to 9.
    const kit::ArcTrack a{c, r, 0, 360};
    const kit::TickSpec t = ticksFor(r, 10, 5, col(markColor_));
    kit::drawTicks(p, a, t);
    QStringList texts;
    for (int i = 0; i < 10; ++i) texts << QString::number(i);
    kit::drawNumerals(p, a, r - t.majorLength - r * 0.13, 10, texts, kit::faceFont(std::max(7.0, r * 0.21), true),
                      col(markColor_));
    kit::drawText(p, c + QPointF(0, -r * 0.32), legend_, kit::faceFont(std::max(6.5, r * 0.15), true), col(markColor_));
    kit::drawText(p, c + QPointF(0, r * 0.3), units_, kit::faceFont(std::max(6.0, r * 0.1), true), col(markColor_));
    // The pressure window at three o'clock.
    const QRectF win(c.x() + r * 0.3, c.y() - r * 0.1, r * 0.36, r * 0.2);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(235, 235, 225));
    p.drawRect(win);
    kit::drawText(p, win.center(), QStringLiteral("29.92"), kit::faceFont(std::max(5.5, r * 0.1), true), QColor(20, 20, 20));
}

// Hundreds, thousands and ten-thousands hands; the altitude is not bounded.
namespace {
// The remainder of one turn as degrees: with perTurn 1000, altitude 2500 leaves 500, which gives
// 180. fmod keeps the sign, so a negative altitude gives a negative angle before wrapDegrees.
double handTurn(double altitude, double perTurn) {
    return kit::wrapDegrees(std::fmod(kit::finiteOr(altitude, 0), perTurn) / perTurn * 360.0);
}
kit::NeedleSpec thousandsHand(double r, const QColor& hand) {
    kit::NeedleSpec n = needle(r * 0.55, r * 0.13, r * 0.12, hand);
    n.shape = kit::NeedleShape::Bar;
    return n;
}
kit::NeedleSpec hundredsHand(double r, const QColor& hand) { return needle(r * 0.88, r * 0.07, r * 0.18, hand); }
// The ten-thousands hand, pointing up from the pivot: a thin line with a triangle at the rim.
QRectF tenThousandsLocal(double r) { return {-r * 0.07 - 1, -r * 0.96 - 1, r * 0.14 + 2, r * 0.96 + 2}; }
}  // namespace

QRectF AirInstrument::altimeterHandsBounds() const {
    const QPointF c = centre();
    const double r = radius();
    // These bounds must match the three hands drawn in paintAltimeterMoving. tenThousandsLocal
    // covers the drawn line and triangle, out to 0.96r and 0.07r to each side, with one unit of
    // margin.
    return kit::turnedRect(tenThousandsLocal(r), c, handTurn(altitude_, 100000)) | kit::needleBounds(c, handTurn(altitude_, 10000), thousandsHand(r, Qt::white)) |
           kit::needleBounds(c, handTurn(altitude_, 1000), hundredsHand(r, Qt::white)) | kit::hubBounds(c, r * 0.08);
}

void AirInstrument::paintAltimeterMoving(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    const QColor hand = col(pointerColor_);
    p.save();
    p.translate(c);
    // The ten-thousands hand is drawn here rather than as a needle, so any change to its shape
    // must also stay inside tenThousandsLocal.
    p.rotate(handTurn(altitude_, 100000));
    p.setPen(QPen(hand, std::max(0.8, r * 0.018)));
    p.drawLine(QPointF(0, 0), QPointF(0, -r * 0.8));
    QPolygonF tri;
    tri << QPointF(0, -r * 0.8) << QPointF(r * 0.07, -r * 0.96) << QPointF(-r * 0.07, -r * 0.96);
    p.setPen(Qt::NoPen);
    p.setBrush(hand);
    p.drawPolygon(tri);
    p.restore();
    // Draw order puts the hundreds hand over the thousands hand and the hub over both.
    kit::drawNeedle(p, c, handTurn(altitude_, 10000), thousandsHand(r, hand));
    kit::drawNeedle(p, c, handTurn(altitude_, 1000), hundredsHand(r, hand));
    kit::drawHub(p, c, r * 0.08, QColor(60, 60, 60));
}

// ---- vertical speed ----------------------------------------------------------------------

namespace {
constexpr double kClimbSweep = 170;  // degrees each way from nine o'clock
}

void AirInstrument::paintClimbUnder(QPainter& p) const {
    paintRoundDial(p);
    const QPointF c = centre();
    const double r = radius() * 0.96;
    const QColor mark = col(markColor_);
    // A non-positive scaleMax_ falls back to a full scale of 2000.
    const double full = scaleMax_ > 0 ? scaleMax_ : 2000;
    const int majors = std::max(1, majors_), minors = std::max(1, minors_);
    // Up above nine o'clock, down below it.
    kit::ArcTrack up{c, r, 270, kClimbSweep};
    // Down starts at 100 degrees and spans the same 170 degrees up to 270, where up begins.
    kit::ArcTrack down{c, r, 270 - kClimbSweep, kClimbSweep};
    kit::TickSpec t = ticksFor(r, majors, minors, mark);
    kit::drawTicks(p, up, t);
    kit::drawTicks(p, down, t);
    QStringList upTexts, downTexts;
    for (int i = 0; i <= majors; ++i) {
        // Labels are in hundreds: a full scale of 2000 with 4 majors gives 0, 5, 10, 15, 20.
        const QString s = kit::numeralText(full * i / majors / 100);
        upTexts << s;
        // Prepending reverses the order for the down arc, giving 20, 15, 10, 5 and a blank zero,
        // since the up arc already shows 0.
        downTexts.prepend(i == 0 ? QString() : s);
    }
    const QFont nf = kit::faceFont(std::max(6.5, r * 0.18), true);
    kit::drawNumerals(p, up, r - t.majorLength - r * 0.13, majors, upTexts, nf, mark);
    kit::drawNumerals(p, down, r - t.majorLength - r * 0.13, majors, downTexts, nf, mark);
    const QFont small = kit::faceFont(std::max(5.5, r * 0.1), true);
    kit::drawText(p, c + QPointF(-r * 0.44, -r * 0.2), QStringLiteral("UP"), small, mark);
    kit::drawText(p, c + QPointF(-r * 0.44, r * 0.2), QStringLiteral("DOWN"), small, mark);
    kit::drawText(p, c + QPointF(r * 0.1, -r * 0.28), legend_, kit::faceFont(std::max(6.0, r * 0.13), true), mark);
    kit::drawText(p, c + QPointF(r * 0.1, r * 0.28), units_, small, mark);
}

double AirInstrument::climbAngle() const {
    const double full = scaleMax_ > 0 ? scaleMax_ : 2000;
    // The rate as a fraction of full scale, held to ±1.03; with full 2000, +1000 gives 270 + 85 =
    // 355 and -1000 gives 185.
    return 270 + kClimbSweep * std::clamp(kit::finiteOr(climbRate_, 0) / full, -1.03, 1.03);
}

void AirInstrument::paintClimbMoving(QPainter& p) const {
    const double r = radius();
    kit::drawNeedle(p, centre(), climbAngle(), sweepNeedle(r, col(pointerColor_)));
    kit::drawHub(p, centre(), r * kSweepHub, QColor(60, 60, 60));
}

}  // namespace instruments
