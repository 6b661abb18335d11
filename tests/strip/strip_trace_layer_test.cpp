// The strip chart's paper: moved on tick by tick, with only the new strip
// drawn, it paints what a whole redraw of the same points paints.
#include "controls/strip.h"
#include "instruments/strip_recorder.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <cmath>

namespace {

using controls::Strip;
using instruments::StripRecorder;
using kvs::Variant;

// Pixels whose colour differs by more than a shade between two pictures.
int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                std::abs(qBlue(p) - qBlue(q)) > 24)
                ++n;
        }
    return n;
}

struct Case {
    const char* name;
    qreal dpr;
    int mode;        // 0 pan, 1 wrap around
    int span;        // visible points
    bool gap;        // a missing point in one trace
    bool stamps;     // text and symbol stamps now and then
    int ticks;
    bool markers = false;  // dots and squares on two traces
};

class PaperTest : public ::testing::TestWithParam<Case> {
protected:
    void tick(int n) {
        const Case& c = GetParam();
        for (int v = 0; v < StripRecorder::kVariables; ++v) {
            double value = 9 * std::sin(n * 0.07 * (v + 1)) + std::cos(n * 1.3 + v);
            if (c.gap && v == 2 && n % 97 == 40) value = std::nan("");
            chart.callMethod(Strip::AddValueId, {Variant(int16_t(v)), Variant(value)});
        }
        if (c.stamps && n % 53 == 20) {
            chart.putProperty(Strip::StampModeId, Variant(int16_t(n % 2)));
            chart.callMethod(Strip::AddTextStampId, {Variant(n % 2 ? 3.5 : 0.05), Variant("12:00:00 PM")});
            chart.callMethod(Strip::AddSymbolStampId, {Variant(-2.0)});
        }
    }
    StripRecorder chart;
};

