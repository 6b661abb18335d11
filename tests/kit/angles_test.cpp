// Angles brought into one turn, and values that are not finite.
#include "instruments/kit/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using instruments::kit::finiteOr;
using instruments::kit::wrapDegrees;

// -725 lands on 355 because adding three turns gives 355; -1e-17 must give 0 and not 360, which
// the upper-bound check on every case also guards.
TEST(Angles, WrapIntoOneTurn) {
    const std::pair<double, double> cases[] = {
        {0, 0},       {359.5, 359.5}, {360, 0},     {725, 5},         {-30, 330},
        {-360, 0},    {-725, 355},    {1e9, std::fmod(1e9, 360.0)}, {-1e-17, 0}, {1e300, std::fmod(1e300, 360.0)},
    };
    for (const auto& [in, out] : cases) {
        const double w = wrapDegrees(in);
        EXPECT_NEAR(w, out, 1e-9) << in;
        EXPECT_GE(w, 0) << in;
        EXPECT_LT(w, 360) << in;
    }
}

// Infinities and NaN wrap to 0, while finiteOr gives its fallback only for them and passes a
// finite value through unchanged.
TEST(Angles, NotFiniteIsZeroOrTheFallback) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (double v : {inf, -inf, nan}) {
        EXPECT_EQ(wrapDegrees(v), 0);
        EXPECT_EQ(finiteOr(v, 7), 7);
    }
    EXPECT_EQ(finiteOr(-3.5, 7), -3.5);
}

}  // namespace
