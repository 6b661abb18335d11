#pragma once
// Styles shared by round and linear scales.

#include <QColor>
#include <QPointF>

namespace instruments::kit {

struct TickSpec {
    int majors = 10;        // major divisions
    int minors = 5;         // minor divisions per major (1: no minor ticks)
    double majorLength = 8;
    double minorLength = 4;
    double majorWidth = 1.5;
    double minorWidth = 0.8;
    QColor color = Qt::black;
};

// Where ticks, numerals, bands and pointers stand from a straight track, as the
// screen shows it (Left/Right for vertical tracks, Above/Below for horizontal).
enum class Side { Left, Right, Above, Below };
// Unit vector from the track towards `side`.
QPointF outward(Side side);

}  // namespace instruments::kit
