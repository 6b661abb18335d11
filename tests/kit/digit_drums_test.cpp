/*
 * Tests the drum counter in four parts. drumPositions turns a value into one roll position per
 * wheel, highest wheel first, and drumWheelRects lays the wheels out on whole device pixels.
 * drawDrums paints them, which DrumLook checks by comparing bands of rendered pixels. DrumRoll
 * eases the shown value toward a target over a duration and reports frames, driven by a virtual
 * clock that the roll tests advance by hand.
 */
#include "instruments/kit/digit_drums.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace instruments::kit;

// A wheel takes part of a roll only while every wheel below it is passing 9: 1999.5 gives units
// 9.5, tens and hundreds 9.5 as well and thousands 1.5, while in 1290.25 the 9 stays put because
// the units wheel is at 0.25.
TEST(DrumPositions, CarriesRollTheHigherWheelsOnlyPastNine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        int wheels, decimals;
        std::vector<double> positions;
    } table[] = {
        {1999.5, 4, 0, {1.5, 9.5, 9.5, 9.5}},  // the 2 rolling in
        {982, 6, 0, {0, 0, 0, 9, 8, 2}},
        {1234.5, 4, 0, {1, 2, 3, 4.5}},        // no 9: only the lowest wheel turns
        {1290.25, 4, 0, {1, 2, 9, 0.25}},      // a 9 above a wheel that is not passing 9
        {999.25, 4, 0, {0.25, 9.25, 9.25, 9.25}},
        {12.34, 4, 1, {0, 1, 2, 3.4}},
        {9999.995, 6, 2, {9.5, 9.5, 9.5, 9.5, 9.5, 9.5}},
        {9999.99999999936, 7, 2, {1, 0, 0, 0, 0, 0, 0}},  // a rounding step below 10000
        {100000.00000000023, 7, 1, {1, 0, 0, 0, 0, 0, 0}},
        {1000000, 6, 0, {0, 0, 0, 0, 0, 0}},   // outgrown: wraps like a real counter
        {1000001.5, 6, 0, {0, 0, 0, 0, 0, 1.5}},
        {-1, 4, 0, {9, 9, 9, 9}},              // below zero: the complement
        {nan, 3, 0, {0, 0, 0}},
    };
    for (const auto& row : table) {
        // Decimals scale the value first, so 12.34 with one decimal reads as 123.4 across four
        // wheels.
        const auto got = drumPositions(row.value, row.wheels, row.decimals);
        ASSERT_EQ(got.size(), row.positions.size()) << row.value;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], row.positions[i], 1e-6) << row.value << " wheel " << i;
    }
}

// r starts at 3.3, off any pixel boundary, so each edge has to be snapped; widths may differ from
// the first by at most one device pixel, and neighbours must keep a gap.
TEST(DrumLayout, WheelsShareTheRowOnWholeDevicePixels) {
    DrumStyle s;
    s.wheels = 6;
    const QRectF r(3.3, 2, 120, 30);
    for (qreal dpr : {1.0, 2.0, 1.5}) {
        const auto wheels = drumWheelRects(r, s, dpr);
        ASSERT_EQ(wheels.size(), 6u);
        for (size_t i = 0; i < wheels.size(); ++i) {
            EXPECT_TRUE(r.contains(wheels[i])) << i;
            EXPECT_NEAR(wheels[i].width(), wheels[0].width(), 1.0 / dpr + 1e-9) << i;
            for (double edge : {wheels[i].left(), wheels[i].right(), wheels[i].top()})
                EXPECT_NEAR(edge * dpr, std::round(edge * dpr), 1e-9) << i << " @" << dpr;
            if (i > 0) {
                EXPECT_GT(wheels[i].left(), wheels[i - 1].right()) << i;
            }
        }
    }
}

