// Paint cost of the linear gauge faces at their page sizes, with a cold cache
// (face rendered afresh) and a warm one (cached face, moving parts only), and
// the warm repaint of the whole page.
#include "controls/scalex.h"
#include "demos/scalex_page.h"
#include "instruments/register_all.h"
#include "instruments/scalex_gauge.h"
#include "platform/geometry.h"
#include "platform/program.h"

#include <QApplication>
#include <QImage>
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
    demos::Scalex page;
    for (const auto& c : page.design().controls) {
        if (c.kind != kvs::ControlKind::Instrument) continue;
        out.push_back({c.index >= 0 ? QStringLiteral("%1(%2)").arg(c.name).arg(c.index) : c.name, c});
    }
    return out;
}

QImage target(QWidget& w, qreal dpr) {
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

void paintGauge(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    instruments::ScalexGauge g;
    g.applySettings(def.settings);
    g.resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    QImage img = target(g, dpr);
    g.render(&img);
    const double lo = g.getProperty(controls::Scalex::ValueMinId).toDouble();
    const double hi = g.getProperty(controls::Scalex::ValueMaxId).toDouble();
    double v = lo;
    for (auto _ : state) {
        if (cold) g.dropCaches();
        // A value change per paint, as the page's timers make them.
        g.putProperty(controls::Scalex::PointerValueId, kvs::Variant(v));
        v = v >= hi ? lo : v + (hi - lo) / 97;
        g.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);  // the gauge paints all of itself
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x faces %4").arg(g.width()).arg(g.height()).arg(dpr).arg(g.faceRenders()).toStdString());
}

void wholePageWarm(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<demos::Scalex>();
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
    }
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
