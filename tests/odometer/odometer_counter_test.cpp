// The odometer itself: exact read-back, rolling, refusal and look.
#include "controls/odometer.h"
#include "instruments/odometer_counter.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/render.h"

#include <QApplication>

#include <QImage>
#include <gtest/gtest.h>
#include <limits>

namespace {

using instruments::OdometerCounter;

struct CounterTest : ::testing::Test {
    void SetUp() override { kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 1, 1), QTime(12, 0))); }
    void TearDown() override { kvs::Clock::useRealTime(); }
};

TEST_F(CounterTest, ReadsBackExactlyWhatWasWritten) {
    OdometerCounter c;
    for (double v : {982.0, 9999.99999999936, 100000.00000000023, -3.5, 1e12}) {
        c.putProperty(controls::Odometer::ValueId, kvs::Variant(v));
        EXPECT_EQ(c.getProperty(controls::Odometer::ValueId).toDouble(), v);
        EXPECT_EQ(c.getProperty(kvs::dispid::Value).toDouble(), v);
    }
    EXPECT_THROW(c.putProperty(controls::Odometer::ValueId, kvs::Variant(std::numeric_limits<double>::infinity())),
                 kvs::RuntimeError);
}

TEST_F(CounterTest, ShownDrumsRollOverToTheNewValue) {
    OdometerCounter c;
    c.resize(150, 90);
    c.show();
    c.applySettings({{"RollTime", 300}});
    c.setValue(999);
    kvs::Clock::advance(400);
    EXPECT_EQ(c.shown(), 999);
    c.setValue(1000);
    EXPECT_TRUE(c.rolling());
    kvs::Clock::advance(150);
    EXPECT_GT(c.shown(), 999);
    EXPECT_LT(c.shown(), 1000);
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
    for (int y = 0; y < drums.top() - 3; ++y)
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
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
        spy.reset();
    }
    void settle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            kvs::Clock::advance(10);
            QApplication::processEvents();
        }
    }
    QRect wheel(int i) const {
        return instruments::kit::drumWheelRects(c.drumArea(), {}, c.devicePixelRatioF())[static_cast<size_t>(i)]
            .toAlignedRect();
    }
    OdometerCounter c;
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
    EXPECT_TRUE(spy.region.intersects(wheel(2)));
    EXPECT_FALSE(spy.region.intersects(wheel(1)));
    EXPECT_FALSE(spy.region.intersects(wheel(0)));
}

TEST_F(RollingCounterTest, AStandingCounterAsksForNoRepaints) {
    c.setValue(982);
    settle(400);
    EXPECT_FALSE(c.rolling());
    spy.reset();
    settle(1000);
    EXPECT_EQ(spy.paints, 0) << "the roll has ended";
    c.setValue(982);
    settle(400);
    EXPECT_EQ(spy.paints, 0) << "the value it holds";
}

TEST_F(RollingCounterTest, AValueWrittenRepaintsTheFaceNever) {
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
