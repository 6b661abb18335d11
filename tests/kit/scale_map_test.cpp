// The value map shared by painting and the mouse, and the tracks it places values on.
#include "instruments/kit/geometry.h"
#include "instruments/kit/scale_map.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using instruments::kit::ArcTrack;
using instruments::kit::LineTrack;
using instruments::kit::ScaleMap;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FractionCase {
    const char* what;
    double first, second;
    // When true, the test sets limits 0 to 1 on the fractions.
    bool limited;  // limits 0..1
    double value, fraction;
};

TEST(ScaleMap, MapsValuesToFractions) {
    // Worked cases: negative range (50 + 26) / 138; reversed (25 − 100) / (0 − 100) = 0.75;
    // reversed and limited, −5 gives 1.05, held to 1; a degenerate, NaN or infinite range reads 0;
    // infinities go to the end they point at, so +inf on 100 to 0 reads 0; 1e300 is held at
    // kFarFraction.
    const FractionCase cases[] = {
        {"start", 0, 100, false, 0, 0},
        {"middle", 0, 100, false, 25, 0.25},
        {"end", 0, 100, false, 100, 1},
        {"beyond, unlimited", 0, 100, false, 150, 1.5},
        {"below, unlimited", 0, 100, false, -50, -0.5},
        {"beyond, limited", 0, 100, true, 150, 1},
        {"below, limited", 0, 100, true, -50, 0},
        {"negative range", -26, 112, false, 50, 76.0 / 138},
        {"reversed", 100, 0, false, 25, 0.75},
        {"reversed, limited beyond the low end", 100, 0, true, -5, 1},
        {"degenerate", 5, 5, false, 7, 0},
        {"NaN value", 0, 100, false, kNaN, 0},
        {"NaN value, reversed", 100, 0, false, kNaN, 0},
        {"+inf", 0, 100, false, kInf, 1},
        {"-inf", 0, 100, false, -kInf, 0},
        {"+inf, reversed", 100, 0, false, kInf, 0},
        {"huge, unlimited, held far out", 0, 1, false, 1e300, ScaleMap::kFarFraction},
        {"NaN range", kNaN, 100, false, 50, 0},
        {"infinite range", 0, kInf, false, 50, 0},
    };
    for (const auto& c : cases) {
        ScaleMap m(c.first, c.second);
        if (c.limited) m.setLimits(0, 1);
        const double f = m.fraction(c.value);
        // Every result is finite, whatever the input.
        EXPECT_TRUE(std::isfinite(f)) << c.what;
        EXPECT_NEAR(f, c.fraction, 1e-12) << c.what;
    }
}

TEST(ScaleMap, FractionsRoundTripToValues) {
    const std::pair<double, double> ranges[] = {{0, 100}, {100, 0}, {-26, 112}, {16, 24}, {0, 5}, {-1e6, 1e6}};
    for (auto [a, b] : ranges) {
        const ScaleMap m(a, b);
        // Values round-trip within 1e-9 of the range's span, for ±1e6 a tolerance of 0.002;
        // fractions round-trip within 1e-12.
        for (double v : {a, b, (a + b) / 2, a + (b - a) * 0.3}) EXPECT_NEAR(m.value(m.fraction(v)), v, 1e-9 * std::abs(b - a));
        for (double f : {0.0, 0.1, 0.5, 1.0}) EXPECT_NEAR(m.fraction(m.value(f)), f, 1e-12);
    }
}

TEST(ScaleMap, ValuesFromFractionsHonourLimitsAndDegenerateRanges) {
    ScaleMap m(0, 360);
    EXPECT_DOUBLE_EQ(m.value(1.5), 540) << "no limits: a fraction past the end is a value past it";
    m.setLimits(-0.02, 1.02);
    // The fraction 1.5 is held to the limit 1.02, giving 360 × 1.02 = 367.2; −100 would be −0.278
    // and is held to −0.02.
    EXPECT_DOUBLE_EQ(m.value(1.5), 367.2);
    EXPECT_DOUBLE_EQ(m.fraction(-100), -0.02) << "a needle rests just past its stop";
    m.clearLimits();
    EXPECT_FALSE(m.limited());
    // With limits cleared, 720 / 360 = 2 again.
    EXPECT_DOUBLE_EQ(m.fraction(720), 2);
    // A degenerate range gives its only value for any fraction; a NaN fraction reads the value at
    // fraction 0.
    EXPECT_DOUBLE_EQ(ScaleMap(5, 5).value(0.7), 5);
    EXPECT_DOUBLE_EQ(m.value(kNaN), 0);
    // bound holds a value to the range whichever order its ends are in; a NaN reads the first end.
    EXPECT_DOUBLE_EQ(ScaleMap(100, 0).bound(-5), 0);
    EXPECT_DOUBLE_EQ(ScaleMap(100, 0).bound(kNaN), 100);
}

