// Paint cost of each counter on the odometer page at its page size, with a
// cold cache (plate and digit strips drawn afresh) and a warm one, the value
// moving half a digit every paint; a timer tick of the shown page through the
// window's backing store; and the whole page's warm repaint.
#include "demos/odometer_page.h"
#include "instruments/odometer_counter.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/bench_run.h"
#include "support/face_bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::OdometerCounter c;
    kvs::bench::paintLoop<instruments::OdometerCounter>(
        state, c, def, cold, [](instruments::OdometerCounter& i, double) { i.setValue(i.value() + 0.005); });
}

// The 50 ms tick of the shown page: the fast counter steps and the window
// repaints what changed.
void tickOnScreen(benchmark::State& state) {
    auto& page = kvs::form<demos::Odometer>();
    page.load();
    for (const char* t : {"Timer1", "Timer2", "Timer3"}) page.timer(QString::fromLatin1(t)).setEnabled(false);
    page.window()->show();
    QApplication::processEvents();
    for (auto _ : state) {
        page.Timer2_Timer();
        QApplication::processEvents();
    }
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Odometer>(paintFace);
        benchmark::RegisterBenchmark("Tick/onScreen", tickOnScreen)->Unit(benchmark::kMicrosecond);
        kvs::bench::registerRow("WholePage/warm", kvs::bench::wholePageWarm<demos::Odometer>);
    });
}
