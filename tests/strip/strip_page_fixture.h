#pragma once
// The strip chart page on a recording double, with helpers for its bursts.

#include "demos/strip_chart_page.h"
#include "platform/events_loop.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <cmath>
#include <functional>

namespace strip_test {

using kvs::Variant;
using Calls = std::vector<QString>;

constexpr int kCaption = -518, kAxisOrigin = 24, kStampColor = 39, kCaptionIndex = 58, kPause = 63;
constexpr int kDisplayMode = 71, kStampMode = 76, kAddValue = 85, kClear = 86, kAddArray = 87;
constexpr int kAddTextStamp = 92, kAddSymbolStamp = 93;

class StripPageTest : public kvs::testing::ProgramTest {
protected:
    void TearDown() override {
        kvs::setYieldHook(nullptr);
        ProgramTest::TearDown();
    }
    demos::StripChart& page() { return kvs::form<demos::StripChart>(); }
    void loadPage() {
        useRecordingInstruments();
        page().load();
    }
    kvs::RecordingInstrument& chart() { return recorder(page(), QStringLiteral("Strip1")); }
    // Stops the timer so that the burst buttons work; the chart's calls start afresh.
    void stopTimer() {
        page().checkBox(QStringLiteral("Check1")).setValue(0);
        chart().clearCalls();
    }
    // Runs `action` at yield number `n` (counted from 1, nested bursts' yields included).
    void atYield(int n, std::function<void()> action) {
        yields = 0;
        kvs::setYieldHook([this, n, action] {
            if (++yields == n) action();
        });
    }
    int yields = 0;
};

// The variable-0 signal without its random part.
inline double steady0(double t) { return 5 * std::sin(0.3 * t) + 2 * std::cos(2 * t); }

// The variable-0 points of the calls in order (AddValue points and AddArray blocks).
inline std::vector<double> variable0Points(const std::vector<kvs::DispatchCall>& calls) {
    std::vector<double> out;
    for (const auto& c : calls) {
        if (c.kind != kvs::DispatchCall::Call || c.args.empty() || c.args[0].toInteger() != 0) continue;
        if (c.id == kAddValue) out.push_back(c.args[1].toDouble());
        if (c.id == kAddArray)
            for (double v : c.args[1].doubleArray()) out.push_back(v);
    }
    return out;
}

// True when the points are the variable-0 signal at consecutive sample steps from t0.
inline bool followSteps(const std::vector<double>& points, double t0) {
    double t = t0;
    for (double v : points) {
        t = t + 0.1;
        const double r = v - steady0(t);
        if (!(r >= -1e-9 && r < 1 + 1e-9)) return false;
    }
    return true;
}

}  // namespace strip_test
