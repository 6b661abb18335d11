// Paint cost of the twelve percent displays at their page sizes, with a cold
// cache (face and fills rendered afresh) and a warm one, and the whole page's
// warm repaint after one tick of its walk and its fill.
#include "controls/percent.h"
#include "demos/percent_page.h"
#include "instruments/percent_display.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::PercentDisplay d;
    kvs::bench::paintLoop<instruments::PercentDisplay>(
        state, d, def, cold, [](instruments::PercentDisplay& i, double v) {
            // A value that moves like the page's: the selected portion, within its range.
            i.putProperty(controls::Percent::PortionAmountId, kvs::Variant(i.total() * v / 110));
        });
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Percent>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), [&page] {
        page.Timer1_Timer();
        page.Timer2_Timer();
        if (!page.timer(QStringLiteral("Timer2")).isEnabled()) page.Timer3_Timer();
    }, QStringLiteral(", one walk and fill tick each"));
    page.unload();
}


}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Percent>(paintFace);
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
        benchmark::RegisterBenchmark("WholePage/shown tick", [](benchmark::State& s) {
            kvs::bench::shownTickLoop<demos::Percent>(s, [](demos::Percent& page) {
                page.Timer1_Timer();
                page.Timer2_Timer();
                if (!page.timer(QStringLiteral("Timer2")).isEnabled()) page.Timer3_Timer();
            }, QStringLiteral("one walk and fill tick each"));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Page/second", kvs::bench::pageSecondLoop<demos::Percent>)
            ->Unit(benchmark::kMillisecond);
    });
}
