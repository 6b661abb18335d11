// The attitude indicator and the turn indicator of the aircraft instrument.
#include "instruments/air_instrument.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

QColor col(kvs::Color c) { return kvs::toQColor(c); }
constexpr double kPitchLimit = 40;  // degrees the horizon moves at most

}  // namespace

// ---- attitude indicator ----------------------------------------------------------------

double AirInstrument::pitchOffset() const {
    return std::clamp(kit::finiteOr(pitch_, 0), -kPitchLimit, kPitchLimit) * radius() * 0.02;
}

// The ball's half size: the window, shifted by the largest pitch and turned, stays on it.
namespace {
double ballHalf(double r) { return std::ceil(r * 1.9 + 2); }
double ladderHalfWidth(double r) { return std::ceil(r * 0.58 + 3); }
double ladderHalfHeight(double r) { return std::ceil(r * 0.68 + 3); }
}  // namespace

// The window the ball shows through (the moving area of the face).
QRectF AirInstrument::ballWindow() const {
    const QPointF c = centre();
    const double r = radius() + 1;
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

QSize AirInstrument::ladderSize() const {
    const double r = radius();
    return {static_cast<int>(2 * ladderHalfWidth(r)), static_cast<int>(2 * ladderHalfHeight(r))};
}

// The pitch ladder with its numbers, around the centre of `size` (a cached
// picture: rotated text is slow to draw on every frame).
void AirInstrument::paintLadder(QPainter& p, QSizeF size) const {
    const double r = radius();
    const double ppd = r * 0.02;
    const QPointF m(size.width() / 2, size.height() / 2);
    const QColor white(245, 245, 245);
    const QFont f = kit::faceFont(std::max(6.0, r * 0.1), true);
    for (int d = -30; d <= 30; d += 5) {
        if (d == 0) continue;
        const double y = m.y() - d * ppd;
        const bool ten = d % 10 == 0;
        const double w = ten ? r * 0.3 : r * 0.14;
        p.setPen(QPen(white, std::max(0.8, r * (ten ? 0.016 : 0.011))));
        p.drawLine(QPointF(m.x() - w, y), QPointF(m.x() + w, y));
        if (ten) {
            const QString t = QString::number(std::abs(d));
            kit::drawText(p, QPointF(m.x() - w - r * 0.1, y), t, f, white);
            kit::drawText(p, QPointF(m.x() + w + r * 0.1, y), t, f, white);
        }
    }
}

// The ball: sky above ground, the horizon line and the pitch ladder, moved down
// with the nose up and turned against the bank. The sky and the ground are
// filled afresh (only what turns is drawn turned); the ladder is a cached picture.
void AirInstrument::paintAttitudeBall(QPainter& p, const QPixmap& ladder) const {
    const double r = radius();
    const double half = ballHalf(r);
    p.save();
    p.setClipRect(ballWindow(), Qt::IntersectClip);
    p.translate(centre());
    p.rotate(-kit::wrapDegrees(roll_));
    p.translate(0, pitchOffset());
    // Filled past the ball's edges: the bezel covers all but the window.
    const double far = 2 * half;
    QLinearGradient sky(0, -half, 0, 0);
    sky.setColorAt(0, kit::shade(col(skyColor_), 0.7));
    sky.setColorAt(1, kit::shade(col(skyColor_), 1.15));
    QLinearGradient ground(0, 0, 0, half);
    ground.setColorAt(0, kit::shade(col(groundColor_), 1.1));
    ground.setColorAt(1, kit::shade(col(groundColor_), 0.6));
    // No antialiasing: the halves meet under the horizon line, their other edges lie under the bezel.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(-far, -far, 2 * far, far), sky);
    p.fillRect(QRectF(-far, 0, 2 * far, far), ground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(245, 245, 245), std::max(1.0, r * 0.02)));
    p.drawLine(QPointF(-half, 0), QPointF(half, 0));
    // The ladder's edges are transparent: no antialiasing, so that each row is one span.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF ls(ladderSize());
    p.drawPixmap(QRectF(QPointF(-ls.width() / 2, -ls.height() / 2), ls), ladder, QRectF(QPointF(0, 0), ladder.size()));
    p.restore();
}

