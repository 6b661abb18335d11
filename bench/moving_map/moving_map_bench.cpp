// Paint cost of the moving map at its page size: cold (picture and layer drawn
// afresh) and warm (cached layer, objects only), a pan step, a zoom step by
// property and by the mouse, the page's timer tick, and the whole page warm.
#include "demos/moving_map_page.h"
#include "instruments/terravue_map.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "support/bench_run.h"
#include "support/face_bench.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Takes the first instrument in the MovingMap page's design data, which must hold at least one,
// and sizes the map to its twips rectangle.
std::unique_ptr<instruments::TerravueMap> makeMap() {
    const kvs::ControlDef def = kvs::bench::instrumentsOf<demos::MovingMap>().front();
    auto m = std::make_unique<instruments::TerravueMap>();
    m->applySettings(def.settings);
    m->resize(kvs::twipsRect(def.left, def.top, def.width, def.height).size());
    return m;
}

// One step of the spiral as the page's timer makes it.
struct Spiral {
    // Each step adds 0.5 to radius and 5 to heading; radius goes back to 5 once it passes 700,
    // which is after 1391 steps, while heading keeps growing.
    float radius = 5, heading = 0;
    void step(instruments::TerravueMap& m) {
        radius += 0.5f;
        heading += 5;
        m.putProperty(38, kvs::Variant(heading));
        m.putProperty(58, kvs::Variant(heading));
        // Dividing by 57.3, about the degrees in a radian, turns heading into radians: after the
        // first step heading is 5, so r is about 0.0873 and radius is 5.5.
        const double r = heading / 57.3;
        m.callMethod(97, {kvs::Variant(0), kvs::Variant(-radius * std::cos(r)), kvs::Variant(radius * std::sin(r)),
                          kvs::Variant(0.0)});
        if (radius > 700) radius = 5;
    }
};

// The picture and layer render counts are read after the loop, so they cover the whole run, the
// first paint included.
void label(benchmark::State& state, const instruments::TerravueMap& m, qreal dpr) {
    state.SetLabel(QStringLiteral("%1x%2 @%3x pictures %4 layers %5")
                       .arg(m.width()).arg(m.height()).arg(dpr).arg(m.pictureRenders()).arg(m.staticRenders())
                       .toStdString());
}

// Paints the map at the page size after each `step`, as the screen would.
void paintSteps(benchmark::State& state, const std::function<void(instruments::TerravueMap&)>& step,
                const std::function<void(instruments::TerravueMap&)>& after = {}) {
    // range(0) is the device pixel ratio, 1 or 2 as registerRow registers it, and sets the target
    // image's scale.
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto m = makeMap();
    QImage img = kvs::bench::target(*m, dpr);
    // This paint before the loop fills the caches, so warm rows time only paints that reuse them.
    m->render(&img);
    for (auto _ : state) {
        step(*m);
        m->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    // Runs once after the timed loop ends, so its cost is not measured; zoomStepByMouse uses it to
    // release the button.
    if (after) after(*m);
    label(state, *m, dpr);
}

void paintMap(benchmark::State& state, bool cold) {
    Spiral s;
    paintSteps(state, [&](instruments::TerravueMap& m) {
        // Dropping the caches before every step makes each paint draw the picture and the layer
        // afresh.
        if (cold) m.dropCaches();
        s.step(m);
    });
}

void panStep(benchmark::State& state) {
    // x moves 3 per step, and dx changes sign once |x| passes 600, so x turns back at 603 and
    // -603.
    double x = 0, dx = 3;
    paintSteps(state, [&](instruments::TerravueMap& m) {
        x += dx;
        if (std::abs(x) > 600) dx = -dx;
        m.putProperty(29, kvs::Variant(x));
    });
}

void zoomStepByProperty(benchmark::State& state) {
    // r grows by a factor of 1.02 per step and first passes 1600 after 36 steps; the factor then
    // inverts, so r shrinks until it falls below 300.
    double r = 800, f = 1.02;
    paintSteps(state, [&](instruments::TerravueMap& m) {
        r *= f;
        if (r > 1600 || r < 300) f = 1 / f;
        m.putProperty(31, kvs::Variant(r));
    });
}

void sendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The event goes straight to the widget through sendEvent, so it is handled before the step
    // returns and the next render follows it.
    QMouseEvent e(type, at, w.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Right-drag zoom: each step a mouse move of two pixels and a repaint.
void zoomStepByMouse(benchmark::State& state) {
    const QPointF press(120, 200);
    double y = 200, dy = -2;
    bool pressed = false;
    paintSteps(
        state,
        [&](instruments::TerravueMap& m) {
            // The right button is pressed only on the first step and stays held for every later
            // move; the release comes once, after the loop.
            if (!pressed) sendMouse(m, QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
            pressed = true;
            y += dy;
            // y bounces between 80 and 320, two pixels per move.
            if (y < 80 || y > 320) dy = -dy;
            sendMouse(m, QEvent::MouseMove, QPointF(press.x(), y), Qt::NoButton, Qt::RightButton);
        },
        [&](instruments::TerravueMap& m) {
            sendMouse(m, QEvent::MouseButtonRelease, QPointF(press.x(), y), Qt::RightButton, Qt::NoButton);
        });
}

void pageTick(benchmark::State& state) {
    auto& page = kvs::form<demos::MovingMap>();
    page.load();
    // With the timer off, only the benchmark's own calls run the handler; pageTick times the
    // handler alone, with no paint.
    page.timer("Timer1").setEnabled(false);
    for (auto _ : state) page.Timer1_Timer();
    page.unload();
}

void wholePageWarm(benchmark::State& state) {
    auto& page = kvs::form<demos::MovingMap>();
    page.load();
    page.timer("Timer1").setEnabled(false);
    kvs::bench::pageLoop(state, *page.client(), [&page] { page.Timer1_Timer(); });
    page.unload();
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        // A fixed virtual start time makes clock-driven values the same on every run.
        kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        kvs::bench::registerRow("Terravue1/cold", [](benchmark::State& s) { paintMap(s, true); });
        kvs::bench::registerRow("Terravue1/warm", [](benchmark::State& s) { paintMap(s, false); });
        kvs::bench::registerRow("PanStep", panStep);
        kvs::bench::registerRow("ZoomStep/property", zoomStepByProperty);
        kvs::bench::registerRow("ZoomStep/mouse", zoomStepByMouse);
        // Registered directly, with no 1x and 2x arguments, because pageTick never reads range(0).
        benchmark::RegisterBenchmark("Timer1_Timer", pageTick)->Unit(benchmark::kMicrosecond);
        kvs::bench::registerRow("WholePage/tick+warm", wholePageWarm);
    });
}
