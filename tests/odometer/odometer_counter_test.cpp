// The odometer itself: exact read-back, rolling, refusal and look.
#include "controls/odometer.h"
#include "instruments/odometer_counter.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/render.h"

#include <QApplication>
#include <QTest>

#include <QImage>
#include <gtest/gtest.h>
#include <limits>

namespace {

using instruments::OdometerCounter;

// Tests the odometer counter both as a property holder and as a widget. Values written through its
// property ids must read back bit for bit. A shown counter must animate its drums on the virtual
// clock from the old value to the new one, and repaint only the wheels that turn. Settings and
// values must change the rendered image only where expected. Each fixture pins kvs::Clock to a
// fixed virtual time in SetUp, so only kvs::Clock::advance moves animations, and TearDown hands
// the clock back to real time.
struct CounterTest : ::testing::Test {
    void SetUp() override { kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 1, 1), QTime(12, 0))); }
    void TearDown() override { kvs::Clock::useRealTime(); }
};

TEST_F(CounterTest, ReadsBackExactlyWhatWasWritten) {
    OdometerCounter c;
    // The values sit just below and above powers of ten, plus one negative and one very large
    // value. EXPECT_EQ on doubles demands exact read-back, so any rounding or digit truncation in
    // the counter fails here.
    for (double v : {982.0, 9999.99999999936, 100000.00000000023, -3.5, 1e12}) {
        c.putProperty(controls::Odometer::ValueId, kvs::Variant(v));
        EXPECT_EQ(c.getProperty(controls::Odometer::ValueId).toDouble(), v);
        // kvs::dispid::Value must reach the same stored value as the odometer's own ValueId.
        EXPECT_EQ(c.getProperty(kvs::dispid::Value).toDouble(), v);
    }
    // An infinite value is refused with kvs::RuntimeError rather than stored.
    EXPECT_THROW(c.putProperty(controls::Odometer::ValueId, kvs::Variant(std::numeric_limits<double>::infinity())),
                 kvs::RuntimeError);
}

TEST_F(CounterTest, ShownDrumsRollOverToTheNewValue) {
    OdometerCounter c;
    c.resize(150, 90);
    c.show();
    c.applySettings({{"RollTime", 300}});
    c.setValue(999);
    // Advancing 400, past the 300 roll time, ends the roll to 999, so the next setValue starts
    // from a standing counter.
    kvs::Clock::advance(400);
    EXPECT_EQ(c.shown(), 999);
    c.setValue(1000);
    EXPECT_TRUE(c.rolling());
    // Half way through the 300 roll time, the shown value must lie strictly between 999 and 1000,
    // so the drums interpolate rather than jump.
    kvs::Clock::advance(150);
    EXPECT_GT(c.shown(), 999);
    EXPECT_LT(c.shown(), 1000);
    // 150 + 200 = 350 is past the 300 roll time, so the roll has stopped exactly on the target.
    kvs::Clock::advance(200);
    EXPECT_FALSE(c.rolling());
    EXPECT_EQ(c.shown(), 1000);
}

