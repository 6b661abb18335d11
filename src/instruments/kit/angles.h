#pragma once
// Values that instruments draw but do not bound: headings and bearings that
// grow without limit, and values that may not be finite.

namespace instruments::kit {

// The angle brought into [0, 360); anything not finite is 0.
double wrapDegrees(double degrees);
// `v` when finite, otherwise `fallback`.
double finiteOr(double v, double fallback);

}  // namespace instruments::kit
