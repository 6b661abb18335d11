#pragma once
// Round scales on an ArcTrack (scale_map.h): the arc line, coloured bands,
// major and minor ticks, numerals kept upright, and single labels.
//
//   kit::ArcTrack arc{centre, r, -135, 270};
//   kit::drawBand(p, arc, map.fraction(80), 1.0, r - 6, r, Qt::red);
//   kit::drawArc(p, arc, Qt::black, 1);
//   kit::drawTicks(p, arc, ticks);            // outer tick ends on arc.radius
//   kit::drawNumerals(p, arc, r - 14, ticks.majors, kit::numeralTexts(map, ticks.majors), font, Qt::black);

#include "instruments/kit/scale_map.h"
#include "instruments/kit/scale_style.h"

#include <QBrush>
#include <QFont>
#include <QStringList>

class QPainter;

namespace instruments::kit {

void drawArc(QPainter& p, const ArcTrack& a, const QColor& color, double width);
// A coloured ring segment between two fractions of the scale, from radius r0 to r1.
void drawBand(QPainter& p, const ArcTrack& a, double from, double to, double r0, double r1, const QBrush& brush);
// Ticks from a.radius inwards.
void drawTicks(QPainter& p, const ArcTrack& a, const TickSpec& t);
// One text per major tick (texts[i] at tick i, empty texts skipped), centred on
// the circle of `radius`, kept upright and pulled in so wide texts clear the ticks.
void drawNumerals(QPainter& p, const ArcTrack& a, double radius, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color);
// One upright text centred at `fraction` of the scale on the circle of `radius`.
void drawLabel(QPainter& p, const ArcTrack& a, double fraction, double radius, const QString& text,
               const QFont& font, const QColor& color);

// The numbers at the major ticks of `map`: majors + 1 texts, every `every`-th
// filled in and the others empty.
QStringList numeralTexts(const ScaleMap& map, int majors, int every = 1);

}  // namespace instruments::kit
