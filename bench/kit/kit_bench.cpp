// Paint cost of the kit's scale and pointer painters at typical page sizes:
// cold (the face rendered afresh into its cache, banded and, for comparison,
// with one painter on the whole picture) and warm (the cached face blitted and
// the moving parts drawn over it).
#include "instruments/kit/bezel.h"
#include "instruments/kit/box_polygon.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/linear_scale.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "kit/pie_raster_rows.h"
#include "support/bench_run.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace kit = instruments::kit;

namespace {

// Pairs a face painter, whose output goes into the face cache, with a moving-parts painter drawn
// over it each paint at a fraction along the scale. The size is the logical page size of the row.
struct Painter {
    const char* name;
    QSize size;
    void (*face)(QPainter&, QSize);
    void (*moving)(QPainter&, QSize, double);
};

// Both widths are fixed at 1, and major ticks are twice as long as minor ones (8 and 4).
kit::TickSpec ticks(int majors, int minors) {
    kit::TickSpec t;
    t.majors = majors;
    t.minors = minors;
    t.majorLength = 8;
    t.minorLength = 4;
    t.majorWidth = 1;
    t.minorWidth = 1;
    return t;
}

// A horizontal voltmeter face (246 x 87, the linear gauge page's top gauges).
void linearFace(QPainter& p, QSize s) {
    kit::drawBezel(p, QRectF(QPointF(0, 0), s), kit::FaceShape::Rect, QColor(168, 168, 168), QColor(242, 242, 242), 5);
    // The track runs at 55% of the height, 20 px in from either side: at 246 wide, it spans x = 20
    // to 226.
    const kit::LineTrack t{QPointF(20, s.height() * 0.55), QPointF(s.width() - 20, s.height() * 0.55)};
    // A red band covers the top fifth of the scale (fractions 0.8 to 1), from 0 to 6 px above the
    // track.
    kit::drawBand(p, t, kit::Side::Above, 0.8, 1, 0, 6, QColor(220, 40, 40));
    kit::drawTrack(p, t, Qt::black, 1);
    const kit::TickSpec tk = ticks(10, 5);
    kit::drawTicks(p, t, kit::Side::Above, tk);
    // Numerals sit 2 px beyond the major ticks (10 px). There are as many as there are majors, and
    // they are labelled over the range 0 to 5.
    kit::drawNumerals(p, t, kit::Side::Above, tk.majorLength + 2, tk.majors,
                      kit::numeralTexts(kit::ScaleMap(0, 5), tk.majors, 2), kit::faceFont(10), Qt::black);
    kit::drawText(p, QPointF(s.width() / 2.0, s.height() * 0.8), QStringLiteral("Volts"), kit::faceFont(11, true),
                  Qt::black);
}

void linearMoving(QPainter& p, QSize s, double f) {
    // This must be the same track as in linearFace, so the pointer lands on the painted scale.
    const kit::LineTrack t{QPointF(20, s.height() * 0.55), QPointF(s.width() - 20, s.height() * 0.55)};
    kit::PointerSpec ps;
    ps.gap = 1;
    ps.length = 12;
    ps.width = 10;
    kit::drawPointer(p, t, kit::Side::Below, f, ps);
}

// Two arrow ends and a range body on a horizontal scale (the range gauge).
void polygonMoving(QPainter& p, QSize s, double f) {
    // The outlines are in a 0..1000 box and are parsed once, on the first call.
    static const QPolygonF right = *kit::parseBoxPoints(QStringLiteral("400,0, 500,0, 1000,500, 500,1000, 400,1000"));
    static const QPolygonF left = *kit::parseBoxPoints(QStringLiteral("600,0, 500,0, 0,500, 500,1000, 600,1000"));
    const kit::LineTrack t{QPointF(20, s.height() * 0.55), QPointF(s.width() - 20, s.height() * 0.55)};
    // The range spans half the scale and slides along it: f = 0.4 gives lo 0.2 and hi 0.7.
    const double lo = f * 0.5, hi = 0.5 + f * 0.5;
    kit::RangeSpec r;
    r.gap = 2;
    kit::drawRange(p, t, kit::Side::Below, lo, hi, r);
    // The anchor (1000, 500) is the right middle of the box, so the right arrow's tip sits on lo.
    // The left arrow below is anchored at its left tip, (0, 500), on hi.
    kit::drawPolygon(p, kit::placePointer(right, t.pointAt(lo), QSizeF(12, 14), QPointF(1000, 500)), Qt::red);
    kit::drawPolygon(p, kit::placePointer(left, t.pointAt(hi), QSizeF(12, 14), QPointF(0, 500)), Qt::red);
}

// A round pressure gauge (167 x 125, the angular gauge page's small gauges).
void roundFace(QPainter& p, QSize s) {
    p.fillRect(QRectF(QPointF(0, 0), s), QColor(192, 192, 192));
    const double side = std::min(s.width(), s.height());
    // The bezel square is centred on the smaller side: at 167x125, the side is 125 and the square
    // starts at x = 21, y = 0.
    const QRectF outer((s.width() - side) / 2, (s.height() - side) / 2, side, side);
    // drawBezel returns the face inside the bezel, and that is what the arc is sized from.
    const QRectF face = kit::drawBezel(p, outer, kit::FaceShape::Round, QColor(168, 168, 168), QColor(242, 242, 242), 7);
    // The arc uses 92% of the face's half width and sweeps 270 degrees from -135.
    const kit::ArcTrack a{face.center(), face.width() / 2 * 0.92, -135, 270};
    const kit::TickSpec tk = ticks(10, 5);
    kit::drawBand(p, a, 0.8, 1, a.radius - 5, a.radius, QColor(220, 40, 40));
    kit::drawArc(p, a, Qt::black, 1);
    kit::drawTicks(p, a, tk);
    kit::drawNumerals(p, a, a.radius - 11, tk.majors, kit::numeralTexts(kit::ScaleMap(0, 1000), tk.majors, 2),
                      kit::faceFont(9), Qt::black);
}

void roundMoving(QPainter& p, QSize s, double f) {
    const double side = std::min(s.width(), s.height());
    // The widget centre is also the face centre, because roundFace centres its square.
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    kit::NeedleSpec n;
    n.length = side * 0.38;
    n.tail = side * 0.07;
    n.width = 4;
    n.color = QColor(16, 16, 192);
    n.shadowColor = QColor(180, 180, 180);
    // Uses the same start and sweep as the arc on the face, so f maps onto the scale: f = 0.5
    // points at 0 degrees.
    kit::drawNeedle(p, c, -135 + 270 * f, n);
    kit::drawHub(p, c, 5, QColor(64, 64, 64));
}

// PolygonPointer reuses the voltmeter face, so only its moving parts differ from LinearScale.
const Painter kPainters[] = {
    {"LinearScale", QSize(246, 87), linearFace, linearMoving},
    {"PolygonPointer", QSize(246, 90), linearFace, polygonMoving},
    {"RoundScale", QSize(167, 125), roundFace, roundMoving},
};

void paint(benchmark::State& state, const Painter& w, bool cold, kit::FaceCache::Method method) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    QImage target(w.size * dpr, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(dpr);
    // The cache method is a global setting. It is set for this row and restored after the loop, so
    // later rows get the default again.
    kit::FaceCache::setMethod(method);
    // The cache is local to the row, so even a warm row renders the face on its first iteration. A
    // cold row invalidates it before every paint.
    kit::FaceCache cache;
    double f = 0;
    for (auto _ : state) {
        if (cold) cache.invalidate();
        QPainter p(&target);
        p.drawPixmap(QPointF(0, 0), cache.get(w.size, dpr, [&](QPainter& fp) { w.face(fp, w.size); }));
        w.moving(p, w.size, f);
        // The fraction steps by 0.01 and wraps to 0 once it passes 0.95.
        f = f > 0.95 ? 0 : f + 0.01;
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    kit::FaceCache::setMethod(kit::FaceCache::Method::PaintThread);
    state.SetLabel(QStringLiteral("%1x%2 @%3x").arg(w.size.width()).arg(w.size.height()).arg(dpr).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    return kvs::bench::run(argc, argv, [] {
        using M = kit::FaceCache::Method;
        for (const Painter& w : kPainters) {
            struct Row { const char* suffix; bool cold; M method; };
            // Registers three rows per painter: banded cold, cold with one painter on the whole
            // picture, and warm. The lambda holds a reference into kPainters, which has static
            // storage.
            for (const Row& r : {Row{"/cold", true, M::PaintThread}, Row{"/cold-whole", true, M::Whole}, Row{"/warm", false, M::PaintThread}})
                kvs::bench::registerRow(std::string(w.name) + r.suffix, [&w, r](benchmark::State& s) { paint(s, w, r.cold, r.method); });
        }
        // Adds the pie compositor rows to this same binary.
        registerPieRasterRows();
    });
}
