// Painting in bands: every changed pixel painted once, no band taller than the limit.
#include "instruments/kit/banded_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <QPainter>

namespace {

using instruments::kit::paintBandRows;
using instruments::kit::paintInBands;

// name becomes the test's suffix; dpr is the device pixel ratio the bands are cut for.
struct BandCase {
    const char* name;
    qreal dpr;
    QRegion region;
};

class BandedPaintTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedPaintTest, BandsCoverTheRegionOnceWithinTheRowLimit) {
    const BandCase& c = GetParam();
    // The image is sized in device pixels, so in TallAtTwo the row limit is checked against 1000
    // device rows.
    QImage img(QSize(120, 500) * c.dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(c.dpr);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Plus);  // a pixel painted twice comes out brighter
    int bands = 0;
    paintInBands(p, c.region, c.dpr, [&](const QRect& band) {
        ++bands;
        // The limit counts device rows, so a band's logical height times dpr must fit within it.
        EXPECT_LE(band.height() * c.dpr, paintBandRows());
        EXPECT_TRUE(c.region.boundingRect().contains(band));
        p.fillRect(QRect(0, 0, 120, 500), QColor(0, 0, 100));  // clipped to the band
    });
    p.end();
    EXPECT_GE(bands, 1);
    // Every third device pixel is sampled and mapped back to logical coordinates; a covered pixel
    // must read exactly 100 blue, where 0 means a gap and 200 a pixel painted twice.
    for (int y = 0; y < img.height(); y += 3) {
        for (int x = 0; x < img.width(); x += 3) {
            const QPoint logical(static_cast<int>(x / c.dpr), static_cast<int>(y / c.dpr));
            ASSERT_EQ(img.pixelColor(x, y).blue(), c.region.contains(logical) ? 100 : 0) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regions, BandedPaintTest,
    ::testing::Values(BandCase{"TallAtOne", 1.0, QRegion(0, 0, 120, 500)},
                      BandCase{"TallAtTwo", 2.0, QRegion(0, 0, 120, 500)},
                      BandCase{"TwoRectangles", 1.0, QRegion(10, 5, 30, 130) + QRegion(60, 300, 40, 7)},
                      BandCase{"OneRow", 2.0, QRegion(0, 499, 120, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// At dpr 2, device pixel (32,32) is logical (16,16), inside the slice 15..25 where the face is
// red; (46,46) is logical (23,23), in the face's blue quarter; (10,10) and (60,60) lie outside the
// slice and stay white.
TEST(FaceSlice, DrawsOnlyTheAreaFromTheSamePlaceOfThePicture) {
    QPixmap face(QSize(40, 40) * 2);
    face.setDevicePixelRatio(2);
    face.fill(Qt::red);
    {
        QPainter fp(&face);
        fp.fillRect(QRect(20, 20, 20, 20), Qt::blue);
    }
    QImage img(QSize(40, 40) * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::white);
    QPainter p(&img);
    instruments::kit::drawFaceSlice(p, face, QRect(15, 15, 10, 10));
    p.end();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(46, 46), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(60, 60), QColor(Qt::white));
}

}  // namespace
