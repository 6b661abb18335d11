// Paint cost of the kit's glyph painters at typical page sizes, cold (picture
// caches emptied before each paint) and warm (cached pictures blitted), and the
// information page's repaint with its logo.
#include "instruments/kit/pixels.h"
#include "instruments/kit/digit_drums.h"
#include "instruments/kit/lamp.h"
#include "instruments/kit/picture_cache.h"
#include "instruments/kit/segment_digits.h"
#include "platform/picture_cache.h"
#include "platform/pictures.h"
#include "platform/program.h"
#include "shell/kvs_info.h"
#include "support/bench_run.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace instruments::kit;
using Paint = std::function<void(QPainter&, int step)>;

// Paints once before timing, so the image is filled and, for warm rows, the caches hold the
// pictures. Cold rows empty both caches before every timed paint.
void run(benchmark::State& state, QSize size, bool cold, const Paint& paint) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    // The image is allocated in device pixels and given the ratio, so the painters keep working in
    // logical coordinates. At ratio 2, a 200x40 size gives a 400x80 image.
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    int step = 0;
    {
        QPainter p(&img);
        // The warm-up paint uses step 0 and runs outside the timed loop.
        paint(p, step);
    }
    for (auto _ : state) {
        if (cold) {
            // Both the shared picture cache and the kit's transient pictures are emptied, so
            // nothing cached survives into a cold paint.
            kvs::PictureCache::shared().clear();
            transientPictures().clear();
        }
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The pre-increment gives each timed paint a new step, starting at 1.
        paint(p, ++step);
        // The painter is ended before the bits are touched, so all the painting has finished when
        // the image is read.
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(size.width()).arg(size.height()).arg(dpr).toStdString());
}

void segments(QPainter& p, int) {
    // The style is built once, on the first call, and reused by every later paint.
    static const SegmentStyle s = [] {
        SegmentStyle st;
        st.background = Qt::black;
        return st;
    }();
    drawSegmentText(p, QRectF(0, 0, 200, 40), QStringLiteral("888:88:88:88.888"), s);
}

// A new text on every paint (a running time code), from the cached cells.
void segmentsNewText(QPainter& p, int step) {
    static const SegmentStyle s = [] {
        SegmentStyle st;
        st.background = Qt::black;
        return st;
    }();
    // Builds two zero-padded fields from the step: step 1234 gives "888:88:12:34.888", and step 5
    // gives "888:88:00:05.888".
    drawSegmentText(p, QRectF(0, 0, 200, 40), QStringLiteral("888:88:%1:%2.888").arg(step / 100 % 100, 2, 10, QLatin1Char('0')).arg(step % 100, 2, 10, QLatin1Char('0')), s);
}

// The same text painted cell by cell without the cache, for comparison.
void segmentsDirect(QPainter& p, int) {
    SegmentStyle s;
    s.background = Qt::black;
    // The background is filled here because this path bypasses drawSegmentText. Cells and their
    // rectangles are parallel vectors and are indexed together.
    p.fillRect(QRectF(0, 0, 200, 40), s.background);
    const auto cells = segmentCells(QStringLiteral("888:88:88:88.888"));
    const auto rects = segmentCellRects(QRectF(0, 0, 200, 40), cells, s);
    for (size_t i = 0; i < cells.size(); ++i) drawSegmentCell(p, rects[i], cells[i], s);
}

void drums(QPainter& p, int step) {
    static const DrumStyle s = [] {
        DrumStyle st;
        st.decimals = 1;
        st.font.setBold(true);
        return st;
    }();
    // A new value each paint, as a rolling counter shows them.
    drawDrums(p, QRectF(0, 0, 120, 30), drumPositions(9990 + step * 0.037, s.wheels, s.decimals), s);
}

void roundLamp(QPainter& p, int step) {
    static const LampStyle s;
    // The lamp is lit on even steps and dark on odd ones, so consecutive paints alternate.
    drawLamp(p, QRectF(0, 0, 20, 20), s, step % 2 == 0);
}

void levelBar(QPainter& p, int step) {
    static const LevelBarStyle s = [] {
        LevelBarStyle st;
        st.segments = 16;
        st.background = Qt::black;
        return st;
    }();
    // The step modulo 17 gives levels 0 through 16 on a 16-segment bar.
    drawLevelBar(p, QRectF(0, 0, 30, 250), s, step % 17);
}

// The information page's logo as its stretched image shows it.
void logo(QPainter& p, int) {
    // The picture is requested at the painter's effective ratio, so the 2x row asks for a picture
    // twice as dense as the 1x row.
    p.drawPixmap(QPointF(0, 0), kvs::picture(QStringLiteral("kvs-logo"), QSizeF(69, 71), instruments::kit::effectiveDpr(p)));
}

// Loads the page and renders its client once before timing. The cold row empties only the shared
// picture cache, not the transient pictures.
void infoPage(benchmark::State& state, bool cold) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    auto& page = kvs::form<shell::KVSInfo>();
    page.load();
    QWidget* client = page.client();
    // The target is sized from the client widget after load, in device pixels.
    QImage img(client->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    client->render(&img);
    for (auto _ : state) {
        if (cold) kvs::PictureCache::shared().clear();
        client->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(client->width()).arg(client->height()).arg(dpr).toStdString());
    page.unload();
}

// Registers a cold row and a warm row, each at ratios 1 and 2. The lambda copies the size, the
// flag and the painter, so it does not depend on this call's arguments.
void add(const char* name, QSize size, const Paint& paint) {
    for (bool cold : {true, false}) {
        const std::string n = std::string(name) + (cold ? "/cold" : "/warm");
        benchmark::RegisterBenchmark(n.c_str(), [=](benchmark::State& s) { run(s, size, cold, paint); })
            ->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        add("SegmentText", QSize(200, 40), segments);
        // These two rows are warm only; they use run directly with cold set to false.
        kvs::bench::registerRow("SegmentText/new-text", [](benchmark::State& s) { run(s, QSize(200, 40), false, segmentsNewText); });
        kvs::bench::registerRow("SegmentText/direct", [](benchmark::State& s) { run(s, QSize(200, 40), false, segmentsDirect); });
        add("Drums", QSize(120, 30), drums);
        add("RoundLamp", QSize(20, 20), roundLamp);
        add("LevelBar", QSize(30, 250), levelBar);
        kvs::form<shell::KVSInfo>();  // registers the logo
        add("Logo", QSize(69, 71), logo);
        // Each flag value becomes its own info page row, named after the flag.
        for (bool cold : {true, false})
            kvs::bench::registerRow(cold ? "InfoPage/cold" : "InfoPage/warm", [cold](benchmark::State& s) { infoPage(s, cold); });
    });
}
