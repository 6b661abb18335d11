/*
 * Tests turnOf and PieRaster. turnOf must match the library's atan2 measured clockwise from
 * straight up. A raster kept across random moves must equal one composed afresh each time,
 * redrawing in full only once. A small move may recompose only a thin wedge. Slices, edges and
 * face must show where they belong. The helpers give a varied face and overlay, an off-centre
 * geometry and random cumulative slices, so that a misplaced pixel shows.
 */
#include "instruments/kit/pie_raster.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kit = instruments::kit;

namespace {

// A face with a gradient under the pie and an overlay whose alpha varies, so
// that a pixel composed from the wrong face or overlay value shows.
struct Pictures {
    // The face changes with x and y. The overlay's alpha is (x * 7 + y * 3) % 120, with each
    // colour channel a fraction of that alpha, so every overlay pixel stays a valid premultiplied
    // value.
    QImage face, overlay;
    explicit Pictures(int side) {
        face = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        overlay = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                face.setPixel(x, y, qRgb(200 + x % 50, 180 + y % 70, 90));
                const int a = (x * 7 + y * 3) % 120;
                overlay.setPixel(x, y, qRgba(a / 2, a / 3, a / 4, a));
            }
    }
};

kit::PieGeometry geometry(int side, double inner, double edge) {
    kit::PieGeometry g;
    // Offset from the pixel grid by (0.3, -0.2); the outer radius leaves 3 px inside each side.
    g.centre = QPointF(side / 2.0 + 0.3, side / 2.0 - 0.2);
    g.outer = side / 2.0 - 3;
    g.inner = inner;
    g.edgeWidth = edge;
    return g;
}

// Random cumulative slices (some empty, some not closing the turn).
std::vector<kit::PieSlice> randomSlices(QRandomGenerator& rng, int n) {
    static const QRgb colours[] = {0xffc0392b, 0xff2980b9, 0xff27ae60, 0xfff39c12, 0xff8e44ad};
    std::vector<double> amounts;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        // One amount in four is zero, giving empty slices.
        amounts.push_back(rng.bounded(4) == 0 ? 0 : rng.generateDouble());
        sum += amounts.back();
    }
    // At random, the scale is either the sum or 1.3 times it. In the second case the last slice
    // ends near 0.77 and leaves the rest of the turn empty.
    const double scale = std::max(sum, rng.bounded(2) ? sum : sum * 1.3);
    std::vector<kit::PieSlice> s;
    double at = 0;
    for (int k = 0; k < n; ++k) {
        const double from = at / scale;
        at += amounts[static_cast<size_t>(k)];
        s.push_back({from, at / scale, colours[k % 5]});
    }
    return s;
}

// Counts pixels whose ARGB values differ exactly; both images are expected to be the same size.
int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(PieRaster, DirectionOfAPointMatchesTheLibrary) {
    double worst = 0;
    // Samples 20000 directions at three radii with y pointing down. The expected turn is atan2(dx,
    // -dy) / 2π, wrapped into [0, 1). The error is taken the short way round the circle, so 0 and
    // a value just below 1 count as close.
    for (int i = 0; i < 20000; ++i) {
        const double a = 2 * std::numbers::pi * i / 20000.0 + 1e-4;
        for (const double r : {0.7, 13.0, 400.0}) {
            const auto dx = static_cast<float>(r * std::sin(a)), dy = static_cast<float>(-r * std::cos(a));
            double want = std::atan2(static_cast<double>(dx), -static_cast<double>(dy)) / (2 * std::numbers::pi);
            if (want < 0) want += 1;
            double d = std::fabs(kit::turnOf(dx, dy) - want);
            worst = std::max(worst, std::min(d, 1 - d));
        }
    }
    EXPECT_LT(worst, 2e-6);
    EXPECT_FLOAT_EQ(kit::turnOf(0, -5), 0);      // straight up
    EXPECT_FLOAT_EQ(kit::turnOf(5, 0), 0.25f);   // right
    EXPECT_FLOAT_EQ(kit::turnOf(0, 5), 0.5f);    // down
    EXPECT_FLOAT_EQ(kit::turnOf(-5, 0), 0.75f);  // left
}

