// The strip chart's trace layer: scrolled tick by tick it paints what a whole
// redraw of the same points paints.
#include "controls/strip.h"
#include "instruments/strip_recorder.h"
#include "support/test_program.h"

#include <QImage>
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
    bool gap;  // a missing point in one trace
};

class TraceLayerTest : public ::testing::TestWithParam<Case> {};

TEST_P(TraceLayerTest, ScrolledLayerPaintsAsAWholeRedraw) {
    const Case c = GetParam();
    StripRecorder chart;
    chart.resize(473, 311);
    QImage img(chart.size() * c.dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(c.dpr);
    chart.render(&img);
    const int redraws = chart.traceRedraws();
    // Past the visible span, so that the chart pans, with a paint after every tick.
    for (int tick = 0; tick < 420; ++tick) {
        for (int v = 0; v < StripRecorder::kVariables; ++v) {
            double value = 9 * std::sin(tick * 0.07 * (v + 1)) + std::cos(tick * 1.3 + v);
            if (c.gap && v == 2 && tick == 380) value = std::nan("");
            chart.callMethod(Strip::AddValueId, {Variant(int16_t(v)), Variant(value)});
        }
        chart.render(&img);
    }
    EXPECT_EQ(chart.traceRedraws(), redraws) << "every tick scrolled the layer";
    EXPECT_GE(chart.traceRenders(), 420);
    const QImage scrolled = img.copy();
    chart.dropCaches();
    chart.render(&img);
    EXPECT_EQ(chart.traceRedraws(), redraws + 1);
    EXPECT_LE(differing(scrolled, img), img.width() * img.height() / 2000)
        << "at most a few stray pixels of antialiasing";
}

INSTANTIATE_TEST_SUITE_P(Scales, TraceLayerTest,
                         ::testing::Values(Case{"At1x", 1, false}, Case{"At2x", 2, false}, Case{"WithAGap", 1, true}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
