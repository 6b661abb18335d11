// The LED itself: levels, decay, clicks and looks.
#include "controls/led.h"
#include "instruments/led_indicator.h"
#include "platform/errors.h"

#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

using instruments::LedIndicator;

TEST(LedIndicator, ValueIsHeldWithinZeroToMaxAndLightsCellsFromTheStart) {
    struct Case {
        double max;
        int cells;
        double value;
        double held;
        int lit;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case is max, cells, value, held value, lit cells. The value is clamped to 0..max, and
    // NaN is held as 0. Lit cells follow held × cells ÷ max rounded to nearest. Example: 1000 × 20
    // ÷ 32767 ≈ 0.61 gives 1 lit. 0.5 × 16 ÷ 32 = 0.25 gives 0 lit. 32766 of 32767 gives 19.9994,
    // so 20 lit. 1e300 is held at 32.
    const Case cases[] = {{1, 1, 1, 1, 1},       {1, 1, 0, 0, 0},           {1, 1, 5, 1, 1},          {1, 1, -3, 0, 0},
                          {32, 16, 16, 16, 8},   {32, 16, 32, 32, 16},      {32, 16, 0.5, 0.5, 0},    {32767, 20, 32766, 32766, 20},
                          {32767, 20, 1000, 1000, 1}, {32767, 20, nan, 0, 0}, {32, 16, 1e300, 32, 16}};
    for (const auto& c : cases) {
        LedIndicator led;
        led.applySettings({{"Max", c.max}, {"Cells", c.cells}});
        led.putProperty(controls::LED::ValueId, kvs::Variant(c.value));
        EXPECT_DOUBLE_EQ(led.getProperty(controls::LED::ValueId).toDouble(), c.held) << c.value;
        EXPECT_EQ(led.litCells(), c.lit) << c.value;
    }
}

TEST(LedIndicator, DecayingBarFallsSlowlyAndRisesAtOnce) {
    LedIndicator bar;
    // Decay is in value units per `setValue` call. Here 4 of a 32 maximum is 2 of 16 lamps.
    bar.applySettings({{"Max", 32}, {"Cells", 16}, {"Vertical", true}, {"Decay", 4}});
    bar.setValue(32);
    EXPECT_DOUBLE_EQ(bar.shownLevel(), 16);
    bar.setValue(0);
    // The shown level falls by the decay, while `litCells` follows the new value at once.
    EXPECT_DOUBLE_EQ(bar.shownLevel(), 14);  // 4 of 32 is two of sixteen lamps
    EXPECT_EQ(bar.litCells(), 0);
    bar.setValue(0);
    EXPECT_DOUBLE_EQ(bar.shownLevel(), 12);
    bar.setValue(30);
    // A rise skips the decay: 30 × 16 ÷ 32 = 15 lamps.
    EXPECT_DOUBLE_EQ(bar.shownLevel(), 15);
}

TEST(LedIndicator, ClickTogglesASwitchableLedBeforeTheClickEvent) {
    LedIndicator led;
    led.resize(100, 30);
    led.applySettings({{"Shape", "Rectangle"}, {"MouseToggle", true}, {"Value", 1.0}});
    std::vector<double> seen;
    // The sink reads the value while handling Click, which shows the toggle has already happened.
    // The first click turns 1 into 0, and the second turns it back to 1.
    led.setEventSink([&](kvs::DispId id, std::vector<kvs::Variant>&) {
        if (id == kvs::dispid::Click) seen.push_back(led.value());
    });
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(seen, (std::vector<double>{0.0, 1.0}));

    LedIndicator plain;
    plain.resize(40, 40);
    // Without MouseToggle, a click leaves the value as it was.
    plain.applySettings({{"Value", 1.0}});
    QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(plain.value(), 1.0);
}

TEST(LedIndicator, RefusesAMalformedOutline) {
    LedIndicator led;
    // Three numbers do not form whole coordinate pairs, so `applySettings` throws RuntimeError.
    EXPECT_THROW(led.applySettings({{"Shape", "Polygon"}, {"Points", "500,1000, 650"}}), kvs::RuntimeError);
    EXPECT_NO_THROW(led.applySettings({{"Points", "500,0, 1000,1000, 0,1000"}}));
}

// What a drawing fault would change: lit and dark differ, and a lit star is
// bright at its centre and dark in the notch between two points.
TEST(LedLook, LitStarShowsItsShape) {
    LedIndicator star;
    star.resize(53, 55);
    star.applySettings({{"Shape", "Polygon"},
                        {"Points", "500,1000, 650,650, 1000,650, 750,400, 950,0, 500,250, 50,0, 250,400, 0,650, 350,650"},
                        {"OnColor", kvs::Variant::longInt(0x10E0FF)},
                        {"BackColor", kvs::Variant::longInt(0)},
                        {"Value", 1.0}});
    // `grab` paints the widget into a pixmap, so each image reflects the value at that moment.
    const QImage lit = star.grab().toImage();
    star.setValue(0);
    const QImage dark = star.grab().toImage();
    EXPECT_NE(lit, dark);
    // Both pixels lie on the middle column. One is near the centre, the other near the top edge.
    EXPECT_GT(qGray(lit.pixel(26, 30)), 120);
    EXPECT_LT(qGray(lit.pixel(26, 3)), 40);  // between the two top points: background
}

TEST(LedLook, EveryDrawnFaceDiffersLitAndDark) {
    for (const char* shape : {"Round", "Rectangle", "Bulb", "PanelLamp", "Chip"}) {
        LedIndicator led;
        led.resize(60, 40);
        // With 3 cells, a max of 3 and a value of 3, every cell is lit, so the dark picture after
        // `setValue(0)` must differ for every shape.
        led.applySettings({{"Shape", shape}, {"Cells", 3}, {"Max", 3}, {"Value", 3.0}});
        const QImage lit = led.grab().toImage();
        led.setValue(0);
        EXPECT_NE(lit, led.grab().toImage()) << shape;
    }
}

}  // namespace
