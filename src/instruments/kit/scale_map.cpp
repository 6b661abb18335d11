/*
 * Converts scale values to fractions and back, and fractions to points on a line or arc and back.
 * ScaleMap puts 0 at the first end and 1 at the second, and every fraction it returns or uses
 * passes through limit(). Painting runs value → fraction → point; mouse input runs point →
 * fraction → value. tickFractions and multiplesWithin compute where ticks and whole steps fall.
 */
#include "instruments/kit/scale_map.h"

#include "instruments/kit/geometry.h"

#include <algorithm>
#include <cmath>

namespace instruments::kit {

void ScaleMap::setRange(double first, double second) {
    // A non-finite end sets both ends to 0, so the map becomes degenerate rather than producing
    // NaN later.
    if (!std::isfinite(first) || !std::isfinite(second)) first = second = 0;
    first_ = first;
    second_ = second;
}

void ScaleMap::setLimits(double lo, double hi) {
    // A NaN bound is ignored and keeps the previous limits; bounds given in either order are
    // sorted.
    if (std::isnan(lo) || std::isnan(hi)) return;
    limited_ = true;
    lo_ = std::min(lo, hi);
    hi_ = std::max(lo, hi);
}

void ScaleMap::clearLimits() { limited_ = false; }

double ScaleMap::limit(double f) const {
    // The far bound is applied first and the limits second. Example: with limits [0, 1], a
    // fraction of 3 becomes 1.
    f = std::clamp(f, -kFarFraction, kFarFraction);
    return limited_ ? std::clamp(f, lo_, hi_) : f;
}

double ScaleMap::fraction(double v) const {
    if (degenerate() || std::isnan(v)) return limit(0);
    // +inf goes to 1 on a forward range and to 0 on a reversed one; -inf goes the other way.
    // Example: on range (100, 0), +inf gives 0, the end holding 100.
    if (std::isinf(v)) return limit((v > 0) != reversed() ? 1.0 : 0.0);
    const double f = (v - first_) / (second_ - first_);
    // f can be NaN when both differences overflow to infinity.
    return limit(std::isnan(f) ? 0.0 : f);
}

double ScaleMap::value(double f) const {
    if (degenerate() || std::isnan(f)) return first_;
    // Example: range 0..100 with limits [0, 1] gives value(1.2) = 100.
    return first_ + limit(f) * (second_ - first_);
}

double ScaleMap::bound(double v) const {
    if (std::isnan(v)) return first_;
    return std::clamp(v, low(), high());
}

double ScaleMap::toPosition(double v, double p0, double p1) const { return p0 + fraction(v) * (p1 - p0); }

double ScaleMap::fromPosition(double pos, double p0, double p1) const {
    // The negated test also treats a NaN end as a zero-width interval, which reads as the first
    // end.
    if (!(p1 != p0)) return value(0);
    return value((pos - p0) / (p1 - p0));
}

// ---- tracks

QPointF LineTrack::pointAt(double f) const { return start + (end - start) * f; }

double LineTrack::length() const { return std::hypot(end.x() - start.x(), end.y() - start.y()); }

QPointF LineTrack::direction() const {
    const double len = length();
    return len > 0 ? (end - start) / len : QPointF(1, 0);
}

double LineTrack::fractionAt(QPointF p) const {
    const QPointF d = end - start;
    const double len2 = QPointF::dotProduct(d, d);
    if (!(len2 > 0)) return 0;
    // Projects p onto the segment, as a multiple of its length. Example: a point halfway along
    // gives 0.5.
    const double t = QPointF::dotProduct(p - start, d) / len2;
    return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
}

bool ArcTrack::fullCircle() const { return std::abs(sweep) >= 359.999; }

QPointF ArcTrack::pointAt(double f, double r) const { return polar(centre, r, angleAt(f)); }

double ArcTrack::fractionAt(QPointF p) const {
    // A sweep of zero or NaN has no direction to measure along.
    if (!(sweep != 0)) return 0;
    const double a = angleOf(centre, p);
    const double along = sweep > 0 ? a - start : start - a;
    // The double fmod folds negative angles into [0, 360). Example: start -135, sweep 270 and a
    // point at -150 give along -15 and rel 345.
    const double rel = std::fmod(std::fmod(along, 360.0) + 360.0, 360.0);
    if (std::isnan(rel)) return 0;
    if (fullCircle()) return rel / 360.0;
    const double span = std::abs(sweep);
    if (rel <= span) return rel / span;
    // Outside the sweep the nearer stop wins. In the example, 75 degrees past the end against 15
    // before the start gives 0.
    return (rel - span < 360.0 - rel) ? 1.0 : 0.0;
}

std::vector<Tick> tickFractions(int majors, int minors, bool closed) {
    std::vector<Tick> out;
    if (majors <= 0) return out;
    minors = std::max(1, minors);
    const int steps = majors * minors;
    const int last = closed ? steps - 1 : steps;
    out.reserve(static_cast<size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        const bool major = i % minors == 0;
        // Example: 2 majors of 5 minors give steps 10 and ticks 0..10, with majors at i 0, 5 and
        // 10 numbered 0, 1 and 2.
        out.push_back({static_cast<double>(i) / steps, major, major ? i / minors : -1});
    }
    return out;
}

std::pair<long long, long long> multiplesWithin(double lo, double hi, double step) {
    // eps scales with step so rounding error does not drop an end. Example: 0.3 / 0.1 is
    // 2.9999999999999996, and without eps its floor would lose the multiple 3.
    const double eps = step * 1e-9;
    return {static_cast<long long>(std::ceil((lo - eps) / step)), static_cast<long long>(std::floor((hi + eps) / step))};
}

}  // namespace instruments::kit