namespace {

// Four wheels with one decimal make wheel 3 the fraction wheel; shading off keeps each face a flat
// colour the tests can compare against.
class DrumLook : public ::testing::Test {
protected:
    DrumStyle style;
    void SetUp() override {
        style.wheels = 4;
        style.decimals = 1;
        style.shading = false;
        style.frame = Qt::black;
    }
    QImage render(const std::vector<double>& positions, qreal dpr = 1) const {
        QImage img(QSize(120, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        QPainter p(&img);
        drawDrums(p, QRectF(0, 0, 120, 40), positions, style);
        return img;
    }
    // The device-pixel rows [from, from + rows) of wheel i's window.
    static QImage band(const QImage& img, const QRectF& wheel, double from, double rows) {
        // Rounding to whole device pixels cuts the band from the same image pixels in every render
        // being compared.
        const qreal d = img.devicePixelRatio();
        return img.copy(QRect(QPoint(static_cast<int>(std::round(wheel.left() * d)), static_cast<int>(std::round((wheel.top() + from) * d))),
                              QSize(static_cast<int>(std::round(wheel.width() * d)), static_cast<int>(std::round(rows * d)))));
    }
};

}  // namespace

TEST_F(DrumLook, AHalfRolledWheelShowsTheLowerHalfOfItsDigitAtTheTop) {
    for (qreal dpr : {1.0, 2.0}) {
        const QRectF wheel = drumWheelRects(QRectF(0, 0, 120, 40), style, dpr)[3];
        const double h = wheel.height();
        const QImage still = render({1, 2, 3, 3}, dpr), half = render({1, 2, 3, 3.5}, dpr), next = render({1, 2, 3, 4}, dpr);
        // At 3.5 the top half of the window matches the bottom half of the still 3, and its bottom
        // half matches the top half of 4.
        EXPECT_EQ(band(half, wheel, 0, h / 2), band(still, wheel, h / 2, h / 2)) << dpr;
        EXPECT_EQ(band(half, wheel, h / 2, h / 2), band(next, wheel, 0, h / 2)) << dpr;
        EXPECT_NE(band(still, wheel, 0, h), band(next, wheel, 0, h)) << dpr;
        // Position 10 is 0 again, and the other wheels did not move.
        const QImage wrapped = render({1, 2, 3, 10}, dpr), zero = render({1, 2, 3, 0}, dpr);
        EXPECT_EQ(band(wrapped, wheel, 0, h), band(zero, wheel, 0, h)) << dpr;
        const QRectF first = drumWheelRects(QRectF(0, 0, 120, 40), style, dpr)[0];
        EXPECT_EQ(band(still, first, 0, h), band(next, first, 0, h)) << dpr;
    }
}

TEST_F(DrumLook, DecimalWheelsTakeTheirOwnColoursAndShadingDarkensTheEdges) {
    const auto wheels = drumWheelRects(QRectF(0, 0, 120, 40), style, 1);
    // Samples one logical pixel in from a wheel's top-left corner, inside the face but clear of
    // its edge.
    const auto corner = [&](const QImage& img, size_t i) { return img.pixelColor((wheels[i].topLeft() + QPointF(1, 1)).toPoint()); };
    const QImage flat = render({0, 0, 0, 0});
    EXPECT_EQ(corner(flat, 0), style.whole.face);
    EXPECT_EQ(corner(flat, 3), style.fraction.face);
    // A perWheel entry overrides wheel 0's colours; clearing it returns the wheels to the whole
    // and fraction styles.
    style.perWheel = {{Qt::blue, Qt::yellow}};
    EXPECT_EQ(corner(render({0, 0, 0, 0}), 0), QColor(Qt::blue));
    style.perWheel.clear();
    style.shading = true;
    const QImage shaded = render({0, 0, 0, 0});
    const QColor edge = corner(shaded, 3);
    // With shading on, the corner's red falls more than 60 below the fraction face's red.
    EXPECT_LT(edge.red(), style.fraction.face.red() - 60);
    // Between the wheels the frame shows.
    EXPECT_EQ(flat.pixelColor(QPointF((wheels[0].right() + wheels[1].left()) / 2, 20).toPoint()), QColor(Qt::black));
}

namespace {

class DrumRollTest : public ::testing::Test {
protected:
    // Fixes virtual time so that only Clock::advance moves a roll; TearDown goes back to real time
    // so later tests are not left on the virtual clock.
    void SetUp() override { kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 1, 2), QTime(10, 0))); }
    void TearDown() override { kvs::Clock::useRealTime(); }
};

}  // namespace

