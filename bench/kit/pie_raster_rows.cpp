// The pie compositor on its own: its first picture (composed row by row), and
// the picture composed again after its slices moved (five ends, or all of them;
// the pixels are listed at the first move, one iteration of thousands).
#include "kit/pie_raster_rows.h"

#include "instruments/kit/pie_raster.h"
#include "support/bench_run.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace kit = instruments::kit;

namespace {

// A 150 px pie (as on the percent page) with six slices, at the bench's ratio.
struct PieSetup {
    QImage face, overlay;
    kit::PieGeometry g;
    explicit PieSetup(qreal dpr) {
        const int side = static_cast<int>(160 * dpr);
        face = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        face.fill(qRgb(236, 233, 216));
        overlay = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(qRgba(20, 20, 20, 40));
        g.centre = QPointF(side / 2.0, side / 2.0);
        g.outer = 75 * dpr;
        g.edgeWidth = dpr;
    }
};

std::vector<kit::PieSlice> sixSlices(double shift, bool all) {
    static const QRgb colours[] = {0xffc0392b, 0xff2980b9, 0xff27ae60, 0xfff39c12, 0xff8e44ad, 0xff16a085};
    std::vector<kit::PieSlice> s;
    for (int k = 0; k < 6; ++k) {
        const double a = k / 6.0 + (all || k == 0 ? 0 : shift), b = (k + 1) / 6.0 + (all || k == 5 ? 0 : shift);
        s.push_back({std::min(a, 1.0) * (all ? 1 - shift : 1), std::min(b, 1.0) * (all ? 1 - shift : 1), colours[k]});
    }
    return s;
}

void composeRow(benchmark::State& state, bool remap, bool all) {
    const PieSetup pie(static_cast<qreal>(state.range(0)));
    kit::PieRaster raster;
    raster.compose(pie.face, pie.overlay, pie.g, sixSlices(0, all));
    double shift = 0;
    for (auto _ : state) {
        if (remap) raster.invalidate();
        shift = shift > 0.1 ? 0 : shift + 0.004;
        benchmark::DoNotOptimize(raster.compose(pie.face, pie.overlay, pie.g, sixSlices(shift, all)).constBits());
    }
    state.SetLabel(QStringLiteral("%1 px composed").arg(raster.lastComposed()).toStdString());
}

}  // namespace

void registerPieRasterRows() {
    kvs::bench::registerRow("PieRaster/cold", [](benchmark::State& s) { composeRow(s, true, false); });
    kvs::bench::registerRow("PieRaster/ends-move", [](benchmark::State& s) { composeRow(s, false, false); });
    kvs::bench::registerRow("PieRaster/all-move", [](benchmark::State& s) { composeRow(s, false, true); });
}
