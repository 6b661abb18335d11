// Paint cost of the linear gauge faces at their page sizes, with a cold cache
// (face rendered afresh) and a warm one (cached face, moving parts only), and
// the warm repaint of the whole page.
#include "controls/scalex.h"
#include "demos/scalex_page.h"
#include "instruments/register_all.h"
#include "instruments/scalex_gauge.h"
#include "platform/program.h"
#include "support/face_bench.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void paintGauge(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::ScalexGauge g;
    g.applySettings(def.settings);
    const double lo = g.getProperty(controls::Scalex::ValueMinId).toDouble();
    const double hi = g.getProperty(controls::Scalex::ValueMaxId).toDouble();
    // A value change per paint over the whole scale, as the page's timers make them;
    // the gauge paints all of itself, so no background under it.
    kvs::bench::paintLoop<instruments::ScalexGauge>(
        state, g, def, cold,
        [lo, hi](instruments::ScalexGauge& i, double v) {
            i.putProperty(controls::Scalex::PointerValueId, kvs::Variant(lo + (hi - lo) * std::min(v, 100.0) / 100));
        },
        QWidget::DrawChildren);
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Scalex>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), {});
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    kvs::bench::registerFaces<demos::Scalex>(paintGauge);
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
