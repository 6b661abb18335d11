/*
 * Folds unbounded angles into [0, 360) and swaps non-finite values for a fallback.
 */
#include "instruments/kit/angles.h"

#include <cmath>

namespace instruments::kit {

double wrapDegrees(double degrees) {
    // The fmod of an infinity or NaN is NaN, so those return 0 first.
    if (!std::isfinite(degrees)) return 0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    return a >= 360.0 ? 0.0 : a;  // -1e-17 + 360 rounds to 360
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace instruments::kit
