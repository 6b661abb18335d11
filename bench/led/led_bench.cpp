// Paint cost of each LED on the LED page at its page size, with a cold cache
// (lamp pictures drawn afresh) and a warm one, its value moving over its range
// every paint, and the whole page's warm repaint after one tick of each timer.
#include "demos/led_page.h"
#include "instruments/led_indicator.h"
#include "platform/picture_cache.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <benchmark/benchmark.h>

namespace {

// The LED with the shared picture cache as its cache.
struct BenchLed : instruments::LedIndicator {
    void dropCaches() { kvs::PictureCache::shared().clear(); }
};

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    BenchLed d;
    double max = 1;
    for (const auto& [name, v] : def.settings)
        if (name == QStringLiteral("Max")) max = v.toDouble();
    kvs::bench::paintLoop<BenchLed>(state, d, def, cold, [max](BenchLed& i, double v) { i.setValue(max * v / 100); });
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::LED>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), [&page] {
        page.Timer1_Timer();
        page.Timer2_Timer();
    }, QStringLiteral(", one tick of each timer"));
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::LED>(paintFace);
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
    });
}
