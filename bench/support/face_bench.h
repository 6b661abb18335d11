#pragma once
// Pieces the face benchmarks share: the instruments of a page's design data,
// a target picture, the paint loops of a face (cold or warm cache) and of a
// whole page (rendered, or repainted as the shown window), and the rows of
// every face of a page.

#include "platform/clock.h"
#include "platform/design.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/instrument.h"
#include "support/bench_run.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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
// `flags` as QWidget::render takes them (an opaque face may leave out the background).
template <class I>
void paintLoop(benchmark::State& state, I& instrument, const ControlDef& def, bool cold,
               const std::function<void(I&, double)>& step,
               QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    // On a screen, as every instrument of a shown page is: a widget without one
    // looks its screen up by position for every painter that starts on it.
    instrument.setScreen(QGuiApplication::primaryScreen());
    instrument.applySettings(def.settings);
    instrument.resize(twipsRect(def.left, def.top, def.width, def.height).size());
    QImage img = target(instrument, dpr);
    instrument.render(&img, QPoint(), QRegion(), flags);
    double v = 0;
    for (auto _ : state) {
        if (cold) instrument.dropCaches();
        step(instrument, v);
        v = v > 100 ? 0 : v + 1.7;
        instrument.render(&img, QPoint(), QRegion(), flags);
        benchmark::DoNotOptimize(img.constBits());
    }
    QString label = QStringLiteral("%1x%2 @%3x").arg(instrument.width()).arg(instrument.height()).arg(dpr);
    if constexpr (requires { instrument.faceRenders(); }) label += QStringLiteral(" faces %1").arg(instrument.faceRenders());
    state.SetLabel(label.toStdString());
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

// The loaded page repainted whole once per iteration with nothing changed.
template <class Page> void wholePageWarm(benchmark::State& state) {
    auto& page = form<Page>();
    page.load();
    pageLoop(state, *page.client(), {});
    page.unload();
}

// The page loaded in virtual time (no timer of its own runs unless the clock is
// advanced) and its window shown; runs `loop`, then unloads the page. The
// label names the window's size and ratio, then `note`.
template <class Page>
void inShownPage(benchmark::State& state, const QString& note, const std::function<void(Page&)>& loop) {
    Clock::useVirtualTime(QDateTime::currentDateTime());
    auto& page = form<Page>();
    page.load();
    QWidget* window = page.client()->window();
    window->show();
    QApplication::processEvents();
    loop(page);
    state.SetLabel(QStringLiteral("%1x%2 @%3x, %4")
                       .arg(window->width()).arg(window->height()).arg(window->devicePixelRatioF()).arg(note).toStdString());
    page.unload();
    Clock::useRealTime();
}

// A tick as the program makes it, once per iteration: `tick` runs the loaded
// page's handlers, then Qt repaints what they changed in the shown window (at
// the screen's ratio: QT_SCALE_FACTOR=2 for 2x).
template <class Page> void shownTickLoop(benchmark::State& state, const std::function<void(Page&)>& tick, const QString& note) {
    inShownPage<Page>(state, note + QStringLiteral(", repainted as shown"), [&](Page& page) {
        for (auto _ : state) {
            tick(page);
            QApplication::processEvents();
        }
    });
}

// CPU time of every thread of the process so far.
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One second of virtual time in 5 ms steps, Qt's events handled after each
// (a function of its own, for profilers to single out).
[[gnu::noinline]] inline void runPageSecond() {
    for (int step = 0; step < 200; ++step) {
        Clock::advance(5);
        QApplication::processEvents();
    }
}

// One second of the page as the program runs it, once per iteration: the
// page's own timers in virtual time, and after every 5 ms whatever Qt then
// does (repaints of the shown window, posted events). "cpu_percent" is the
// process's CPU over that second, as % of one core. Run under QT_QPA_PLATFORM=xcb
// (a display such as Xvfb) to include the window system's flush.
template <class Page> void pageSecondLoop(benchmark::State& state) {
    double cpu = 0;
    inShownPage<Page>(state, QStringLiteral("one second of the page's timers"), [&](Page&) {
        for (auto _ : state) {
            const double before = processCpuSeconds();
            runPageSecond();
            cpu += processCpuSeconds() - before;
        }
    });
    state.counters["cpu_percent"] = benchmark::Counter(cpu * 100, benchmark::Counter::kAvgIterations);
}

// A face's row name: an array member as "<name>(<index>)".
inline QString faceName(const ControlDef& f) {
    return f.index >= 0 ? QStringLiteral("%1(%2)").arg(f.name).arg(f.index) : f.name;
}

// One kind of row per face: "<face>/<kind>", run with the face's design data.
struct FaceRow {
    std::string kind;
    std::function<void(benchmark::State&, const ControlDef&)> run;
};
using FaceFilter = std::function<bool(const ControlDef&)>;

// Registers each row at 1x and 2x for each instrument of a page that `keep`
// takes (empty: all), the rows of one face together.
template <class Page> void registerFaceRows(const std::vector<FaceRow>& rows, const FaceFilter& keep = {}) {
    for (const ControlDef& f : instrumentsOf<Page>()) {
        if (keep && !keep(f)) continue;
        for (const FaceRow& row : rows) {
            registerRow(faceName(f).toStdString() + "/" + row.kind, [run = row.run, def = f](benchmark::State& s) { run(s, def); });
        }
    }
}

// Registers "<face>/cold" and "<face>/warm" for each instrument of a page.
template <class Page>
void registerFaces(const std::function<void(benchmark::State&, const ControlDef&, bool cold)>& paint,
                   const FaceFilter& keep = {}) {
    registerFaceRows<Page>({{"cold", [paint](benchmark::State& s, const ControlDef& d) { paint(s, d, true); }},
                            {"warm", [paint](benchmark::State& s, const ControlDef& d) { paint(s, d, false); }}},
                           keep);
}

}  // namespace kvs::bench
