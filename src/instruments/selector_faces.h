#pragma once
// The drawn parts of selector switches: the knobs (a bar knob, a round knurled
// knob, a pointer knob and a T-handle), each turned to a position, and the
// machine plate bitmap face with a coloured zone per position.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <vector>

class QPainter;

namespace instruments {

enum class SelectorKnob { Bar, Round, Pointer, Handle };

// The knob of radius `r` at `centre`, its pointer at `degrees` (clockwise from
// 12 o'clock) in `pointer` colour.
void drawSelectorKnob(QPainter& p, QPointF centre, double r, double degrees, SelectorKnob kind, const QColor& body,
                      const QColor& pointer);
// The area a knob covers with its shadow.
QRectF selectorKnobBounds(QPointF centre, double r);

// One coloured zone of the machine plate: the arc from `from` to `to` degrees.
struct PlateZone {
    double from, to;
    QColor color;
};
// The machine plate over `area`, with its zone ring around a knob of radius `r`.
void drawMachinePlate(QPainter& p, const QRectF& area, QPointF centre, double r, const std::vector<PlateZone>& zones);

}  // namespace instruments
