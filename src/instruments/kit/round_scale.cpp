/*
 * Draws the parts of a round scale onto a QPainter from an ArcTrack, whose angles run clockwise
 * from 12 o'clock. The arc and band drawers convert those angles to Qt's convention of 3 o'clock
 * and counter-clockwise. Ticks and texts place their points through angleAt and polar. Every
 * drawer saves and restores the painter, so the caller's pen, brush and hints are left as they
 * were. drawNumerals and drawLabel both go through uprightText, which places unrotated text pulled
 * inwards by its size. numeralTexts builds the list that drawNumerals reads, one entry per major
 * tick.
 */
#include "instruments/kit/round_scale.h"

#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace instruments::kit {

namespace {
// Square bounding box of the circle of radius r around c, the form Qt's ellipse and arc calls
// take.
QRectF circleBox(QPointF c, double r) { return {c.x() - r, c.y() - r, 2 * r, 2 * r}; }
double rad(double deg) { return deg * std::numbers::pi / 180.0; }
}  // namespace

void drawArc(QPainter& p, const ArcTrack& a, const QColor& color, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF box = circleBox(a.centre, a.radius);
    if (a.fullCircle()) {
        p.drawEllipse(box);
    } else {
        // Qt: 0 at 3 o'clock, counter-clockwise, in 1/16 degree.
        const double qtStart = 90.0 - a.start;
        // Example: start -135 and sweep 270 give qtStart 225, so Qt gets a start of 3600 and a
        // span of -4320 sixteenths; the negative span runs clockwise, as the track does.
        p.drawArc(box, static_cast<int>(std::lround(qtStart * 16)), static_cast<int>(std::lround(-a.sweep * 16)));
    }
    p.restore();
}

void drawBand(QPainter& p, const ArcTrack& a, double from, double to, double r0, double r1, const QBrush& brush) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // A NaN fraction survives std::clamp, and the negated comparison rejects it as well as empty
    // or reversed bands.
    if (!(to > from)) return;
    const double a0 = a.angleAt(from), a1 = a.angleAt(to);
    QPainterPath path;
    const QRectF outer = circleBox(a.centre, r1), inner = circleBox(a.centre, r0);
    // The outline runs along the outer arc from a0 to a1. arcTo then adds a straight line to the
    // inner arc and returns along it, and closeSubpath adds the last radial edge.
    path.arcMoveTo(outer, 90.0 - a0);
    path.arcTo(outer, 90.0 - a0, -(a1 - a0));
    path.arcTo(inner, 90.0 - a1, a1 - a0);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
    p.restore();
}

void drawTicks(QPainter& p, const ArcTrack& a, const TickSpec& t) {
    // On a full circle the last tick is left out, so the tick at the first end is not drawn twice.
    const std::vector<Tick> ticks = tickFractions(t.majors, t.minors, a.fullCircle());
    if (ticks.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPen major(t.color, t.majorWidth, Qt::SolidLine, Qt::FlatCap);
    const QPen minor(t.color, t.minorWidth, Qt::SolidLine, Qt::FlatCap);
    // Minor ticks first, then majors, so each pen is set once.
    for (bool majors : {false, true}) {
        p.setPen(majors ? major : minor);
        const double len = majors ? t.majorLength : t.minorLength;
        for (const Tick& tick : ticks) {
            if (tick.major != majors) continue;
            const double ang = a.angleAt(tick.fraction);
            // Each tick is a radial line from the track's radius inwards by the tick's length.
            p.drawLine(polar(a.centre, a.radius, ang), polar(a.centre, a.radius - len, ang));
        }
    }
    p.restore();
}

namespace {
void uprightText(QPainter& p, const QFontMetricsF& fm, QPointF centre, double radius, double ang,
                 const QString& text) {
    // Pull wide texts inwards so they clear the ticks at the sides.
    const double w = fm.horizontalAdvance(text);
    const double h = fm.ascent() * 0.72;
    const double s = std::abs(std::sin(rad(ang))), c = std::abs(std::cos(rad(ang)));
    // The radius shrinks by half the text width weighted by |sin| and half the reduced height
    // weighted by |cos|. Example: width 20 and height 8 pull the text in by 10 at 3 o'clock and by
    // 4 at 12 o'clock.
    const double r = radius - (s * w * 0.5 + c * h * 0.5);
    const QPointF pt = polar(centre, r, ang);
    // A box twice the text's width and twice the line height, centred on pt, lets AlignCenter
    // centre the text on pt.
    p.drawText(QRectF(pt.x() - w, pt.y() - fm.height(), 2 * w, 2 * fm.height()), Qt::AlignCenter, text);
}
}  // namespace

void drawNumerals(QPainter& p, const ArcTrack& a, double radius, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color) {
    if (majors <= 0) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF fm(font);
    // Example: with 10 majors an open arc uses at most 11 texts and a full circle at most 10.
    // Texts past the list's end are never read.
    const int count = std::min<int>(static_cast<int>(texts.size()), a.fullCircle() ? majors : majors + 1);
    for (int i = 0; i < count; ++i) {
        if (texts[i].isEmpty()) continue;
        uprightText(p, fm, a.centre, radius, a.angleAt(static_cast<double>(i) / majors), texts[i]);
    }
    p.restore();
}

void drawLabel(QPainter& p, const ArcTrack& a, double fraction, double radius, const QString& text,
               const QFont& font, const QColor& color) {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    uprightText(p, QFontMetricsF(font), a.centre, radius, a.angleAt(fraction), text);
    p.restore();
}

QStringList numeralTexts(const ScaleMap& map, int majors, int every) {
    QStringList texts;
    if (majors <= 0) return texts;
    // Values of every below 1 count as 1, which also keeps the modulo from dividing by zero.
    every = std::max(1, every);
    for (int i = 0; i <= majors; ++i)
        texts << (i % every == 0 ? numeralText(map.value(static_cast<double>(i) / majors)) : QString());
    return texts;
}

}  // namespace instruments::kit