// The bezel with its window, the bank scale and the fixed aircraft symbol.
void AirInstrument::paintAttitudeOver(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    const double outer = std::min(width(), height()) * 0.5 - 0.5;
    const QRectF all(rect());
    // Everything outside the window is the page's background and the bezel.
    QPainterPath mask;
    mask.addRect(all);
    QPainterPath window;
    window.addEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(col(backColor_));
    p.drawPath(mask.subtracted(QPainterPath().united(window).united([&] {
        QPainterPath o;
        o.addEllipse(c, outer, outer);
        return o;
    }())));
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring = ring.subtracted(window);
    QLinearGradient g(c - QPointF(outer, outer), c + QPointF(outer, outer));
    g.setColorAt(0, kit::shade(col(bezelColor_), 1.6));
    g.setColorAt(0.5, col(bezelColor_));
    g.setColorAt(1, kit::shade(col(bezelColor_), 0.45));
    p.setBrush(g);
    p.drawPath(ring);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);

    // Bank scale at the top of the window: 10, 20, 30, 45 and 60 degrees each way.
    const QColor white(245, 245, 245);
    for (int d : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
        const bool big = std::abs(d) == 30 || std::abs(d) == 60;
        const double len = big ? r * 0.16 : r * 0.09;
        p.setPen(QPen(white, std::max(1.0, r * (big ? 0.022 : 0.016)), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(kit::polar(c, r * 0.99, d), kit::polar(c, r * 0.99 - len, d));
    }
    QPolygonF zero;
    zero << kit::polar(c, r * 0.86, 0) << kit::polar(c, r * 0.99, 4.5) << kit::polar(c, r * 0.99, -4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPolygon(zero);

    // The fixed aircraft: two wings and a centre dot.
    const QColor accent = col(accentColor_);
    const double w = std::max(2.0, r * 0.06);
    p.setPen(QPen(kit::shade(accent, 0.5), std::max(0.6, r * 0.008)));
    p.setBrush(accent);
    for (int side : {-1, 1}) {
        QPolygonF wing;
        wing << c + QPointF(side * r * 0.62, -w / 2) << c + QPointF(side * r * 0.22, -w / 2)
             << c + QPointF(side * r * 0.14, w * 1.4) << c + QPointF(side * r * 0.2, w * 1.4)
             << c + QPointF(side * r * 0.26, w / 2) << c + QPointF(side * r * 0.62, w / 2);
        p.drawPolygon(wing);
    }
    p.drawEllipse(c, w * 0.8, w * 0.8);
}

// The bank pointer turns with the ball.
void AirInstrument::paintAttitudeMoving(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    p.save();
    p.translate(c);
    p.rotate(-kit::wrapDegrees(roll_));
    QPolygonF tri;
    tri << QPointF(0, -r * 0.85) << QPointF(r * 0.06, -r * 0.74) << QPointF(-r * 0.06, -r * 0.74);
    p.setPen(Qt::NoPen);
    p.setBrush(col(accentColor_));
    p.drawPolygon(tri);
    p.restore();
}

// ---- turn indicator -----------------------------------------------------------------------

namespace {
constexpr double kTurnFull = 40;  // degrees the symbol tilts at the scale's end
}

void AirInstrument::paintTurnUnder(QPainter& p) const {
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double h = all.height();
    const double rr = h * 0.14;
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, kit::shade(col(bezelColor_), 1.4));
    g.setColorAt(1, kit::shade(col(bezelColor_), 0.6));
    p.setPen(QPen(kit::shade(col(bezelColor_), 0.5), 1));
    p.setBrush(g);
    p.drawRoundedRect(all, rr, rr);
    const QRectF face = all.adjusted(h * 0.07, h * 0.07, -h * 0.07, -h * 0.07);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(col(faceColor_));
    p.drawRoundedRect(face, rr * 0.6, rr * 0.6);

    const QColor mark = col(markColor_);
    const QPointF c(face.center().x(), face.top() + face.height() * 0.42);
    const double span = std::min(face.width() * 0.36, face.height() * 1.25);
    const double full = scaleMax_ != 0 ? std::abs(scaleMax_) : 20;
    const double rate = std::clamp(rateMark_ / full, 0.0, 1.0) * kTurnFull;
    // Level and standard-rate marks beside the wing tips.
    for (int side : {-1, 1}) {
        for (double a : {0.0, rate}) {
            const double deg = 90 * side + (side > 0 ? a : -a);
            p.setPen(QPen(mark, std::max(1.2, h * 0.035), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(kit::polar(c, span * 0.56, deg), kit::polar(c, span * 0.7, deg));
        }
        kit::drawText(p, kit::polar(c, span * 0.82, 90 * side + (side > 0 ? rate : -rate)),
                      side < 0 ? QStringLiteral("L") : QStringLiteral("R"),
                      kit::faceFont(std::max(6.0, h * 0.13), true), mark);
    }
    kit::drawText(p, QPointF(c.x(), face.top() + face.height() * 0.72), legend_,
                  kit::faceFont(std::max(6.0, h * 0.1), true), mark);
    // The inclinometer: a curved glass tube with its ball centred.
    const double tw = span * 0.7, th = face.height() * 0.15;
    const QRectF tube(c.x() - tw / 2, face.bottom() - th - face.height() * 0.05, tw, th);
    QLinearGradient tg(tube.topLeft(), tube.bottomLeft());
    tg.setColorAt(0, QColor(235, 235, 210));
    tg.setColorAt(1, QColor(150, 150, 120));
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(tg);
    p.drawRoundedRect(tube, th / 2, th / 2);
    p.setPen(QPen(QColor(20, 20, 20), std::max(1.0, h * 0.02)));
    for (int side : {-1, 1}) p.drawLine(QPointF(c.x() + side * th * 0.62, tube.top()), QPointF(c.x() + side * th * 0.62, tube.bottom()));
    QRadialGradient bg(QPointF(c.x() - th * 0.15, tube.center().y() - th * 0.15), th * 0.5);
    bg.setColorAt(0, QColor(110, 110, 110));
    bg.setColorAt(1, QColor(10, 10, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawEllipse(QPointF(c.x(), tube.center().y()), th * 0.42, th * 0.42);
}

// The aircraft symbol tilts with the turn rate: the standard-rate mark at RateMark.
namespace {
struct TurnSymbol {
    QPointF pivot;
    double span, tilt;
};
}  // namespace

static TurnSymbol turnSymbol(const QRectF& all, double scaleMax, double turnRate) {
    const double h = all.height();
    const QRectF face = all.adjusted(h * 0.07, h * 0.07, -h * 0.07, -h * 0.07);
    const double full = scaleMax != 0 ? std::abs(scaleMax) : 20;
    return {QPointF(face.center().x(), face.top() + face.height() * 0.42),
            std::min(face.width() * 0.36, face.height() * 1.25),
            std::clamp(kit::finiteOr(turnRate, 0) / full, -1.1, 1.1) * kTurnFull};
}

QRectF AirInstrument::turnSymbolBounds() const {
    const TurnSymbol s = turnSymbol(QRectF(rect()), scaleMax_, turnRate_);
    const double t = std::max(1.6, s.span * 0.05);
    return kit::turnedRect(QRectF(-s.span * 0.55 - 1, -s.span * 0.2 - 1, s.span * 1.1 + 2, s.span * 0.28 + t / 2 + 2),
                           s.pivot, s.tilt);
}

void AirInstrument::paintTurnMoving(QPainter& p) const {
    const TurnSymbol s = turnSymbol(QRectF(rect()), scaleMax_, turnRate_);
    const double span = s.span;
    const QColor white = col(pointerColor_);
    p.save();
    p.translate(s.pivot);
    p.rotate(s.tilt);
    p.setPen(QPen(kit::shade(white, 0.5), 0.6));
    p.setBrush(white);
    const double t = std::max(1.6, span * 0.05);
    p.drawRoundedRect(QRectF(-span * 0.55, -t / 2, span * 1.1, t), t / 2, t / 2);
    p.drawEllipse(QPointF(0, 0), span * 0.08, span * 0.08);
    p.drawRect(QRectF(-t * 0.35, -span * 0.2, t * 0.7, span * 0.14));
    p.restore();
}

}  // namespace instruments
