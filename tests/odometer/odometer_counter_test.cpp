// The odometer itself: exact read-back, rolling, refusal and look.
#include "controls/odometer.h"
#include "instruments/odometer_counter.h"
#include "platform/clock.h"
#include "platform/errors.h"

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

}  // namespace
