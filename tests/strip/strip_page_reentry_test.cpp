// The bursts while other handlers run during their yields: a second burst, the
// timer, a clear, and closing the page.
#include "strip_page_fixture.h"

#include <QPointer>

namespace strip_test {
namespace {

struct NestedCase {
    const char* name;
    const char* outer;
    const char* inner;
    int at;              // yield of the outer burst at which the inner one is clicked
    size_t outerPoints;  // points of the outer burst before the inner one
    size_t total;
};

class StripNestedBurstTest : public StripPageTest, public ::testing::WithParamInterface<NestedCase> {};

// A second burst clicked during a yield runs to its end before the first goes
// on; both share the generator's time, so the points follow one another.
TEST_P(StripNestedBurstTest, SecondBurstRunsWholeInsideTheFirst) {
    const NestedCase& n = GetParam();
    loadPage();
    stopTimer();
    const double t0 = page().SampleTime;
    atYield(n.at, [&] { page().button(n.inner).click(); });
    page().button(n.outer).click();
    const std::vector<double> points = variable0Points(chart().calls());
    ASSERT_EQ(points.size(), n.total);
    EXPECT_TRUE(followSteps(points, t0));
    EXPECT_NEAR(page().SampleTime - t0, 0.1 * static_cast<double>(n.total), 1e-6);
    // The inner burst's points come in one piece after the outer's first groups.
    const auto& calls = chart().calls();
    size_t point = 0, firstInnerCall = 0;
    const int outerMethod = QString::fromLatin1(n.outer) == "FastRate" ? kAddValue : kAddArray;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].id != outerMethod || point >= n.outerPoints) {
            firstInnerCall = i;
            break;
        }
        point += calls[i].id == kAddArray ? 100 : 1;
    }
    EXPECT_EQ(point, n.outerPoints);
    EXPECT_GT(firstInnerCall, 0u);
    EXPECT_TRUE(fatalErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, StripNestedBurstTest,
    ::testing::Values(NestedCase{"FastInFast", "FastRate", "FastRate", 3, 30, 10020},
                      NestedCase{"VeryFastInFast", "FastRate", "VeryFastRate", 5, 50, 5010 + 10100},
                      NestedCase{"FastInVeryFast", "VeryFastRate", "FastRate", 2, 200, 10100 + 5010},
                      NestedCase{"VeryFastInVeryFast", "VeryFastRate", "VeryFastRate", 1, 100, 20200}),
    [](const auto& info) { return std::string(info.param.name); });

// "Timer Enabled" checked during a burst restarts the ticks, which interleave
// with the burst's points and share its time.
TEST_F(StripPageTest, TimerTicksInterleaveWithABurst) {
    loadPage();
    stopTimer();
    const double t0 = page().SampleTime;
    kvs::setYieldHook([&] {
        if (++yields == 4) page().checkBox("Check1").setValue(1);
        if (yields > 4 && yields % 10 == 0) advance(50);  // a tick every ten groups
    });
    page().button("FastRate").click();
    const auto& calls = chart().calls();
    size_t clears = 0, tickPoints = 0, burstPoints = 0;
    for (const auto& c : calls) {
        if (c.id == kClear) ++clears;
        if (c.id == kAddValue && c.args[0].toInteger() != 0) ++tickPoints;
    }
    const size_t ticks = tickPoints / 4;
    burstPoints = variable0Points(calls).size() - ticks;
    EXPECT_EQ(clears, 1u);
    EXPECT_EQ(burstPoints, 5010u) << "the burst goes on to its end";
    EXPECT_EQ(ticks, 50u);
    EXPECT_NEAR(page().SampleTime - t0, 501.0 + 0.1 * static_cast<double>(ticks), 1e-6);
    EXPECT_TRUE(page().button("StampText").enabled());
    EXPECT_FALSE(page().button("FastRate").enabled());
}

TEST_F(StripPageTest, ClearDuringABurstClearsBetweenTwoGroups) {
    loadPage();
    stopTimer();
    atYield(10, [&] { page().button("Clear").click(); });
    page().button("FastRate").click();
    const Calls texts = chart().callTexts();
    ASSERT_EQ(texts.size(), 5012u);
    EXPECT_EQ(texts[100], "call Clear");
    EXPECT_EQ(texts[101], "put AxisOrigin Integer(0)");
}

struct CloseCase {
    const char* name;
    const char* button;
    int at;
    size_t callsBeforeClose;
    bool reopen;
};

class StripCloseDuringBurstTest : public StripPageTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing the page while a burst yields stops the burst: the destroyed chart is
// not touched, the page is not loaded again, and a page opened afresh during the
// yield gets none of the old burst's points.
TEST_P(StripCloseDuringBurstTest, BurstStopsQuietly) {
    const CloseCase& c = GetParam();
    loadPage();
    stopTimer();
    QPointer<kvs::RecordingInstrument> old = &chart();
    size_t callsAtClose = 0;
    double timeAtClose = 0;
    QPointer<kvs::RecordingInstrument> fresh;
    atYield(c.at, [&] {
        callsAtClose = old->calls().size();
        timeAtClose = page().SampleTime;
        page().unload();
        if (c.reopen) {
            page().load();
            fresh = &chart();
            fresh->clearCalls();
        }
    });
    page().button(c.button).click();
    EXPECT_EQ(callsAtClose, c.callsBeforeClose);
    if (old) {
        EXPECT_EQ(old->calls().size(), callsAtClose) << "no call after the close";
    }
    EXPECT_EQ(page().SampleTime, timeAtClose);
    EXPECT_EQ(page().isLoaded(), c.reopen);
    if (c.reopen) {
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(fresh->calls().empty());
    }
    EXPECT_TRUE(fatalErrors.empty());
    kvs::testing::processEvents();
    EXPECT_FALSE(old) << "the old chart is gone";
}

INSTANTIATE_TEST_SUITE_P(Closing, StripCloseDuringBurstTest,
                         ::testing::Values(CloseCase{"Fast", "FastRate", 7, 70, false},
                                           CloseCase{"VeryFast", "VeryFastRate", 3, 3, false},
                                           CloseCase{"FastReopened", "FastRate", 250, 2500, true},
                                           CloseCase{"VeryFastReopened", "VeryFastRate", 101, 101, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace strip_test
