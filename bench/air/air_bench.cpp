// Paint cost of the ten cockpit faces at their page sizes, with a cold cache
// (face and cards rendered afresh) and a warm one (moving parts only), and the
// warm repaint of the whole page.
#include "controls/air.h"
#include "demos/air_page.h"
#include "instruments/air_instrument.h"
#include "support/face_bench.h"
#include "platform/geometry.h"
#include "platform/program.h"
#include "support/bench_run.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using controls::Air;

// The value each face shows.
int valueOf(instruments::AirInstrument::Face f) {
    using F = instruments::AirInstrument;
    // Maps each face to the one property its benchmark moves. Attitude is driven through roll
    // here, and paintFace sets its pitch as well.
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
    // Reached only when the face matches none of the cases above; the heading property is then
    // driven.
    return Air::CompassHeadingId;
}

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::AirInstrument a;
    // The settings must be applied before face() is read, because the property id chosen on the
    // next line depends on the face they select.
    a.applySettings(def.settings);
    const int id = valueOf(a.face());
    kvs::bench::paintLoop<instruments::AirInstrument>(state, a, def, cold, [id](instruments::AirInstrument& i, double v) {
        i.putProperty(id, kvs::Variant(v));
        // Attitude also gets a pitch of a tenth of the value, so both of its moving parts change:
        // v = 50 gives roll 50 and pitch 5.
        if (i.face() == instruments::AirInstrument::Attitude) i.putProperty(Air::AHPitchId, kvs::Variant(v / 10));
    });
}

// What a value change repaints in the program: only where the moving parts were and are.
void paintMoved(benchmark::State& state, const kvs::ControlDef& def) {
    // The row's argument is used as the device pixel ratio of the target image.
    const qreal dpr = static_cast<qreal>(state.range(0));
    instruments::AirInstrument a;
    a.applySettings(def.settings);
    // Only the size of the page rectangle is used; the instrument is painted at the image's
    // origin.
    a.resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    const int id = valueOf(a.face());
    // One full render before timing fills the image, so the loop measures only the partial
    // repaints that follow a value change.
    QImage img = kvs::bench::target(a, dpr);
    a.render(&img);
    double v = 0;
    qint64 pixels = 0;
    for (auto _ : state) {
        // The moving area is taken before the change, so the old position of the moving parts is
        // repainted as well as the new one.
        const QRect before = a.movingArea();
        a.putProperty(id, kvs::Variant(v));
        // The value is written before this step, so the written values run 0, 1.7, … 98.6, 100.3
        // and then start again from 0.
        v = v > 100 ? 0 : v + 1.7;
        const QRegion dirty = QRegion(before).united(a.movingArea());
        a.render(&img, dirty.boundingRect().topLeft(), dirty);
        // Counts the area of the bounding rectangle, not of the exact region: two far-apart 10x10
        // areas count as the whole box that spans them.
        pixels += dirty.boundingRect().width() * dirty.boundingRect().height();
        benchmark::DoNotOptimize(img.constBits());
    }
    // The divisor is at least 1, so a row that ran no iterations still gets a label.
    state.SetLabel(QStringLiteral("%1x%2 @%3x, %4 px a repaint").arg(a.width()).arg(a.height()).arg(dpr)
                       .arg(pixels / std::max<qint64>(1, state.iterations())).toStdString());
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::Air>();
    page.load();
    // Each timed repaint is preceded by one tick of both timer handlers.
    kvs::bench::pageLoop(state, *page.client(), [&page] {
        page.Timer1_Timer();
        page.Timer2_Timer();
    }, QStringLiteral(", both timers' ticks"));
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Air>(paintFace);
        // One "/moved" row is registered per instrument on the page. The definition is copied into
        // the lambda because the loop variable does not outlive the loop.
        for (const kvs::ControlDef& f : kvs::bench::instrumentsOf<demos::Air>())
            kvs::bench::registerRow(f.name.toStdString() + "/moved", [def = f](benchmark::State& s) { paintMoved(s, def); });
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
    });
}
