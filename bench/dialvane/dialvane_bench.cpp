// Paint cost of the nine gauge faces at their page sizes, with a cold cache (face
// rendered afresh) and a warm one (cached face, moving parts only), and the
// warm repaint of the whole page.
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/pointers.h"
#include "instruments/register_all.h"
#include "platform/geometry.h"
#include "platform/program.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Face {
    QString name;
    kvs::ControlDef def;
};

std::vector<Face> faces() {
    std::vector<Face> out;
    demos::Dialvane page;
    for (const auto& c : page.design().controls)
        if (c.kind == kvs::ControlKind::Instrument) out.push_back({c.name, c});
    return out;
}

std::unique_ptr<instruments::DialvaneGauge> makeGauge(const kvs::ControlDef& def) {
    auto g = std::make_unique<instruments::DialvaneGauge>();
    g->applySettings(def.settings);
    g->resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    return g;
}

QImage target(QWidget& w, qreal dpr) {
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

// `whole`: faces rendered with one painter on the whole picture, as before
// the paint thread painted them.
void paintGauge(benchmark::State& state, const kvs::ControlDef& def, bool cold, bool whole = false) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    instruments::kit::FaceCache::setMethod(whole ? instruments::kit::FaceCache::Method::Whole
                                                 : instruments::kit::FaceCache::Method::PaintThread);
    auto g = makeGauge(def);
    QImage img = target(*g, dpr);
    g->render(&img);
    double v = 0;
    for (auto _ : state) {
        if (cold) g->dropCaches();
        // A value change per paint, as the page's timers make them.
        g->putProperty(77, kvs::Variant(v));
        v = v > 8 ? 0 : v + 0.25;
        g->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    instruments::kit::FaceCache::setMethod(instruments::kit::FaceCache::Method::PaintThread);
    state.SetLabel(QStringLiteral("%1x%2 @%3x faces %4").arg(g->width()).arg(g->height()).arg(dpr).arg(g->faceRenders()).toStdString());
}

void wholePageWarm(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<demos::Dialvane>();
    page.load();
    QWidget* client = page.client();
    QImage img = target(*client, dpr);
    client->render(&img);
    for (auto _ : state) {
        client->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(client->width()).arg(client->height()).arg(dpr).toStdString());
}

// Opening the page: loading its form and gauges, and painting its first frame.
void pageOpenToFirstFrame(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<demos::Dialvane>();
    QImage img;
    for (auto _ : state) {
        page.load();
        QWidget* client = page.client();
        if (img.isNull()) img = target(*client, dpr);
        client->render(&img);
        benchmark::DoNotOptimize(img.constBits());
        state.PauseTiming();
        page.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    for (const Face& f : faces()) {
        for (bool cold : {true, false}) {
            const std::string name = f.name.toStdString() + (cold ? "/cold" : "/warm");
            benchmark::RegisterBenchmark(name.c_str(), [def = f.def, cold](benchmark::State& s) { paintGauge(s, def, cold); })
                ->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
        }
        const std::string whole = f.name.toStdString() + "/cold-whole";
        benchmark::RegisterBenchmark(whole.c_str(), [def = f.def](benchmark::State& s) { paintGauge(s, def, true, true); })
            ->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Kit", kitParts)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PageOpen/first-frame", pageOpenToFirstFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
