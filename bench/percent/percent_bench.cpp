// Paint cost of the twelve percent displays at their page sizes, with a cold
// cache (face and fills rendered afresh) and a warm one, and the whole page's
// warm repaint after one tick of its walk and its fill.
#include "controls/percent.h"
#include "demos/percent_page.h"
#include "instruments/percent_display.h"
#include "platform/clock.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <QApplication>
#include <QDateTime>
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


// A tick as the program makes it: the handlers, then Qt's repaint of what they
// changed in the shown window (at the screen's ratio: QT_SCALE_FACTOR=2 for 2x).
void shownTick(benchmark::State& state) {
    kvs::Clock::useVirtualTime(QDateTime::currentDateTime());  // no timer of the page's own between ticks
    auto& page = kvs::form<demos::Percent>();
    page.load();
    QWidget* window = page.client()->window();
    window->show();
    QApplication::processEvents();
    for (auto _ : state) {
        page.Timer1_Timer();
        page.Timer2_Timer();
        if (!page.timer(QStringLiteral("Timer2")).isEnabled()) page.Timer3_Timer();
        QApplication::processEvents();
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x, one walk and fill tick each, repainted as shown")
                       .arg(window->width()).arg(window->height()).arg(window->devicePixelRatioF()).toStdString());
    page.unload();
    kvs::Clock::useRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Percent>(paintFace);
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
        benchmark::RegisterBenchmark("WholePage/shown tick", shownTick)->Unit(benchmark::kMicrosecond);
    });
}
