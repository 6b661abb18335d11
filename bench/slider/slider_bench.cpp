// Paint cost of the slider faces at their page sizes, with a cold cache (face
// rendered afresh) and a warm one (fill, thumb and readout only), and the warm
// repaint of the whole page after a tick of its timer.
#include "controls/glidex.h"
#include "demos/slider_page.h"
#include "instruments/glidex_slider.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using instruments::GlidexSlider;

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    GlidexSlider s;
    kvs::bench::paintLoop<GlidexSlider>(state, s, def, cold, [](GlidexSlider& i, double v) {
        i.putProperty(controls::Glidex::ValueId, kvs::Variant(i.low() + (i.high() - i.low()) * v / 102));
    });
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Slider>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), [&page] { page.Timer1_Timer(); }, QStringLiteral(", a tick"));
}


}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        // The twelve bands and the pair share their faces: one row each.
        kvs::bench::registerFaces<demos::Slider>(paintFace, [](const kvs::ControlDef& f) { return f.index <= 0; });
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
        benchmark::RegisterBenchmark("WholePage/shown tick", [](benchmark::State& s) {
            kvs::bench::shownTickLoop<demos::Slider>(s, [](demos::Slider& page) { page.Timer1_Timer(); },
                                                     QStringLiteral("a tick"));
        })->Unit(benchmark::kMicrosecond);
    });
}