TEST_P(PaperTest, MovedOnItPaintsAsAWholeRedraw) {
    const Case c = GetParam();
    chart.resize(473, 311);
    chart.applySettings({{"VisiblePoints", kvs::Variant::longInt(c.span)}});
    chart.putProperty(Strip::DisplayModeId, Variant(int16_t(c.mode)));
    if (c.markers)
        chart.applySettings({{"VariableIndex", 0}, {"VariableMarker", "Dot"}, {"VariableIndex", 3}, {"VariableMarker", "Square"}});
    QImage img(chart.size() * c.dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(c.dpr);
    chart.render(&img);
    int redraws = chart.traceRedraws();
    // Past the visible span, so that the chart pans or wraps, with a paint after every tick.
    for (int n = 0; n < c.ticks; ++n) {
        const int stamps = static_cast<int>(chart.stamps().size());
        tick(n);
        if (static_cast<int>(chart.stamps().size()) != stamps) redraws = chart.traceRedraws() + 1;
        chart.render(&img);
    }
    if (!c.stamps && c.mode == 0) { EXPECT_EQ(chart.traceRedraws(), redraws) << "every tick moved the paper on"; }
    EXPECT_GE(chart.traceRenders(), c.ticks);
    EXPECT_LT(chart.traceRedraws(), c.ticks / 10) << "few whole redraws";
    const QImage moved = img.copy();
    chart.dropCaches();
    chart.render(&img);
    EXPECT_LE(differing(moved, img), img.width() * img.height() / 4000) << "at most a few stray pixels of antialiasing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperTest,
    ::testing::Values(Case{"PanAt1x", 1, 0, 300, false, false, 420}, Case{"PanAt2x", 2, 0, 300, false, false, 420},
                      Case{"PanWithAGap", 1, 0, 300, true, false, 420},
                      Case{"PanWithStamps", 1, 0, 300, false, true, 420},
                      Case{"PanDecimated", 1, 0, 1500, false, false, 1700},
                      Case{"PanFewPoints", 1, 0, 40, false, true, 200},
                      Case{"PanWithMarkers", 1, 0, 40, false, false, 200, true},
                      Case{"PanWithMarkersAt2x", 2, 0, 60, true, false, 200, true},
                      Case{"WrapWithMarkers", 1, 1, 40, false, false, 200, true},
                      Case{"WrapAt1x", 1, 1, 300, false, false, 700}, Case{"WrapAt2x", 2, 1, 300, true, true, 700},
                      Case{"WrapDecimated", 1, 1, 1500, false, false, 1700}),
    [](const auto& i) { return std::string(i.param.name); });

struct ScreenCase {
    const char* name;
    int mode;
    bool stamps;
};

class PaperOnScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// Shown, the chart scrolls the screen with the paper and paints only the new
// strip: the screen then holds what a whole repaint paints.
TEST_P(PaperOnScreenTest, ScrolledScreenHoldsAWholeRepaint) {
    const ScreenCase c = GetParam();
    StripRecorder chart;
    chart.resize(473, 311);
    chart.applySettings({{"VisiblePoints", 40}});
    chart.putProperty(Strip::DisplayModeId, Variant(int16_t(c.mode)));
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    for (int n = 0; n < 110; ++n) {
        for (int v = 0; v < StripRecorder::kVariables; ++v)
            chart.callMethod(Strip::AddValueId, {Variant(int16_t(v)), Variant(9 * std::sin(n * 0.3 * (v + 1)))});
        if (c.stamps && n % 23 == 5) {
            chart.putProperty(Strip::StampModeId, Variant(int16_t(0)));
            chart.callMethod(Strip::AddTextStampId, {Variant(0.05), Variant("12:00:00 PM")});
            chart.putProperty(Strip::StampModeId, Variant(int16_t(1)));
            chart.callMethod(Strip::AddTextStampId, {Variant(2.5), Variant("12:00:00 PM")});
        }
        QTest::qWait(20);  // a frame and its paint
    }
    QTest::qWait(40);  // the last frame
    if (c.mode == 0) { EXPECT_GT(chart.screenScrolls(), 40); }
    const QImage screen = chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), whole.size());
    EXPECT_LE(differing(screen, whole), whole.width() * whole.height() / 4000);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperOnScreenTest,
                         ::testing::Values(ScreenCase{"Pan", 0, false}, ScreenCase{"PanWithStamps", 0, true},
                                           ScreenCase{"Wrap", 1, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// While the first span fills, nothing scrolls: a frame repaints only the
// columns its new points reach, not the blank paper right of them, and the
// screen still holds what a whole repaint paints.
TEST(PaperGrowth, AFrameRepaintsOnlyAroundTheNewPoints) {
    StripRecorder chart;
    chart.resize(473, 311);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    kvs::testing::RepaintSpy spy(chart);
    QTest::qWait(40);
    for (int n = 0; n < 80; ++n) {
        for (int v = 0; v < StripRecorder::kVariables; ++v)
            chart.callMethod(Strip::AddValueId, {Variant(int16_t(v)), Variant(9 * std::sin(n * 0.3 * (v + 1)))});
        spy.reset();
        QTest::qWait(20);  // a frame and its paint
        if (n > 2 && spy.paints > 0) {
            EXPECT_LE(spy.region.boundingRect().width(), 20) << "tick " << n;
        }
    }
    QTest::qWait(40);
    EXPECT_EQ(chart.screenScrolls(), 0);
    const QImage screen = chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), whole.size());
    EXPECT_LE(differing(screen, whole), whole.width() * whole.height() / 4000);
}

// Paused, the picture stands still while points keep coming; unpaused it
// shows them.
TEST(PaperPause, PauseFreezesThePicture) {
    StripRecorder chart;
    chart.resize(473, 311);
    auto add = [&](int from, int count) {
        for (int n = from; n < from + count; ++n)
            for (int v = 0; v < StripRecorder::kVariables; ++v)
                chart.callMethod(Strip::AddValueId, {Variant(int16_t(v)), Variant(8 * std::sin(n * 0.05 * (v + 1)))});
    };
    add(0, 350);
    chart.putProperty(Strip::PauseId, Variant(true));
    const QImage paused = chart.grab().toImage();
    add(350, 120);
    EXPECT_EQ(chart.grab().toImage(), paused);
    chart.putProperty(Strip::PauseId, Variant(false));
    const QImage running = chart.grab().toImage();
    EXPECT_GT(differing(running, paused), 1000) << "the points that came while paused";
}

}  // namespace
