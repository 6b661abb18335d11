// Paint cost of the nine gauge faces at their page sizes, with a cold cache (face
// rendered afresh) and a warm one (cached face, moving parts only), and the
// warm repaint of the whole page.
#include "controls/dialvane.h"
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/pointers.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// `whole`: faces rendered with one painter on the whole picture, as before
// the paint thread painted them.
void paintGauge(benchmark::State& state, const kvs::ControlDef& def, bool cold, bool whole = false) {
    using instruments::kit::FaceCache;
    FaceCache::setMethod(whole ? FaceCache::Method::Whole : FaceCache::Method::PaintThread);
    instruments::DialvaneGauge g;
    // A value change per paint, as the page's timers make them.
    kvs::bench::paintLoop<instruments::DialvaneGauge>(
        state, g, def, cold, [](instruments::DialvaneGauge& i, double v) { i.putProperty(77, kvs::Variant(v * 0.08)); });
    FaceCache::setMethod(FaceCache::Method::PaintThread);
}

// A face with turning scales, turned on every paint as the page turns the
// dial: its scales follow the needle (the warm rows above leave them at rest,
// where the turned layer is a plain copy).
void turningGauge(benchmark::State& state, const kvs::ControlDef& def) {
    using controls::Dialvane;
    instruments::DialvaneGauge g;
    kvs::bench::paintLoop<instruments::DialvaneGauge>(state, g, def, false, [](instruments::DialvaneGauge& i, double v) {
        i.putProperty(Dialvane::NeedleValueId, kvs::Variant(v));
        for (int scale : {0, 1}) {
            i.putProperty(Dialvane::ScaleIndexId, kvs::Variant(static_cast<int16_t>(scale)));
            i.putProperty(Dialvane::ScaleOffsetId, kvs::Variant(v));
        }
    });
}

// Opening the page: loading its form and gauges, and painting its first frame.
void pageOpenToFirstFrame(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<demos::Dialvane>();
    QImage img;
    double processCpu = 0;  // every thread's, the paint thread's included
    for (auto _ : state) {
        const double before = kvs::bench::processCpuSeconds();
        page.load();
        QWidget* client = page.client();
        if (img.isNull()) img = kvs::bench::target(*client, dpr);
        client->render(&img);
        benchmark::DoNotOptimize(img.constBits());
        processCpu += kvs::bench::processCpuSeconds() - before;
        state.PauseTiming();
        page.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter(processCpu * 1000, benchmark::Counter::kAvgIterations);
}

// The kit's moving parts alone, on a 2x target.
void kitParts(benchmark::State& state) {
    QImage img(QSize(170, 130) * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    QPixmap face(QSize(170, 130) * 2);
    face.setDevicePixelRatio(2);
    face.fill(Qt::gray);
    instruments::kit::NeedleSpec n;
    n.length = 48;
    n.tail = 10;
    n.width = 4;
    n.shadowColor = QColor(90, 90, 90);
    const int what = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (what == 0) p.drawPixmap(QPointF(0, 0), face);
        if (what == 1) instruments::kit::drawNeedle(p, QPointF(85, 65), 33, n);
        if (what == 2) instruments::kit::drawHub(p, QPointF(85, 65), 5, Qt::darkGray);
        if (what == 3) instruments::kit::drawMarker(p, QPointF(85, 65), 50, 10, 6, instruments::kit::MarkerShape::Triangle, Qt::yellow);
    }
    static const char* names[] = {"face blit", "needle", "hub", "marker"};
    state.SetLabel(names[what]);
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaceRows<demos::Dialvane>(
            {{"cold", [](benchmark::State& s, const kvs::ControlDef& def) { paintGauge(s, def, true); }},
             {"warm", [](benchmark::State& s, const kvs::ControlDef& def) { paintGauge(s, def, false); }},
             {"cold-whole", [](benchmark::State& s, const kvs::ControlDef& def) { paintGauge(s, def, true, true); }}});
        kvs::bench::registerFaceRows<demos::Dialvane>({{"turning", turningGauge}},
                                                      [](const kvs::ControlDef& f) { return f.name == "Dialvane7"; });
        benchmark::RegisterBenchmark("Kit", kitParts)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
        kvs::bench::registerRow("PageOpen/first-frame", pageOpenToFirstFrame, benchmark::kMillisecond);
        kvs::bench::registerRow("WholePage/warm", kvs::bench::wholePageWarm<demos::Dialvane>);
        benchmark::RegisterBenchmark("Page/second", kvs::bench::pageSecondLoop<demos::Dialvane>)
            ->Unit(benchmark::kMillisecond);
    });
}
