// Throughput of the strip chart through the dispatch layer (one point, a block
// of 100 by reference), its paint at the page's size with a full history, cold
// and warm, and the page's two bursts end to end, yields included.
#include "controls/strip.h"
#include "demos/strip_chart_page.h"
#include "instruments/strip_recorder.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/bench_run.h"
#include "support/face_bench.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

demos::StripChart& openPage() {
    auto& page = kvs::form<demos::StripChart>();
    page.load();
    return page;
}

kvs::InstrumentControl& chartOf(demos::StripChart& page) { return page.instrument(QStringLiteral("Strip1")); }

instruments::StripRecorder& recorderOf(demos::StripChart& page) {
    return dynamic_cast<instruments::StripRecorder&>(chartOf(page).instrument());
}

// The page's chart with every variable's history full.
void fillHistory(demos::StripChart& page) {
    auto& r = recorderOf(page);
    const int n = r.history(0).capacity();
    std::vector<double> block(100);
    controls::Strip chart(chartOf(page));
    for (int v = 0; v < instruments::StripRecorder::kVariables; ++v)
        for (int i = 0; i < n; i += 100) {
            for (int k = 0; k < 100; ++k) block[static_cast<size_t>(k)] = 9 * std::sin((i + k) * 0.01 * (v + 1));
            chart.AddArray(kvs::Variant(int16_t(v)), kvs::Variant::byRef(block));
        }
}

void addValue(benchmark::State& state) {
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    controls::Strip chart(chartOf(page));
    double v = 0;
    for (auto _ : state) {
        chart.AddValue(kvs::Variant(int16_t(0)), kvs::Variant(v));
        v += 0.001;
    }
    state.SetItemsProcessed(state.iterations());
    page.unload();
}

void addArray(benchmark::State& state) {
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    controls::Strip chart(chartOf(page));
    std::vector<double> block(100);
    for (int k = 0; k < 100; ++k) block[static_cast<size_t>(k)] = std::sin(k * 0.1);
    for (auto _ : state) {
        std::vector<double> copy = block;  // as the page passes it
        chart.AddArray(kvs::Variant(int16_t(0)), kvs::Variant::byRef(copy));
    }
    state.SetItemsProcessed(state.iterations() * 100);
    page.unload();
}

// The page open and still, its chart with a full history showing the row's
// span (range(1)), painted once into `img` at the row's ratio (range(0)).
demos::StripChart& fullChart(benchmark::State& state, QImage& img) {
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    fillHistory(page);
    auto& r = recorderOf(page);
    r.applySettings({{QStringLiteral("VisiblePoints"), kvs::Variant::longInt(state.range(1))}});
    img = kvs::bench::target(r, static_cast<qreal>(state.range(0)));
    r.render(&img);
    return page;
}

void paint(benchmark::State& state, bool cold) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    const int span = static_cast<int>(state.range(1));
    QImage img;
    auto& page = fullChart(state, img);
    auto& r = recorderOf(page);
    for (auto _ : state) {
        if (cold) r.dropCaches();
        r.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x span %4 vertices %5 faces %6")
                       .arg(r.width()).arg(r.height()).arg(dpr).arg(span).arg(r.lastVertexCount())
                       .arg(r.faceRenders()).toStdString());
    page.unload();
}

// A repaint after a timer tick's five points: the moving layer drawn afresh.
void paintTick(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    fillHistory(page);
    auto& r = recorderOf(page);
    QImage img = kvs::bench::target(r, dpr);
    r.render(&img);
    for (auto _ : state) {
        page.Timer1_Timer();
        r.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("@%1x paper renders %2 whole %3").arg(dpr).arg(r.traceRenders()).arg(r.traceRedraws()).toStdString());
    page.unload();
}

// A tick on the shown page as the screen sees it: the page's five points, the
// frame that moves the paper and the screen on, and the repaint of the new
// strip through the window's backing store.
void frameOnScreen(benchmark::State& state) {
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    page.window()->show();
    fillHistory(page);
    auto& r = recorderOf(page);
    QApplication::processEvents();
    const int scrolls = r.screenScrolls();
    for (auto _ : state) {
        page.Timer1_Timer();
        r.showPendingFrame();
        QApplication::processEvents();
    }
    state.SetLabel(QStringLiteral("scrolled %1 of %2 frames, paper renders %3 whole %4")
                       .arg(r.screenScrolls() - scrolls).arg(state.iterations()).arg(r.traceRenders())
                       .arg(r.traceRedraws()).toStdString());
    page.unload();
}

// The paper drawn whole from a full history (the face cached), and the repaint.
void paperWhole(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    const int span = static_cast<int>(state.range(1));
    QImage img;
    auto& page = fullChart(state, img);
    auto& r = recorderOf(page);
    for (auto _ : state) {
        r.applySettings({{QStringLiteral("SamplePeriod"), kvs::Variant(0.1)}});  // the view: the paper afresh
        r.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("@%1x span %2 vertices %3 whole %4 faces %5").arg(dpr).arg(span)
                       .arg(r.lastVertexCount()).arg(r.traceRedraws()).arg(r.faceRenders()).toStdString());
    page.unload();
}

// A whole burst through the real page: the button's handler with its yields.
void burst(benchmark::State& state, const char* button) {
    auto& page = openPage();
    page.checkBox(QStringLiteral("Check1")).setValue(0);
    page.window()->show();
    for (auto _ : state) {
        page.button(QString::fromLatin1(button)).click();
        state.PauseTiming();
        page.button(QStringLiteral("Clear")).click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    page.unload();
}

void wholePageWarm(benchmark::State& state) {
    auto& page = openPage();
    page.timer(QStringLiteral("Timer1")).setEnabled(false);
    fillHistory(page);
    kvs::bench::pageLoop(state, *page.client(), {});
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        benchmark::RegisterBenchmark("AddValue", addValue)->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark("AddArray100", addArray)->Unit(benchmark::kNanosecond);
        for (bool cold : {true, false})
            benchmark::RegisterBenchmark(cold ? "Paint/cold" : "Paint/warm", [cold](benchmark::State& s) { paint(s, cold); })
                ->Args({1, 300})->Args({2, 300})->Args({1, 20000})->Args({2, 20000})->Unit(benchmark::kMicrosecond);
        kvs::bench::registerRow("Paint/tick", paintTick);
        benchmark::RegisterBenchmark("Frame/onScreen", frameOnScreen)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Paint/paperWhole", paperWhole)
            ->Args({1, 300})->Args({2, 300})->Args({1, 20000})->Args({2, 20000})->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Burst/FastRate", [](benchmark::State& s) { burst(s, "FastRate"); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Burst/VeryFastRate", [](benchmark::State& s) { burst(s, "VeryFastRate"); })
            ->Unit(benchmark::kMillisecond);
        kvs::bench::registerRow("WholePage/warm", wholePageWarm);
    });
}
