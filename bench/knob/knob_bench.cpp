// Paint cost of the knob page's faces, cold (face drawn afresh) and warm (cached
// face, the turning cap and value arc only, a new value each paint), and the
// whole page: repainted as it is, and with every knob turned before the paint.
#include "demos/knob_page.h"
#include "instruments/knob_rotary.h"
#include "platform/instrument_control.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <benchmark/benchmark.h>

namespace {

// One knob of each face: the drive and colour knobs, the four single knobs, two of the console.
bool benched(const kvs::ControlDef& d) {
    if (d.name == "Knob3") return d.index == 0 || d.index == 4;
    if (d.name == "Knob2") return d.index == 10 || d.index == 13;
    return true;
}

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    instruments::KnobRotary k;
    kvs::bench::paintLoop<instruments::KnobRotary>(state, k, def, cold, [](instruments::KnobRotary& i, double v) {
        i.setValue(i.minimum() + (i.maximum() - i.minimum()) * v / 101.7);
    });
}

std::vector<instruments::KnobRotary*> knobsOf(demos::Knob& page) {
    std::vector<instruments::KnobRotary*> out;
    for (auto* k : page.client()->findChildren<instruments::KnobRotary*>()) out.push_back(k);
    return out;
}

void wholePage(benchmark::State& state, bool turning) {
    auto& page = kvs::form<demos::Knob>();
    page.load();
    const auto knobs = knobsOf(page);
    double v = 0;
    auto turn = [&] {
        v = v > 1 ? 0 : v + 0.013;
        for (auto* k : knobs) k->setValue(k->minimum() + (k->maximum() - k->minimum()) * v);
        for (int16_t i = 0; i <= 6; ++i) page.Knob3_Turn(i);
    };
    kvs::bench::pageLoop(state, *page.client(), turning ? std::function<void()>(turn) : std::function<void()>(),
                         turning ? QStringLiteral(", %1 knobs turned").arg(knobs.size()) : QString());
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Knob>(paintFace, benched);
        kvs::bench::registerRow("WholePage/warm-repaint", [](benchmark::State& s) { wholePage(s, false); });
        kvs::bench::registerRow("WholePage/turned-and-repaint", [](benchmark::State& s) { wholePage(s, true); });
    });
}
