// Paint cost of the ten cockpit faces at their page sizes, with a cold cache
// (face and cards rendered afresh) and a warm one (moving parts only), and the
// warm repaint of the whole page.
#include "controls/air.h"
#include "demos/air_page.h"
#include "instruments/air_instrument.h"
#include "instruments/register_all.h"
#include "support/face_bench.h"
#include "platform/program.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using controls::Air;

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

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::AirInstrument a;
    a.applySettings(def.settings);
    const int id = valueOf(a.face());
    kvs::bench::paintLoop<instruments::AirInstrument>(state, a, def, cold, [id](instruments::AirInstrument& i, double v) {
        i.putProperty(id, kvs::Variant(v));
        if (i.face() == instruments::AirInstrument::Attitude) i.putProperty(Air::AHPitchId, kvs::Variant(v / 10));
    });
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Air>();
    page.load();
    kvs::bench::pageLoop(state, *page.client(), [&page] {
        page.Timer1_Timer();
        page.Timer2_Timer();
    }, QStringLiteral(", both timers' ticks"));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    kvs::bench::registerFaces<demos::Air>(paintFace);
    benchmark::RegisterBenchmark("WholePage/warm", wholePageWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}
