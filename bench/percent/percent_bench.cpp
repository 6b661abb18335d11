// Paint cost of the twelve percent displays at their page sizes, with a cold
// cache (face and fills rendered afresh) and a warm one, and the whole page's
// warm repaint after one tick of its walk and its fill.
#include "controls/percent.h"
#include "demos/percent_page.h"
#include "instruments/percent_display.h"
#include "instruments/register_all.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/face_bench.h"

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    kvs::bench::registerFaces<demos::Percent>(paintFace);
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