TEST_F(CounterTest, CaptionAndDigitsChangeTheLook) {
    OdometerCounter c;
    c.resize(152, 92);
    c.applySettings({{"Caption", "Web Hits"}, {"Wheels", 6}});
    c.setValue(982);
    const QImage a = c.grab().toImage();
    c.setValue(983);
    const QImage b = c.grab().toImage();
    EXPECT_NE(a, b);
    // The digits differ only inside the drum window, not in the caption.
    const QRect drums = c.drumArea().toAlignedRect();
    // Only rows ending three pixels above the drum window's top are compared. The caption lies in
    // that band, so it must render identically for 982 and 983.
    for (int y = 0; y < drums.top() - 3; ++y)
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// The drums' look comes from the settings, kept between paints: each change
// shows at once in the drum window.
TEST_F(CounterTest, DrumSettingsShowAtOnce) {
    OdometerCounter c;
    c.resize(152, 60);
    c.setValue(123456.78);
    const QRect drums = c.drumArea().toAlignedRect();
    // Only the drum window is cut from each grab, so every comparison looks at the drums alone.
    QImage before = c.grab().toImage().copy(drums);
    const std::pair<const char*, kvs::Variant> settings[] = {
        {"DigitColor", kvs::Variant::longInt(0x0000FF)}, {"WheelColor", kvs::Variant::longInt(0x00FFFF)},
        {"Decimals", kvs::Variant(int16_t(2))},          {"FractionWheelColor", kvs::Variant::longInt(0xFF0000)},
        {"FractionDigitColor", kvs::Variant::longInt(0x000000)}, {"FontBold", kvs::Variant(true)},
        {"Wheels", kvs::Variant(int16_t(8))}};
    // Each setting is applied by itself and compared with the image left by the one before, so
    // each must change the drums visibly on its own. The fraction colours come after Decimals in
    // the list.
    for (const auto& [name, value] : settings) {
        c.applySettings({{name, value}});
        const QImage after = c.grab().toImage().copy(drums);
        EXPECT_NE(after, before) << name;
        before = after;
    }
}

// A container of one plain colour shows only at the plate's round corners:
// the counter paints them in that colour itself, so that its frames leave the
// container unpainted. On any other container it stays see-through.
TEST_F(CounterTest, OnAPlainContainerFramesLeaveTheContainerAlone) {
    QWidget box;
    box.resize(200, 120);
    QPalette look = box.palette();
    look.setColor(QPalette::Window, QColor(10, 120, 200));
    box.setPalette(look);
    // Auto-fill makes the box paint its palette's Window colour, which makes it a one-colour
    // container.
    box.setAutoFillBackground(true);
    auto* c = new OdometerCounter(&box);
    c->setGeometry(20, 20, 152, 60);
    c->applySettings({{"Wheels", 6}, {"RollTime", 300}});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Steps the virtual clock in 10 ms slices up to 400, past the 300 roll time, processing events
    // after each step so every animation frame is painted.
    auto settle = [] {
        for (int t = 0; t < 400; t += 10) {
            kvs::Clock::advance(10);
            QApplication::processEvents();
        }
    };
    c->setValue(981);
    settle();
    // The spies start only after the roll to 981 has settled, so they count the frames of the 981
    // to 982 roll alone.
    kvs::testing::RepaintSpy container(box), counter(*c);
    c->setValue(982);
    settle();
    EXPECT_GT(counter.paints, 3);
    EXPECT_EQ(container.paints, 0);
    // Pixel (0,0) lies outside the round plate corner, so it shows the colour the counter paints
    // there itself.
    EXPECT_EQ(c->grab().toImage().pixel(0, 0), qRgb(10, 120, 200)) << "the corner in the container's colour";
    look.setColor(QPalette::Window, QColor(200, 30, 30));
    box.setPalette(look);
    // The corner follows the palette change without any new value being set.
    EXPECT_EQ(c->grab().toImage().pixel(0, 0), qRgb(200, 30, 30)) << "and in its new one";

    QWidget plain;  // paints no background of its own
    plain.resize(200, 120);
    auto* d = new OdometerCounter(&plain);
    d->setGeometry(20, 20, 152, 60);
    d->applySettings({{"Wheels", 6}, {"RollTime", 300}});
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    d->setValue(981);
    settle();
    kvs::testing::RepaintSpy under(plain);
    d->setValue(982);
    settle();
    // Over a container with no background, the counter must not claim opaque painting, so Qt
    // paints the parent beneath it first, and the spy on the parent records that.
    EXPECT_FALSE(d->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_GT(under.paints, 0) << "what lies under the corners is painted first";
}

// A shown counter, rolled to its start and settled, with a spy on its repaints.
struct RollingCounterTest : CounterTest {
    void SetUp() override {
        CounterTest::SetUp();
        c.resize(152, 60);
        c.applySettings({{"Wheels", 6}, {"RollTime", 300}});
        c.show();
        c.setValue(981);
        settle(400);
        // Resetting after the setup roll leaves each test only its own repaints.
        spy.reset();
    }
    void settle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            kvs::Clock::advance(10);
            QApplication::processEvents();
        }
    }
    // Gives the rectangle of wheel i, counted from the left, taken from the kit's drum layout over
    // the drum area at the device pixel ratio. With six wheels, index 5 is the last one.
    QRect wheel(int i) const {
        return instruments::kit::drumWheelRects(c.drumArea(), {}, c.devicePixelRatioF())[static_cast<size_t>(i)]
            .toAlignedRect();
    }
    OdometerCounter c;
    // Declared after c, because members are built in declaration order and the spy needs the
    // counter to exist.
    kvs::testing::RepaintSpy spy{c};
};

TEST_F(RollingCounterTest, AFrameRepaintsOnlyTheWheelsItTurns) {
    c.setValue(982);  // the last wheel alone
    settle(400);
    EXPECT_GT(spy.paints, 3);
    EXPECT_TRUE(wheel(5).contains(spy.region.boundingRect())) << "repainted " << spy.region.boundingRect().x();
    spy.reset();
    c.setValue(1000);  // 000981 to 001000: the lowest four wheels turn
    settle(400);
    // 000981 becomes 001000, so wheel 2 turns from 0 to 1 while wheels 0 and 1 stay at 0 and must
    // not be repainted.
    EXPECT_TRUE(spy.region.intersects(wheel(2)));
    EXPECT_FALSE(spy.region.intersects(wheel(1)));
    EXPECT_FALSE(spy.region.intersects(wheel(0)));
}

TEST_F(RollingCounterTest, AStandingCounterAsksForNoRepaints) {
    c.setValue(982);
    settle(400);
    EXPECT_FALSE(c.rolling());
    spy.reset();
    // A further second of standing time must produce no frames at all.
    settle(1000);
    EXPECT_EQ(spy.paints, 0) << "the roll has ended";
    c.setValue(982);
    settle(400);
    EXPECT_EQ(spy.paints, 0) << "the value it holds";
}

TEST_F(RollingCounterTest, AValueWrittenRepaintsTheFaceNever) {
    // faceRenders counts renders of the face behind the drums. Value changes must reuse the face,
    // while a caption change must render it exactly once, on the next grab.
    const int renders = c.faceRenders();
    for (int i = 0; i < 5; ++i) {
        c.setValue(c.value() + 0.5);
        settle(100);
    }
    EXPECT_EQ(c.faceRenders(), renders);
    c.applySettings({{"Caption", "Web Hits"}});
    c.grab();
    EXPECT_EQ(c.faceRenders(), renders + 1);
}

}  // namespace
