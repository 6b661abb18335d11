// Repaints paced to the refresh: at most one per interval, the last change always shown.
#include "instruments/kit/repaint_pacer.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

namespace {

// Counts paint events and reports each one to its pacer, as a widget painting on the pacer's
// request would.
class CountingWidget : public QWidget {
public:
    CountingWidget() : pacer(*this) { resize(20, 20); }
    int paints = 0;
    instruments::kit::RepaintPacer pacer;

protected:
    void paintEvent(QPaintEvent*) override {
        pacer.painted();
        ++paints;
    }
};

class RepaintPacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Under virtual time only Clock::advance moves the clock, so each test sets the gaps
        // between requests exactly.
        kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        w.show();
        settle();
        // Showing the widget paints it once; the count is cleared so tests see only their own
        // repaints.
        w.paints = 0;
    }
    // Restores the real clock so later tests are unaffected.
    void TearDown() override { kvs::Clock::useRealTime(); }
    static void settle() { QApplication::processEvents(); }
    CountingWidget w;
};

TEST_F(RepaintPacerTest, ChangesInOneBurstGiveOneRepaint) {
    // 100 ms of quiet first, so the next request comes long after the last repaint.
    kvs::Clock::advance(100);
    for (int i = 0; i < 10; ++i) w.pacer.request();
    settle();
    EXPECT_EQ(w.paints, 1);
    EXPECT_FALSE(w.pacer.pending());
}

TEST_F(RepaintPacerTest, ChangesEveryMillisecondRepaintOncePerInterval) {
    kvs::Clock::advance(100);
    for (int ms = 0; ms < 160; ++ms) {
        w.pacer.request();
        settle();
        kvs::Clock::advance(1);
        settle();
    }
    // 160 ms of requests one millisecond apart gives about one repaint per 16 ms, 10 here, with
    // one either way for where the interval boundaries fall.
    EXPECT_GE(w.paints, 9);
    EXPECT_LE(w.paints, 11);
    // The last change is shown within one interval.
    kvs::Clock::advance(16);
    settle();
    EXPECT_FALSE(w.pacer.pending());
}

TEST_F(RepaintPacerTest, AChangeAfterAQuietSpellRepaintsAtOnce) {
    kvs::Clock::advance(100);
    w.pacer.request();
    settle();
    ASSERT_EQ(w.paints, 1);
    // Only 5 ms since the repaint, so this request waits; 11 ms more makes 16 and the waiting
    // repaint runs.
    kvs::Clock::advance(5);
    w.pacer.request();
    settle();
    EXPECT_EQ(w.paints, 1) << "too soon after the last repaint";
    kvs::Clock::advance(11);
    settle();
    EXPECT_EQ(w.paints, 2) << "repainted when the interval is over";
    kvs::Clock::advance(500);
    w.pacer.request();
    settle();
    EXPECT_EQ(w.paints, 3);
}

}  // namespace
