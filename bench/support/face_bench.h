#pragma once
// Pieces the face benchmarks share: the instruments of a page's design data,
// a target picture, and the paint loop with a cold or a warm cache.

#include "platform/design.h"
#include "platform/geometry.h"
#include "platform/instrument.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <functional>

namespace kvs::bench {

template <class Page> std::vector<ControlDef> instrumentsOf() {
    std::vector<ControlDef> out;
    Page page;
    for (const auto& c : page.design().controls)
        if (c.kind == ControlKind::Instrument) out.push_back(c);
    return out;
}

inline QImage target(QWidget& w, qreal dpr) {
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

// Paints `instrument` (set up from `def` at its page size) once per iteration,
// `step` changing its value first; `dropCaches` before each paint makes it cold.
template <class I>
void paintLoop(benchmark::State& state, I& instrument, const ControlDef& def, bool cold,
               const std::function<void(I&, double)>& step) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    instrument.applySettings(def.settings);
    instrument.resize(twipsRect(def.left, def.top, def.width, def.height).size());
    QImage img = target(instrument, dpr);
    instrument.render(&img);
    double v = 0;
    for (auto _ : state) {
        if (cold) instrument.dropCaches();
        step(instrument, v);
        v = v > 100 ? 0 : v + 1.7;
        instrument.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(instrument.width()).arg(instrument.height()).arg(dpr).toStdString());
}

// Repaints the loaded page's client area once per iteration, `tick` running
// the page's handlers first (empty: the page painted with nothing changed).
inline void pageLoop(benchmark::State& state, QWidget& client, const std::function<void()>& tick, const QString& note = {}) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    QImage img = target(client, dpr);
    client.render(&img);
    for (auto _ : state) {
        if (tick) tick();
        client.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x%4").arg(client.width()).arg(client.height()).arg(dpr).arg(note).toStdString());
}

// Registers "<name>/cold" and "<name>/warm" (an array member as "<name>(<index>)")
// at 1x and 2x for each instrument of a page.
template <class Page>
void registerFaces(const std::function<void(benchmark::State&, const ControlDef&, bool cold)>& paint) {
    for (const ControlDef& f : instrumentsOf<Page>()) {
        for (bool cold : {true, false}) {
            const QString face = f.index >= 0 ? QStringLiteral("%1(%2)").arg(f.name).arg(f.index) : f.name;
            const std::string name = face.toStdString() + (cold ? "/cold" : "/warm");
            benchmark::RegisterBenchmark(name.c_str(), [paint, def = f, cold](benchmark::State& s) { paint(s, def, cold); })
                ->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace kvs::bench
