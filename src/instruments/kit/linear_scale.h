#pragma once
// Linear scales on a LineTrack (scale_map.h), horizontal or vertical, with
// ticks, numerals, bands and labels on either side of the track. Straight
// lines are snapped to device pixels, so they stay crisp at 1x and 2x.
//
//   kit::LineTrack track{QPointF(x, bottom), QPointF(x, top)};  // grows upwards
//   kit::drawTrack(p, track, Qt::black, 1);
//   kit::drawTicks(p, track, kit::Side::Left, ticks);          // ticks to the left
//   kit::drawNumerals(p, track, kit::Side::Left, ticks.majorLength + 2, ticks.majors,
//                     kit::numeralTexts(map, ticks.majors), font, Qt::black);
//   kit::drawBand(p, track, kit::Side::Right, 0, map.fraction(t), 2, 8, Qt::red);

#include "instruments/kit/scale_map.h"
#include "instruments/kit/scale_style.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace instruments::kit {

// The track itself as a line.
void drawTrack(QPainter& p, const LineTrack& t, const QColor& color, double width);
// Ticks starting on the track and reaching towards `side`.
void drawTicks(QPainter& p, const LineTrack& t, Side side, const TickSpec& ticks);
// One text per major tick at `distance` from the track on `side`, its near edge
// towards the track (texts[i] at tick i, empty texts skipped).
void drawNumerals(QPainter& p, const LineTrack& t, Side side, double distance, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color);
// One text at `fraction`, placed like a numeral.
void drawLabel(QPainter& p, const LineTrack& t, Side side, double fraction, double distance, const QString& text,
               const QFont& font, const QColor& color);
// The strip between fractions from..to that lies between distances d0 and d1
// from the track on `side` (d0 may be negative: a strip across the track);
// axis-aligned, for horizontal and vertical tracks.
QRectF bandRect(const LineTrack& t, Side side, double from, double to, double d0, double d1);
void drawBand(QPainter& p, const LineTrack& t, Side side, double from, double to, double d0, double d1,
              const QColor& color);
// The rectangle a text takes when placed like a numeral (for layout and tests).
QRectF labelRect(const LineTrack& t, Side side, double fraction, double distance, const QString& text,
                 const QFont& font);

}  // namespace instruments::kit
