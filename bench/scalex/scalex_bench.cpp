// Paint cost of the linear gauge faces at their page sizes, with a cold cache
// (face rendered afresh) and a warm one (cached face, moving parts only), and
// the warm repaint of the whole page.
#include "controls/scalex.h"
#include "demos/scalex_page.h"
#include "instruments/scalex_gauge.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <QCoreApplication>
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

// A value change as the program shows it: the gauge on screen repaints only
// around what moved, through Qt's own repaint of the area the gauge asks for.
void paintMoved(benchmark::State& state, const kvs::ControlDef& def) {
    instruments::ScalexGauge g;
    g.applySettings(def.settings);
    g.resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    g.show();
    QCoreApplication::processEvents();
    const double lo = g.getProperty(controls::Scalex::ValueMinId).toDouble();
    const double hi = g.getProperty(controls::Scalex::ValueMaxId).toDouble();
    double v = lo;
    for (auto _ : state) {
        g.putProperty(controls::Scalex::PointerValueId, kvs::Variant(v));
        v = v >= hi ? lo : v + (hi - lo) / 97;
        QCoreApplication::processEvents();
    }
    state.SetLabel(QStringLiteral("%1x%2, shown").arg(g.width()).arg(g.height()).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Scalex>(paintGauge);
        for (const kvs::ControlDef& f : kvs::bench::instrumentsOf<demos::Scalex>())
            benchmark::RegisterBenchmark((kvs::bench::faceName(f).toStdString() + "/moved").c_str(), [def = f](benchmark::State& s) { paintMoved(s, def); })
                ->Unit(benchmark::kMicrosecond);
        kvs::bench::registerRow("WholePage/warm", kvs::bench::wholePageWarm<demos::Scalex>);
    });
}
