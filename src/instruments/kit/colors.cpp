/*
 * Colours derived from others: a shade through QColor's lighter or darker, and a per-channel
 * blend.
 */
#include "instruments/kit/colors.h"

#include <algorithm>
#include <cmath>

namespace instruments::kit {

QColor shade(const QColor& c, double f) {
    if (f >= 1.0) return c.lighter(static_cast<int>(f * 100));
    // Example: a factor of 0.5 becomes darker(200). The floor of 0.05 keeps a zero or negative
    // factor from dividing.
    return c.darker(static_cast<int>(100 / std::max(0.05, f)));
}

QColor mix(const QColor& a, const QColor& b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

}  // namespace instruments::kit
