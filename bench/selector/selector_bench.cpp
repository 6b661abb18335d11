// Paint cost of the nine selector faces at their page sizes, cold (face and
// knob pictures drawn afresh) and warm (cached face and knob, turned to the
// next position each paint), and the warm repaint of the whole page.
#include "controls/selector.h"
#include "demos/selector_page.h"
#include "instruments/selector_switch.h"
#include "platform/picture_cache.h"
#include "platform/program.h"
#include "support/face_bench.h"
#include "support/bench_run.h"

#include <benchmark/benchmark.h>

namespace {

using instruments::SelectorSwitch;

void paintFace(benchmark::State& state, const kvs::ControlDef& def, bool cold) {
    SelectorSwitch s;
    kvs::bench::paintLoop<SelectorSwitch>(state, s, def, cold, [cold](SelectorSwitch& i, double v) {
        if (cold) kvs::PictureCache::shared().clear();
        const int n = i.positionCount();
        i.putProperty(controls::Selector::ValueId, kvs::Variant(static_cast<int16_t>(static_cast<int>(v) % n)));
    });
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        kvs::bench::registerFaces<demos::Selector>(paintFace);
        kvs::bench::registerRow("WholePage/warm", kvs::bench::wholePageWarm<demos::Selector>);
    });
}
