// Polygons filled straight into a picture: the coverage the raster engine's
// own antialiased filler gives, within a few levels; nothing drawn outside the clip.
#include "instruments/kit/polygon_fill.h"

#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <vector>

namespace {

using instruments::kit::fillPolygon;

// Both the reference and the tested picture start from this opaque 90×90 grey, so any difference
// in coverage shows as a difference in colour, including for the half-transparent case.
QImage canvas() {
    QImage img(90, 90, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(230, 230, 220));
    return img;
}

// A needle blade, a thin line, a wide triangle and a square on half pixels.
struct FillCase {
    // The name also becomes the suffix of each instantiated test, through the name generator in
    // the instantiation.
    const char* name;
    // The outline in its own coordinates; the test turns it by degrees and then moves its origin
    // to at.
    std::vector<QPointF> points;
    double degrees;
    QPointF at;
    QColor color;
};

class PolygonFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(PolygonFillTest, CoversAsTheRasterEngineDoes) {
    const FillCase& c = GetParam();
    // Because translate is called before rotate, QTransform turns each point about the local
    // origin first and then shifts it, so a blade point (0, -38) ends 38 pixels from at along the
    // turned direction.
    QTransform t;
    t.translate(c.at.x(), c.at.y());
    t.rotate(c.degrees);
    const QPolygonF device = t.map(QPolygonF(QList<QPointF>(c.points.begin(), c.points.end())));

    QImage expected = canvas(), drawn = canvas();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.color);
        p.drawPolygon(device);
    }
    // The colour goes in premultiplied, as the picture's format stores it; the whole picture is
    // the clip, so every case lies inside it and the call must accept it.
    ASSERT_TRUE(fillPolygon(drawn, drawn.rect(), device.constData(), static_cast<int>(device.size()),
                            qPremultiply(c.color.rgba())));
    EXPECT_EQ(kvs::testing::differingPixels(expected, drawn, 6), 0);
    // Strict check: no pixel off by more than 6 levels; loose check: with tolerance 1, at most 90
    // × 90 / 100 = 81 pixels may differ.
    EXPECT_LE(kvs::testing::differingPixels(expected, drawn, 1), expected.width() * expected.height() / 100);

    // Through a painter that scales and clips, as a sprite's does.
    QImage scaled(180, 180, QImage::Format_ARGB32_Premultiplied), viaQt(180, 180, QImage::Format_ARGB32_Premultiplied);
    // Both pictures start transparent, so edge pixels compare by alpha as well as colour.
    scaled.fill(Qt::transparent);
    viaQt.fill(Qt::transparent);
    // Both pictures get the same clip, antialiasing and 2× scale; only the fill call differs, so
    // the painter overload must compose t with the scale already on the painter.
    for (QImage* img : {&scaled, &viaQt}) {
        QPainter p(img);
        p.setClipRect(QRect(0, 0, 180, 180));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.scale(2, 2);
        if (img == &scaled) {
            ASSERT_TRUE(fillPolygon(p, t, c.points.data(), static_cast<int>(c.points.size()), c.color));
        } else {
            // Passing true combines t with the 2× scale rather than replacing it.
            p.setTransform(t, true);
            p.setBrush(c.color);
            p.drawPolygon(c.points.data(), static_cast<int>(c.points.size()));
        }
    }
    EXPECT_EQ(kvs::testing::differingPixels(viaQt, scaled, 6), 0);
}

// The shapes cover a blade at an odd angle and at an upside-down fractional one, a 1.2-pixel-wide
// line, a half-transparent wide triangle, and an unturned square whose edges, at 10.5 and 30.5,
// all fall mid-pixel.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonFillTest,
    ::testing::Values(
        FillCase{"Blade", {{-3, 9}, {3, 9}, {4, 0}, {0.9, -38}, {-0.9, -38}, {-4, 0}}, 33, {45.3, 47.6}, QColor(200, 20, 20)},
        FillCase{"BladeUpsideDown", {{-3, 9}, {3, 9}, {4, 0}, {0.9, -38}, {-0.9, -38}, {-4, 0}}, 201.5, {44.7, 43.2}, QColor(20, 20, 180)},
        FillCase{"HairLine", {{-0.6, -40}, {0.6, -40}, {0.6, 6}, {-0.6, 6}}, 71, {45, 45}, QColor(0, 0, 0)},
        FillCase{"WideTriangle", {{-30, 10}, {30, 12}, {0, -25}}, -12, {45.5, 45.25}, QColor(30, 160, 40, 128)},
        FillCase{"SquareOnHalfPixels", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 0, {10.5, 30.5}, QColor(250, 200, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each false return must leave the picture as it was, which the pixel count against the earlier
// copy checks.
TEST(PolygonFill, LeavesShapesThatReachOutsideTheClipToThePainter) {
    QImage img = canvas();
    const QImage before = img;
    const std::vector<QPointF> square{{70, 70}, {95, 70}, {95, 95}, {70, 95}};
    // The square spans 70 to 95 in a 90-pixel picture, so it reaches past the clip.
    EXPECT_FALSE(fillPolygon(img, img.rect(), square.data(), 4, 0xff000000u));
    const std::vector<QPointF> inside{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    // This square lies in the picture but spans 10 to 30 against a clip of 0 to 20.
    EXPECT_FALSE(fillPolygon(img, QRect(0, 0, 20, 20), inside.data(), 4, 0xff000000u));
    EXPECT_EQ(kvs::testing::differingPixels(before, img), 0);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.rotate(10);
    // Even with an identity transform, the painter's own 10-degree turn makes the call decline.
    EXPECT_FALSE(fillPolygon(p, QTransform(), inside.data(), 4, Qt::black)) << "a turned painter";
}

// A fill leaves nothing behind for the next one: a small triangle filled
// after a large polygon covers just what it covers when filled first.
TEST(PolygonFill, AFillAfterALargerOneCoversTheSame) {
    const std::vector<QPointF> large = {{2.3, 1.7}, {88.1, 5.2}, {80.6, 87.9}, {4.4, 70.2}};
    const std::vector<QPointF> small = {{10.2, 10.6}, {30.7, 14.1}, {17.5, 31.3}};
    QImage first = canvas();
    // The reference: the small triangle on a fresh picture.
    ASSERT_TRUE(fillPolygon(first, first.rect(), small.data(), 3, 0xff204080u));
    QImage scratch = canvas();
    // Each fill gets its own picture, so only state kept by fillPolygon between calls could make
    // the large fill change the next one.
    ASSERT_TRUE(fillPolygon(scratch, scratch.rect(), large.data(), 4, 0x80402010u));
    QImage after = canvas();
    ASSERT_TRUE(fillPolygon(after, after.rect(), small.data(), 3, 0xff204080u));
    EXPECT_EQ(kvs::testing::differingPixels(first, after), 0);
}

}  // namespace
