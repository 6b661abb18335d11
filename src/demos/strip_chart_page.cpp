#include "demos/strip_chart_page.h"

#include "controls/strip.h"
#include "platform/datetime.h"
#include "platform/events_loop.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"

#include <cmath>
#include <vector>

namespace demos {

using controls::Variant;

namespace {
controls::Strip chart(kvs::Form& f) { return controls::Strip(f.instrument(QStringLiteral("Strip1"))); }
double random() { return static_cast<double>(kvs::randomFraction()); }
const Variant kVariable0 = Variant(int16_t(0));
}  // namespace

StripChart::StripChart() : Form(QStringLiteral("StripChart")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Check1_Click"), [this] { Check1_Click(); });
    on(QStringLiteral("Check2_Click"), [this] { Check2_Click(); });
    on(QStringLiteral("StampText_Click"), [this] { StampText_Click(); });
    on(QStringLiteral("StampSymbol_Click"), [this] { StampSymbol_Click(); });
    on(QStringLiteral("Clear_Click"), [this] { Clear_Click(); });
    on(QStringLiteral("FastRate_Click"), [this] { FastRate_Click(); });
    on(QStringLiteral("VeryFastRate_Click"), [this] { VeryFastRate_Click(); });
    on(QStringLiteral("Option1_Click"), [this](int16_t i) { Option1_Click(i); });
}

double StripChart::signal0() const {
    const double t = SampleTime;
    return 5 * std::sin(0.3 * t) + 2 * std::cos(2 * t) + random();
}

// Five signals from one running time, one point each per tick.
void StripChart::Timer1_Timer() {
    sampleStep();
    const double t = SampleTime;
    const auto c = chart(*this);
    c.AddValue(Variant(int16_t(0)), Variant(signal0()));
    c.AddValue(Variant(int16_t(1)), Variant(8 * std::sin(t) + 3 * std::cos(0.5 * t)));
    c.AddValue(Variant(int16_t(2)), Variant(9 * std::sin(0.1 * t) * std::cos(t) + 2 * random()));
    c.AddValue(Variant(int16_t(3)), Variant(3 * std::sin(0.3 * t)));
    const double v4 = 4 * std::sin(0.7 * t) + std::cos(0.2 * t);
    c.AddValue(Variant(int16_t(4)), Variant(v4));
    LastValue = v4;
}

// The timer runs or stops; either way the chart starts afresh, and the stamp
// buttons work only while it runs, the burst buttons only while it stands.
void StripChart::Check1_Click() {
    kvs::Timer& t = timer(QStringLiteral("Timer1"));
    t.setEnabled(checkBox(QStringLiteral("Check1")).value() != 0);
    const auto c = chart(*this);
    c.Clear();
    c.setAxisOrigin(Variant(int16_t(0)));
    const bool running = t.isEnabled();
    button(QStringLiteral("StampText")).setEnabled(running);
    button(QStringLiteral("StampSymbol")).setEnabled(running);
    button(QStringLiteral("FastRate")).setEnabled(!running);
    button(QStringLiteral("VeryFastRate")).setEnabled(!running);
}

// Pause the display (the chart keeps caching) and say so in the foot note.
void StripChart::Check2_Click() {
    const auto c = chart(*this);
    c.setPause(Variant(&checkBox(QStringLiteral("Check2"))));
    c.setCaptionIndex(Variant(int16_t(2)));
    if (c.Pause().toBool())
        c.setCaption(Variant("Strip Chart continues to cache data while paused."));
    else
        c.setCaption(Variant("* Try dragging the white data handles on the plot axes."));
}

void StripChart::StampText_Click() {
    const auto c = chart(*this);
    c.setStampColor(Variant::longInt(static_cast<int32_t>(kvs::rgb(255, 0, 0))));
    c.setStampMode(Variant(int16_t(0)));
    c.AddTextStamp(Variant(0.05), Variant(kvs::timeText()));
    c.setStampColor(Variant::longInt(static_cast<int32_t>(kvs::rgb(255, 255, 255))));
    c.setStampMode(Variant(int16_t(1)));
    c.AddTextStamp(Variant::byRef(LastValue), Variant(kvs::timeText()));
}

void StripChart::StampSymbol_Click() {
    const auto c = chart(*this);
    c.setStampMode(Variant(int16_t(1)));
    c.AddSymbolStamp(Variant::byRef(LastValue));
}

void StripChart::Clear_Click() {
    const auto c = chart(*this);
    c.Clear();
    c.setAxisOrigin(Variant(int16_t(0)));
}

// 501 groups of 10 points, one call per point, yielding after each group. The
// chart is looked up afresh after every yield; when the page was closed during
// a yield the burst stops.
void StripChart::FastRate_Click() {
    for (int group = 0; group <= 500; ++group) {
        const auto c = chart(*this);
        for (int k = 0; k < 10; ++k) {
            sampleStep();
            c.AddValue(kVariable0, Variant(signal0()));
        }
        if (!kvs::yieldWithin(*this)) return;
    }
}

// 101 blocks of 100 points, one call per block, yielding after each block.
void StripChart::VeryFastRate_Click() {
    std::vector<double> block(100);
    for (int pass = 0; pass <= 100; ++pass) {
        for (double& point : block) {
            sampleStep();
            point = signal0();
        }
        std::vector<double> copy = block;
        chart(*this).AddArray(kVariable0, Variant::byRef(copy));
        if (!kvs::yieldWithin(*this)) return;
    }
}

void StripChart::Option1_Click(int16_t Index) { chart(*this).setDisplayMode(Variant(Index)); }

}  // namespace demos
