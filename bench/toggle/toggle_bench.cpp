// Paint cost of each switch on the toggle page at its page size, with a cold
// cache (faces drawn afresh) and a warm one, flipping every paint, and the
// whole page's warm repaint.
#include "demos/toggle_page.h"
#include "instruments/register_all.h"
#include "instruments/toggle_switch.h"
#include "platform/picture_cache.h"
#include "platform/program.h"
#include "support/face_bench.h"

#include <QApplication>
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

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Toggle>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), {});
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    kvs::bench::registerFaces<demos::Toggle>(paintFace);
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
