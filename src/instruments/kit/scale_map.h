#pragma once
// Values of a scale to fractions of its length and back, and fractions to
// points along a line or an arc and back: one map serves painting and the mouse.
//
//   kit::ScaleMap map(0, 100);          // the value at the first end, at the second
//   map.setLimits(0, 1);                // pin values outside the range at the ends
//   kit::ArcTrack arc{centre, r, -135, 270};
//   QPointF tip = arc.pointAt(map.fraction(v), r * 0.9);     // painting
//   double v = map.value(arc.fractionAt(mouse));             // the mouse
//   kit::LineTrack line{bottom, top};   // a vertical scale that grows upwards
//   double y = line.pointAt(map.fraction(v)).y();
//
// A range given backwards (100, 0) runs the scale the other way. Whatever comes
// in, the results are finite: NaN sits at the first end, an infinity at the end
// it points to, a range of zero width maps every value to 0; unlimited
// fractions are held within +-kFarFraction so painters get sane coordinates.

#include <QPointF>
#include <utility>
#include <vector>

namespace instruments::kit {

class ScaleMap {
public:
    static constexpr double kFarFraction = 1e4;

    ScaleMap() = default;
    ScaleMap(double first, double second) { setRange(first, second); }

    void setRange(double first, double second);
    double first() const { return first_; }
    double second() const { return second_; }
    double low() const { return first_ < second_ ? first_ : second_; }
    double high() const { return first_ < second_ ? second_ : first_; }
    bool reversed() const { return second_ < first_; }
    bool degenerate() const { return !(first_ != second_); }

    // Fractions are held within [lo, hi] (0 and 1: the ends; a little beyond
    // lets a needle rest just past its stop). No limits: only kFarFraction.
    void setLimits(double lo, double hi);
    void clearLimits();
    bool limited() const { return limited_; }

    // 0 at the first end, 1 at the second.
    double fraction(double value) const;
    // The value at a fraction (limits applied to the fraction first).
    double value(double fraction) const;
    // `value` held within the range (reads back what the scale can show).
    double bound(double value) const;

    // Qwt-style paint interval: a value to a coordinate between p0 and p1 and back.
    double toPosition(double value, double p0, double p1) const;
    double fromPosition(double position, double p0, double p1) const;

private:
    double limit(double f) const;

    double first_ = 0, second_ = 1;
    bool limited_ = false;
    double lo_ = 0, hi_ = 1;
};

// A straight scale from `start` (fraction 0) to `end` (fraction 1), any direction.
struct LineTrack {
    QPointF start, end;

    QPointF pointAt(double fraction) const;
    // The fraction of the point's foot on the line, held within [0, 1].
    double fractionAt(QPointF p) const;
    double length() const;
    // Unit vector from start to end ((1, 0) for a track of no length).
    QPointF direction() const;
};

// A round scale: the circle of `radius` around `centre`, from `start` degrees
// (clockwise from 12 o'clock) over `sweep` degrees clockwise (negative: counter-
// clockwise); |sweep| >= 360 is a full circle.
struct ArcTrack {
    QPointF centre;
    double radius = 0;
    double start = 0;
    double sweep = 270;

    bool fullCircle() const;
    double angleAt(double fraction) const { return start + sweep * fraction; }
    QPointF pointAt(double fraction) const { return pointAt(fraction, radius); }
    QPointF pointAt(double fraction, double atRadius) const;
    // The fraction of the direction of `p` in [0, 1]; outside the sweep the
    // nearer stop; on a full circle [0, 1).
    double fractionAt(QPointF p) const;
};

// Tick positions of a scale with `majors` divisions of `minors` steps each.
struct Tick {
    double fraction;
    bool major;
    int index;  // major: its number from the first end; minor: -1
};
// `closed` (full circles) leaves out the last tick, which falls on the first.
std::vector<Tick> tickFractions(int majors, int minors, bool closed = false);

// The whole multiples of `step` (> 0) within [lo, hi], as the first and the
// last multiplier (first > last: none). Values a hair outside count as inside.
std::pair<long long, long long> multiplesWithin(double lo, double hi, double step);

}  // namespace instruments::kit
