// Paint cost of the ten cockpit faces at their page sizes, with a cold cache
// (face and cards rendered afresh) and a warm one (moving parts only), and the
// warm repaint of the whole page.
#include "controls/air.h"
#include "demos/air_page.h"
#include "instruments/air_instrument.h"
#include "instruments/register_all.h"
#include "platform/geometry.h"
#include "platform/program.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using controls::Air;

std::vector<kvs::ControlDef> faces() {
    std::vector<kvs::ControlDef> out;
    demos::Air page;
    for (const auto& c : page.design().controls)
        if (c.kind == kvs::ControlKind::Instrument) out.push_back(c);
    return out;
}

// The value each face shows.
int valueOf(instruments::AirInstrument::Face f) {
    using F = instruments::AirInstrument;
    switch (f) {
    case F::Heading: return Air::CompassHeadingId;
    case F::Airspeed: return Air::AirSpeedId;
    case F::Altimeter: return Air::AltitudeId;
    case F::Climb: return Air::ClimbRateId;
    case F::Hsi: return Air::HSIHeadingId;
    case F::Attitude: return Air::AHRollId;
    case F::Rmi: return Air::RMIBearingId;
    case F::Adf: return Air::ADFBearingId;
    case F::Obi: return Air::OBICourseId;
    case F::Turn: return Air::TurnRateId;
    }
    return Air::CompassHeadingId;
}

QImage target(QWidget& w, qreal dpr) {
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    instruments::AirInstrument a;
    a.applySettings(def.settings);
    a.resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    QImage img = target(a, dpr);
    a.render(&img);
    const int id = valueOf(a.face());
    double v = 0;
    for (auto _ : state) {
        if (cold) a.dropCaches();
        a.putProperty(id, kvs::Variant(v));
        if (a.face() == instruments::AirInstrument::Attitude) a.putProperty(Air::AHPitchId, kvs::Variant(v / 10));
        v = v > 100 ? 0 : v + 1.7;
        a.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(a.width()).arg(a.height()).arg(dpr).toStdString());
}

void wholePageWarm(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<demos::Air>();
    page.load();
    QWidget* client = page.client();
    QImage img = target(*client, dpr);
    client->render(&img);
    for (auto _ : state) {
        page.Timer1_Timer();
        page.Timer2_Timer();
        client->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x, both timers' ticks").arg(client->width()).arg(client->height()).arg(dpr).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    for (const kvs::ControlDef& f : faces()) {
        for (bool cold : {true, false}) {
            const std::string name = f.name.toStdString() + (cold ? "/cold" : "/warm");
            benchmark::RegisterBenchmark(name.c_str(), [def = f, cold](benchmark::State& s) { paintFace(s, def, cold); })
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
