/*
 * Draws the parts of a straight scale along a LineTrack: the track line, ticks, numerals, free
 * labels and coloured bands. Every drawing function wraps its work in save and restore, so pen,
 * brush, font and hints never leak to the caller. Positions come from the track's pointAt at a
 * fraction, moved off the track along the unit vector from outward(side). Lines that run straight
 * up or across are snapped with crispX and crispY, and text placement goes through labelRect,
 * which callers can also use to measure a label.
 */
#include "instruments/kit/linear_scale.h"

#include "instruments/kit/pixels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

// A unit vector pointing away from the track towards `side`; the return after the switch covers a
// value outside the four enumerators and points down like Below.
QPointF outward(Side s) {
    switch (s) {
    case Side::Left: return {-1, 0};
    case Side::Right: return {1, 0};
    case Side::Above: return {0, -1};
    case Side::Below: return {0, 1};
    }
    return {0, 1};
}

namespace {

// The point at `fraction`, moved onto the device pixel grid along the track
// when the track runs straight up or across.
QPointF crispAt(const QPainter& p, const LineTrack& t, double f, double width) {
    QPointF pt = t.pointAt(f);
    // Ticks on a vertical track are horizontal lines, so their y is snapped; ticks on a horizontal
    // track get their x snapped; a slanted track is left as it is.
    if (t.start.x() == t.end.x()) {
        pt.setY(crispY(p, pt.y(), width));
    } else if (t.start.y() == t.end.y()) {
        pt.setX(crispX(p, pt.x(), width));
    }
    return pt;
}

}  // namespace

void drawTrack(QPainter& p, const LineTrack& t, const QColor& color, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // FlatCap ends the line exactly at its two points instead of extending it by half the width.
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    QPointF a = t.start, b = t.end;
    // Both ends get the same snapped coordinate, so a vertical or horizontal track stays exactly
    // straight.
    if (a.x() == b.x()) a.rx() = b.rx() = crispX(p, a.x(), width);
    if (a.y() == b.y()) a.ry() = b.ry() = crispY(p, a.y(), width);
    p.drawLine(a, b);
    p.restore();
}

void drawTicks(QPainter& p, const LineTrack& t, Side side, const TickSpec& spec) {
    const std::vector<Tick> ticks = tickFractions(spec.majors, spec.minors);
    // An empty tick list returns before the painter is saved.
    if (ticks.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF out = outward(side);
    // Minors are drawn first and majors second, with one pen per pass, so a major tick covers any
    // minor tick at the same fraction.
    for (bool majors : {false, true}) {
        const double width = majors ? spec.majorWidth : spec.minorWidth;
        const double len = majors ? spec.majorLength : spec.minorLength;
        p.setPen(QPen(spec.color, width, Qt::SolidLine, Qt::FlatCap));
        for (const Tick& tick : ticks) {
            if (tick.major != majors) continue;
            // Each tick is snapped with its own pass's width, so minor and major ticks of
            // different widths both land on the grid.
            const QPointF at = crispAt(p, t, tick.fraction, width);
            p.drawLine(at, at + out * len);
        }
    }
    p.restore();
}

QRectF labelRect(const LineTrack& t, Side side, double f, double distance, const QString& text, const QFont& font) {
    const QFontMetricsF fm(font);
    // The rectangle hangs off the anchor point on the side away from the track. For example, Left
    // with anchor (100, 50), w 20 and h 12 gives (80, 44, 20, 12).
    const double w = fm.horizontalAdvance(text), h = fm.ascent() + fm.descent();
    const QPointF at = t.pointAt(f) + outward(side) * distance;
    switch (side) {
    case Side::Left: return {at.x() - w, at.y() - h / 2, w, h};
    case Side::Right: return {at.x(), at.y() - h / 2, w, h};
    case Side::Above: return {at.x() - w / 2, at.y() - h, w, h};
    case Side::Below: return {at.x() - w / 2, at.y(), w, h};
    }
    return {};
}

namespace {
void placeText(QPainter& p, const LineTrack& t, Side side, double f, double distance, const QString& text,
               const QFont& font) {
    // A wider box than the text, so the glyphs are never clipped; the text is
    // aligned to the box edge that faces the track.
    const QRectF r = labelRect(t, side, f, distance, text, font);
    // For w 20 the pad is 12, added on the side away from the track (both sides for Above and
    // Below), while the alignment keeps the text's edge where labelRect put it.
    const double pad = r.width() * 0.5 + 2;
    switch (side) {
    case Side::Left: p.drawText(r.adjusted(-pad, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter, text); break;
    case Side::Right: p.drawText(r.adjusted(0, 0, pad, 0), Qt::AlignLeft | Qt::AlignVCenter, text); break;
    default: p.drawText(r.adjusted(-pad, 0, pad, 0), Qt::AlignCenter, text); break;
    }
}
}  // namespace

void drawNumerals(QPainter& p, const LineTrack& t, Side side, double distance, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color) {
    // With zero majors, i / majors would divide by zero, so nothing is drawn.
    if (majors <= 0) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    // Tick i sits at fraction i / majors, which gives majors + 1 places: majors 4 puts texts at 0,
    // 0.25, 0.5, 0.75 and 1. Extra texts are ignored.
    const int count = std::min<int>(static_cast<int>(texts.size()), majors + 1);
    for (int i = 0; i < count; ++i)
        if (!texts[i].isEmpty()) placeText(p, t, side, static_cast<double>(i) / majors, distance, texts[i], font);
    p.restore();
}

void drawLabel(QPainter& p, const LineTrack& t, Side side, double f, double distance, const QString& text,
               const QFont& font, const QColor& color) {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    placeText(p, t, side, f, distance, text, font);
    p.restore();
}

QRectF bandRect(const LineTrack& t, Side side, double from, double to, double d0, double d1) {
    const QPointF out = outward(side);
    // On a vertical track at x 10 with Right, d0 2 and d1 8, the strip spans x 12 to 18;
    // normalized() fixes any order of from, to, d0 and d1.
    const QPointF a = t.pointAt(from) + out * d0, b = t.pointAt(to) + out * d1;
    return QRectF(a, b).normalized();
}

void drawBand(QPainter& p, const LineTrack& t, Side side, double from, double to, double d0, double d1,
              const QColor& color) {
    // Written as a negated comparison so that an empty band and a NaN end both skip drawing.
    if (!(std::abs(to - from) > 0)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(bandRect(t, side, from, to, d0, d1));
    p.restore();
}

}  // namespace instruments::kit