// After any sequence of moves, what was composed again where the slices moved
// equals a picture composed afresh from the same slices.
TEST(PieRaster, ComposingWhereSlicesMovedEqualsComposingAfresh) {
    struct Case {
        const char* name;
        int side;
        double inner, edge;
        int slices;
    };
    const Case cases[] = {
        {"disc, one value", 90, 0, 0, 1},
        {"disc with edges", 90, 0, 1, 5},
        {"ring with edges at 2x", 180, 30, 2, 4},
        {"ring, one value", 120, 40, 0, 1},
        {"many slivers", 140, 0, 1.5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pictures pics(c.side);
        const kit::PieGeometry g = geometry(c.side, c.inner, c.edge);
        // A fixed seed makes each case repeat the same moves.
        QRandomGenerator rng(7);
        kit::PieRaster kept;
        std::vector<kit::PieSlice> s = randomSlices(rng, c.slices);
        kept.compose(pics.face, pics.overlay, g, s);
        // Every third step jumps to new slices. The other steps shift one end, and every slice
        // after it, by up to 0.01 either way, clamped so that 0 <= from <= to <= 1.
        for (int step = 0; step < 40; ++step) {
            if (step % 3 == 0) {
                s = randomSlices(rng, c.slices);  // a jump
            } else {
                // A small move of one end, and everything after it.
                const size_t k = rng.bounded(static_cast<quint32>(s.size()));
                const double d = (rng.generateDouble() - 0.5) * 0.02;
                for (size_t j = k; j < s.size(); ++j) {
                    if (j > k) s[j].from = std::clamp(s[j].from + d, 0.0, 1.0);
                    s[j].to = std::clamp(s[j].to + d, s[j].from, 1.0);
                }
            }
            const QImage moved = kept.compose(pics.face, pics.overlay, g, s).copy();
            kit::PieRaster fresh;
            ASSERT_EQ(differing(moved, fresh.compose(pics.face, pics.overlay, g, s)), 0) << "step " << step;
        }
        // Only the first compose redrew everything; the 40 later steps, jumps included, were
        // partial.
        EXPECT_EQ(kept.fullComposes(), 1);
    }
}

// Moving one boundary from 0.3 to 0.31 must recompose some pixels, but fewer than a tenth of the
// slice pixels. The same slices again recompose none.
TEST(PieRaster, ASmallMoveComposesOnlyAThinWedge) {
    const Pictures pics(200);
    const kit::PieGeometry g = geometry(200, 0, 1);
    kit::PieRaster pie;
    std::vector<kit::PieSlice> s = {{0, 0.3, 0xffc0392b}, {0.3, 0.55, 0xff2980b9}, {0.55, 1, 0xff27ae60}};
    pie.compose(pics.face, pics.overlay, g, s);
    s[0].to = s[1].from = 0.31;
    pie.compose(pics.face, pics.overlay, g, s);
    EXPECT_GT(pie.lastComposed(), 0);
    EXPECT_LT(pie.lastComposed(), pie.slicePixels() / 10);
    pie.compose(pics.face, pics.overlay, g, s);
    EXPECT_EQ(pie.lastComposed(), 0);  // nothing moved
}

// A flat face and a clear overlay make every pixel exactly a slice or face colour. Turns run
// clockwise from up, so 0 to 0.25 is the upper right and 0.25 to 0.5 the lower right. The lower
// left, past 0.5, shows the face.
TEST(PieRaster, ShowsSlicesEdgesAndTheFaceWhereTheyBelong) {
    const int side = 100;
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(qRgb(10, 20, 30));
    QImage clear(side, side, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    kit::PieGeometry g;
    g.centre = QPointF(50, 50);
    g.outer = 40;
    g.edgeWidth = 1;
    kit::PieRaster pie;
    const std::vector<kit::PieSlice> s = {{0, 0.25, 0xffff0000}, {0.25, 0.5, 0xff0000ff}};
    const QImage& out = pie.compose(face, clear, g, s);
    EXPECT_EQ(out.pixel(70, 30), 0xffff0000u);   // upper right: the first slice
    EXPECT_EQ(out.pixel(70, 70), 0xff0000ffu);   // lower right: the second
    EXPECT_EQ(out.pixel(30, 70), qRgb(10, 20, 30));  // lower left: none, the face
    EXPECT_EQ(out.pixel(5, 5), qRgb(10, 20, 30));    // outside the pie
    // The line at a quarter turn runs along y = 50: half over each row beside it.
    EXPECT_GT(qGreen(out.pixel(70, 50)), 100);
    EXPECT_GT(qGreen(out.pixel(70, 49)), 100);
    EXPECT_EQ(qGreen(out.pixel(70, 52)), 0);
}
