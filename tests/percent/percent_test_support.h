#pragma once
// What the percent page tests share: the page with recording doubles, and a
// random generator set so that a given draw comes out as a given fraction.

#include "demos/percent_page.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <cmath>
#include <map>
#include <vector>

namespace percent_test {

constexpr int kIndex = 12, kAmount = 37;

inline QString name(int k) { return QStringLiteral("Percent%1").arg(k); }

// Sets the generator so that draw number `n` (0: the next one) gives `r`
// (a multiple of 2^-24).
inline void forceDraw(int n, double r) {
    constexpr uint32_t kMul = 1140671485u, kAdd = 12820163u, kMask = 0xFFFFFF;
    uint32_t inv = 1;  // the multiplier's inverse modulo 2^24
    for (int i = 0; i < 24; ++i) inv = inv * (2 - kMul * inv);
    uint32_t s = static_cast<uint32_t>(std::lround(r * 16777216.0)) & kMask;
    for (int i = 0; i <= n; ++i) s = ((s - kAdd) * inv) & kMask;
    kvs::setRandomState(s);
}

class PageTest : public kvs::testing::ProgramTest {
protected:
    demos::Percent& page() { return kvs::form<demos::Percent>(); }
    void loadPage() {
        useRecordingInstruments();
        page().load();
    }
    kvs::RecordingInstrument& rec(int k) { return recorder(page(), name(k)); }
    // A double that keeps one amount per portion index, its calls cleared.
    kvs::RecordingInstrument& portioned(int k) {
        auto& r = rec(k);
        r.indexBy(kAmount, kIndex);
        r.clearCalls();
        return r;
    }
    // Counts the runs of each mirror handler, and notes in `order` when each
    // starts and ends, around the page's own handlers.
    void countHandlers() {
        for (int k = 8; k <= 12; ++k) {
            page().on(name(k) + QStringLiteral("_Change"), [this, k] {
                ++runs[k];
                order.push_back(QStringLiteral("enter %1").arg(k));
                switch (k) {
                case 8: page().Percent8_Change(); break;
                case 9: page().Percent9_Change(); break;
                case 10: page().Percent10_Change(); break;
                case 11: page().Percent11_Change(); break;
                default: page().Percent12_Change(); break;
                }
                order.push_back(QStringLiteral("leave %1").arg(k));
            });
        }
    }
    std::map<int, int> runs;
    std::vector<QString> order;
};

}  // namespace percent_test