TEST(ScaleMap, PaintIntervalsMapBothWays) {
    const ScaleMap m(-26, 112);
    // A thermometer's column: the low end at y = 300, the high end at y = 20.
    EXPECT_DOUBLE_EQ(m.toPosition(-26, 300, 20), 300);
    // toPosition places a value on the interval from the first position (value −26) to the second
    // (value 112), and fromPosition inverts it.
    EXPECT_DOUBLE_EQ(m.toPosition(112, 300, 20), 20);
    EXPECT_NEAR(m.fromPosition(m.toPosition(50, 300, 20), 300, 20), 50, 1e-12);
    EXPECT_DOUBLE_EQ(m.fromPosition(40, 7, 7), -26) << "an interval of no length reads the first end";
}

TEST(LineTrack, PlacesFractionsAndReadsPointsBack) {
    const LineTrack up{QPointF(10, 200), QPointF(10, 0)};
    // Fraction 0.25 of the way from y 200 to 0 is y 150.
    EXPECT_EQ(up.pointAt(0.25), QPointF(10, 150));
    // (40, 150) is read by its foot on the track, (10, 150), so its distance off the track does
    // not count.
    EXPECT_DOUBLE_EQ(up.fractionAt(QPointF(40, 150)), 0.25) << "the foot of the point on the track counts";
    EXPECT_DOUBLE_EQ(up.fractionAt(QPointF(10, 260)), 0) << "held at the ends";
    EXPECT_DOUBLE_EQ(up.fractionAt(QPointF(10, -60)), 1);
    // A track with no length reads fraction 0 and takes (1, 0) as its direction.
    const LineTrack none{QPointF(3, 3), QPointF(3, 3)};
    EXPECT_DOUBLE_EQ(none.fractionAt(QPointF(9, 9)), 0);
    EXPECT_EQ(none.direction(), QPointF(1, 0));
}

struct ArcCase {
    const char* what;
    double start, sweep;
    double pointAngle;  // direction of the mouse from the centre
    double fraction;
};

TEST(ArcTrack, ReadsTheFractionOfADirection) {
    // Angles as polar measures them: 225 is −135 wrapped, so fraction 0; 0 is 135 into 270, so
    // 0.5; in the bottom gap, 170 is 35 from the end at 135 and 55 from the start, so 1, and 190
    // the reverse; with start 90 and sweep −180, 0 is half way and 270 is the end.
    const ArcCase cases[] = {
        {"start of a 270 degree scale", -135, 270, 225, 0},
        {"top", -135, 270, 0, 0.5},
        {"end", -135, 270, 135, 1},
        {"gap, nearer the end", -135, 270, 170, 1},
        {"gap, nearer the start", -135, 270, 190, 0},
        {"full circle", 0, 360, 90, 0.25},
        {"full circle just before the start", 0, 360, 359, 359.0 / 360},
        {"counter-clockwise scale", 90, -180, 0, 0.5},
        {"counter-clockwise, at the end", 90, -180, 270, 1},
    };
    for (const auto& c : cases) {
        const ArcTrack a{QPointF(100, 100), 50, c.start, c.sweep};
        // The point is at radius 30, inside the arc's 50, since only its direction counts.
        const QPointF p = instruments::kit::polar(a.centre, 30, c.pointAngle);
        EXPECT_NEAR(a.fractionAt(p), c.fraction, 1e-9) << c.what;
    }
}

TEST(ArcTrack, PointsAtFractionsRoundTrip) {
    const ArcTrack a{QPointF(80, 60), 40, -135, 270};
    for (double f : {0.0, 0.1, 0.5, 0.9, 1.0}) {
        const QPointF p = a.pointAt(f);
        // Points lie on the circle of radius 40 about (80, 60).
        EXPECT_NEAR(std::hypot(p.x() - 80, p.y() - 60), 40, 1e-9);
        EXPECT_NEAR(a.fractionAt(p), f, 1e-9);
    }
    // Fraction 0.5 is angle 0, straight up: (80, 60 − 40).
    EXPECT_NEAR(a.pointAt(0.5).x(), 80, 1e-9) << "the middle of a symmetric scale is at the top";
    EXPECT_NEAR(a.pointAt(0.5).y(), 20, 1e-9);
}

TEST(TickFractions, DividesIntoMajorsAndMinors) {
    const auto ticks = instruments::kit::tickFractions(4, 5);
    // 4 intervals of 5 parts give 4 × 5 + 1 = 21 ticks, majors at every fifth: 0, 5, 10, 15 and
    // 20.
    ASSERT_EQ(ticks.size(), 21u);
    int majors = 0;
    for (const auto& t : ticks) majors += t.major;
    EXPECT_EQ(majors, 5);
    EXPECT_TRUE(ticks[5].major);
    // index counts majors, so the second major, at 0.25, has index 1.
    EXPECT_EQ(ticks[5].index, 1);
    EXPECT_DOUBLE_EQ(ticks[5].fraction, 0.25);
    EXPECT_FALSE(ticks[6].major);
    EXPECT_DOUBLE_EQ(ticks.back().fraction, 1);
    // On a full circle the tick at fraction 1 would repeat the one at 0, so 12 intervals give 12
    // ticks, not 13.
    EXPECT_EQ(instruments::kit::tickFractions(12, 1, true).size(), 12u) << "a full circle's last tick is its first";
    EXPECT_TRUE(instruments::kit::tickFractions(0, 5).empty());
    EXPECT_EQ(instruments::kit::tickFractions(2, 0).size(), 3u) << "no minors: majors only";
}

}  // namespace
