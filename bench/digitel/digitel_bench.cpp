// Paint cost of the seven display faces of the numeric LED page, cold (face and
// digit pictures drawn afresh) and warm (cached face and cells, a new reading
// each paint), and the whole page's warm repaint with its handlers running.
#include "demos/vexel_page.h"
#include "instruments/digitel_display.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <benchmark/benchmark.h>

namespace {

// A reading of the kind the page writes to each display, different each paint.
void nextReading(instruments::DigitelDisplay& d, const QString& name, double v) {
    const int n = static_cast<int>(v * 10) % 60;
    const QString ss = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (name == "Digitel2") d.setDisplayText(QStringLiteral("350:13:14:") + ss + QStringLiteral(".5") + ss);
    else if (name == "Digitel3") d.setDisplayText(QStringLiteral("13:14:") + ss);
    else if (name == "Digitel1") d.setDisplayText(n % 2 ? QStringLiteral("+53.1 F") : QStringLiteral("1:14 PM"));
    else if (name == "Digitel7") d.setDisplayText(n % 2 ? QStringLiteral("12:00") : QString());
    else if (name == "Digitel6") d.setValue(n * 1000.0 / (n % 7 - 3.1));
    else d.setValue(n * 37);
}

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::DigitelDisplay d;
    kvs::bench::paintLoop<instruments::DigitelDisplay>(
        state, d, def, cold, [name = def.name](instruments::DigitelDisplay& i, double v) { nextReading(i, name, v); });
}

// The same reading at every paint: face and text pictures both cached.
void paintSteady(benchmark::State& state, const kvs::ControlDef& def) {
    instruments::DigitelDisplay d;
    kvs::bench::paintLoop<instruments::DigitelDisplay>(
        state, d, def, false, [name = def.name](instruments::DigitelDisplay& i, double) { nextReading(i, name, 1); });
}

// The page repainted, with a tick of each timer first or with nothing changed.
void wholePage(benchmark::State& state, bool ticks) {
    auto& page = kvs::form<demos::Vexel>();
    page.load();
    std::function<void()> tick;
    if (ticks)
        tick = [&page] {
            page.Timer1_Timer();
            page.Timer2_Timer();
            page.Timer3_Timer();
        };
    kvs::bench::pageLoop(state, *page.client(), tick, ticks ? QStringLiteral(", a tick of each timer") : QString());
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaceRows<demos::Vexel>(
            {{"cold", [](benchmark::State& s, const kvs::ControlDef& def) { paintFace(s, def, true); }},
             {"warm", [](benchmark::State& s, const kvs::ControlDef& def) { paintFace(s, def, false); }},
             {"steady", paintSteady}});
        kvs::bench::registerRow("WholePage/warm-repaint", [](benchmark::State& s) { wholePage(s, false); });
        kvs::bench::registerRow("WholePage/ticks-and-repaint", [](benchmark::State& s) { wholePage(s, true); });
    });
}