// With a 300 ms roll, a quarter of the time covers less than a quarter of the way and half the
// time covers exactly half, so the easing starts slow and passes the midpoint at half time.
TEST_F(DrumRollTest, RollsOverItsDurationAndEndsOnTheTarget) {
    DrumRoll roll(300);
    int frames = 0;
    roll.setOnFrame([&] { ++frames; });
    // jumpTo sets the shown value with no roll; frames is zeroed so that only the roll's frames
    // are counted.
    roll.jumpTo(982);
    EXPECT_EQ(roll.shown(), 982);
    EXPECT_FALSE(roll.rolling());
    frames = 0;
    roll.rollTo(983);
    EXPECT_TRUE(roll.rolling());
    EXPECT_EQ(roll.shown(), 982);
    kvs::Clock::advance(75);
    const double quarter = roll.shown();
    EXPECT_GT(quarter, 982);
    EXPECT_LT(quarter, 982.25);  // eased: slow at the start
    kvs::Clock::advance(75);
    EXPECT_NEAR(roll.shown(), 982.5, 1e-9);
    kvs::Clock::advance(150);
    EXPECT_EQ(roll.shown(), 983);
    kvs::Clock::advance(100);
    EXPECT_FALSE(roll.rolling());
    EXPECT_EQ(roll.shown(), 983);
    // Roughly one frame per kFrameMs over the 300 ms, with up to three frames of slack.
    EXPECT_GE(frames, 300 / DrumRoll::kFrameMs);
    EXPECT_LE(frames, 300 / DrumRoll::kFrameMs + 3);
    // No more frames once it stands.
    const int settled = frames;
    kvs::Clock::advance(500);
    EXPECT_EQ(frames, settled);
}

TEST_F(DrumRollTest, ANewTargetRollsOnFromWhatIsShown) {
    DrumRoll roll(200);
    roll.jumpTo(10);
    roll.rollTo(20);
    kvs::Clock::advance(100);
    EXPECT_NEAR(roll.shown(), 15, 1e-9);
    roll.rollTo(30);
    EXPECT_NEAR(roll.shown(), 15, 1e-9);  // no jump
    // The new roll starts from 15 with its full 200 ms, so 100 ms later it is halfway: 15 + (30 -
    // 15) / 2 = 22.5.
    kvs::Clock::advance(100);
    EXPECT_NEAR(roll.shown(), 22.5, 1e-9);
    kvs::Clock::advance(100);
    EXPECT_EQ(roll.shown(), 30);
    EXPECT_EQ(roll.target(), 30);
}

TEST_F(DrumRollTest, WithoutADurationOrForAnUnshowableValueItJumps) {
    // A zero duration, an infinite target or a target already shown each leave the roll standing.
    DrumRoll roll(0);
    roll.rollTo(5);
    EXPECT_FALSE(roll.rolling());
    EXPECT_EQ(roll.shown(), 5);
    roll.setDuration(100);
    roll.rollTo(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(roll.rolling());
    roll.jumpTo(1);
    roll.rollTo(1);  // already there
    EXPECT_FALSE(roll.rolling());
}

TEST_F(DrumRollTest, RollsShareTheirFramesAndTheClockRestsWithThem) {
    std::vector<qint64> first, second;
    auto now = [] { return kvs::Clock::now().toMSecsSinceEpoch(); };
    DrumRoll a(200), b(200);
    a.setOnFrame([&] { first.push_back(now()); });
    b.setOnFrame([&] { second.push_back(now()); });
    // b starts 10 ms after a, yet after their first frames both get their frames at the same
    // timestamps.
    a.rollTo(1);
    kvs::Clock::advance(10);
    b.rollTo(1);
    kvs::Clock::advance(100);
    // Past the frame each takes at its start, both get theirs at the same moments.
    ASSERT_GE(first.size(), 3u);
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(std::vector<qint64>(first.end() - 2, first.end()), std::vector<qint64>(second.end() - 2, second.end()));
    {
        // c is destroyed while still rolling, well before its 500 ms are up.
        DrumRoll c(500);
        c.rollTo(3);
    }  // a roll that ends early leaves the others rolling
    kvs::Clock::advance(300);
    EXPECT_FALSE(a.rolling());
    EXPECT_FALSE(b.rolling());
    const size_t framesA = first.size(), framesB = second.size();
    // Once both rolls have ended, a further second of time brings no frames.
    kvs::Clock::advance(1000);
    EXPECT_EQ(first.size(), framesA);
    EXPECT_EQ(second.size(), framesB);
}
