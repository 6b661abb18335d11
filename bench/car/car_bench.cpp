// Paint cost of the six dashboard faces, cold and warm, the whole page's warm
// repaint, and whole drives from "Start" to "Out of GAS!" through the real
// page and gauges on the real timer, in ticks per second.
#include "demos/car_page.h"
#include "instruments/car_gauge.h"
#include "support/face_bench.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/bench_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::CarGauge g;
    kvs::bench::paintLoop<instruments::CarGauge>(state, g, def, cold,
                                                 [](instruments::CarGauge& i, double v) { i.putProperty(0, kvs::Variant(v)); });
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Car>();
    page.load();
    page.Command1_Click();
    kvs::bench::pageLoop(state, *page.client(), [&page] {
        page.Timer1_Timer();
        if (!page.timer(QStringLiteral("Timer1")).isEnabled()) page.Command1_Click();
    }, QStringLiteral(", one drive tick each"));
}

// Drives on the page's own 1 ms timer, shown, with every repaint that the gauges ask for.
void drive(benchmark::State& state) {
    auto& page = kvs::form<demos::Car>();
    page.load();
    page.show();
    QApplication::processEvents();
    double ticks = 0, seconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        page.Command1_Click();
        while (page.timer(QStringLiteral("Timer1")).isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seconds += t.nsecsElapsed() / 1e9;
        ticks += 250;
    }
    state.counters["ticks_per_s"] = ticks / seconds;
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Car>(paintFace);
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
        benchmark::RegisterBenchmark("Drive", drive)->Iterations(4)->Unit(benchmark::kMillisecond);
    });
}
