// Painting in bands: every row of the area painted once, in bands of at most
// 64 device rows at any pixel ratio.
#include "instruments/kit/paint_bands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A pixel ratio, the logical area to paint, and how many bands it should take.
struct BandCase {
    double dpr;
    QRectF area;
    int bands;
};

class PaintBandsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(PaintBandsTest, CoversTheAreaOnceInSmallBands) {
    const BandCase& c = GetParam();
    QImage img(QSize(300, 300) * c.dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(c.dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    int calls = 0;
    double covered = 0;
    // Each band's clip must be at most 64 device rows, and the clip heights must add up to the
    // area's height.
    instruments::kit::paintInBands(p, c.area, [&] {
        ++calls;
        const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : c.area;
        EXPECT_LE(clip.height() * c.dpr, 64.0 + 1e-9);
        covered += clip.height();
        // Each call fills the whole area, so only the band's clip limits it. Any row painted twice
        // would end with alpha above 128.
        p.fillRect(c.area, QColor(255, 0, 0, 128));  // half-covering paint shows any overlap
    });
    p.end();
    EXPECT_EQ(calls, c.bands);
    EXPECT_NEAR(covered, c.area.height(), 1e-9);
    const QPoint inside = (c.area.center() * c.dpr).toPoint();
    EXPECT_EQ(qAlpha(img.pixel(inside)), 128) << "each row painted once";
}

// At 1x, 217 rows make bands of 64, 64, 64 and 25, which is 4. At 2x there are 434 device rows,
// which take 7 bands. At 1.5x, 100 rows are 150 device rows, which take 3 bands.
INSTANTIATE_TEST_SUITE_P(Ratios, PaintBandsTest,
                         ::testing::Values(BandCase{1, QRectF(0, 0, 120, 40), 1}, BandCase{1, QRectF(0, 0, 220, 217), 4},
                                           BandCase{2, QRectF(0, 0, 220, 217), 7}, BandCase{1.5, QRectF(10, 20, 100, 100), 3}));

}  // namespace
