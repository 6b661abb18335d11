// Paint cost of each switch on the toggle page at its page size, with a cold
// cache (faces drawn afresh) and a warm one, flipping every paint, and the
// whole page's warm repaint.
#include "demos/toggle_page.h"
#include "instruments/toggle_switch.h"
#include "platform/picture_cache.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <benchmark/benchmark.h>

namespace {

// The switch with the shared picture cache as its cache.
struct BenchToggle : instruments::ToggleSwitch {
    void dropCaches() { kvs::PictureCache::shared().clear(); }
};

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    BenchToggle t;
    kvs::bench::paintLoop<BenchToggle>(state, t, def, cold, [](BenchToggle& i, double) { i.setOn(!i.isOn()); });
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Toggle>(paintFace);
        kvs::bench::registerRow("WholePage/warm", kvs::bench::wholePageWarm<demos::Toggle>);
    });
}
