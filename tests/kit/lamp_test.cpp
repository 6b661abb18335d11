/*
 * Tests lamps and level bars. It covers how many segments a level lights, zone colours, segment
 * geometry for each direction, the painted look of a lamp found by sampling pixels, cached against
 * direct painting, and a whole bar. Images start transparent, and the at() helper turns a logical
 * point into the device pixel it falls on, so the same checks work at each pixel ratio.
 */
#include "instruments/kit/box_polygon.h"
#include "instruments/kit/lamp.h"
#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace instruments::kit;

namespace {

// Transparent by default, so alpha 0 proves that nothing was painted there.
QImage canvas(QSize s, qreal dpr, QColor fill = Qt::transparent) {
    QImage img(s * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(fill);
    return img;
}

// Scales the logical point by the image's pixel ratio and rounds it to the nearest device pixel.
QColor at(const QImage& img, QPointF logical) { return img.pixelColor((logical * img.devicePixelRatio()).toPoint()); }

// Rounding of compositing, and of the rasterizer's 1/64 pixel grid at ratios such as 1.5.
constexpr int kRounding = 8;

}  // namespace

// A segment is lit once the fraction reaches its middle, (i + 0.5) / segments. So 0.04 lights
// none, 0.05 lights 1, and 0.96 reaches 0.95 and lights 10. Values above 1 light all, negative
// values and NaN light none, and zero segments light none. 31.9 / 32 passes 31.5 / 32, so all 32
// are lit.
TEST(LevelBar, ALevelLightsTheSegmentsWhoseMiddleItReaches) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double fraction;
        int segments, lit;
    } table[] = {
        {0, 10, 0}, {0.04, 10, 0}, {0.05, 10, 1}, {0.5, 10, 5}, {0.96, 10, 10}, {1, 10, 10},
        {1.7, 10, 10}, {-0.3, 10, 0}, {nan, 10, 0}, {0.5, 0, 0}, {16.0 / 32, 32, 16}, {31.9 / 32, 32, 32},
    };
    for (const auto& row : table) EXPECT_EQ(litSegmentCount(row.fraction, row.segments), row.lit) << row.fraction;
}

// A segment takes the colour of the last zone whose start its middle has reached. Segment 6
// (middle 0.65) is yellow and segment 8 (middle 0.85) is red. With no zones, every segment uses
// lamp.on.
TEST(LevelBar, ZonesColourTheSegmentsFromTheStart) {
    LevelBarStyle s;
    s.segments = 10;
    s.zones = {{0, Qt::green}, {0.6, Qt::yellow}, {0.85, Qt::red}};
    const QColor expected[] = {Qt::green, Qt::green, Qt::green, Qt::green, Qt::green, Qt::green,
                               Qt::yellow, Qt::yellow, Qt::red, Qt::red};  // segment 8's middle is at 0.85
    for (int i = 0; i < 10; ++i) EXPECT_EQ(levelSegmentColor(s, i), expected[i]) << i;
    s.zones.clear();
    EXPECT_EQ(levelSegmentColor(s, 3), s.lamp.on);
}

// In a 30 by 190 bar with 4 segments, the first segment lies within a quarter of the length from
// its start edge. Vertical starts at the bottom (y 210), or at the top when reversed. Horizontal
// starts at the left, or at the right when reversed. Together the segments fill the bar, and
// length over pitch is 1 - gap = 0.8.
TEST(LevelBar, SegmentsFillFromTheirStartEdge) {
    LevelBarStyle s;
    s.segments = 4;
    s.gap = 0.2;
    const QRectF r(10, 20, 30, 190);
    const struct {
        bool vertical, reversed;
        QPointF firstCentre;  // which end lights first
    } table[] = {
        {true, false, QPointF(25, 210)}, {true, true, QPointF(25, 20)}, {false, false, QPointF(10, 115)}, {false, true, QPointF(40, 115)},
    };
    for (const auto& row : table) {
        s.vertical = row.vertical;
        s.reversed = row.reversed;
        const auto rects = levelSegmentRects(r, s);
        ASSERT_EQ(rects.size(), 4u);
        const QRectF& first = rects.front();
        const double toStart = row.vertical ? std::abs(first.center().y() - row.firstCentre.y())
                                            : std::abs(first.center().x() - row.firstCentre.x());
        EXPECT_LT(toStart, (row.vertical ? r.height() : r.width()) / 4) << row.vertical << row.reversed;
        // The segments tile the bar with equal gaps and stay inside it.
        QRectF all;
        for (const QRectF& q : rects) all = all.united(q);
        EXPECT_NEAR(all.width(), r.width(), 1e-9);
        EXPECT_NEAR(all.height(), r.height(), 1e-9);
        const double len = row.vertical ? rects[0].height() : rects[0].width();
        const double pitch = row.vertical ? std::abs(rects[1].top() - rects[0].top()) : std::abs(rects[1].left() - rects[0].left());
        EXPECT_NEAR(len / pitch, 0.8, 1e-9);
    }
}

// Lit, the centre is strongly green: above 0.8 green and at least 0.2 more green than red. Off,
// its value is at least 0.3 darker.
TEST(LampLook, LitLampIsBrightAndGlowsOffLampIsDarkAndPlain) {
    LampStyle s;
    s.on = QColor(40, 220, 60);
    for (qreal dpr : {1.0, 2.0}) {
        QImage on = canvas(QSize(40, 40), dpr), off = canvas(QSize(40, 40), dpr);
        {
            QPainter p(&on);
            drawLamp(p, QRectF(0, 0, 40, 40), s, true);
        }
        {
            QPainter p(&off);
            drawLamp(p, QRectF(0, 0, 40, 40), s, false);
        }
        const QColor litCentre = at(on, QPointF(20, 20)), offCentre = at(off, QPointF(20, 20));
        EXPECT_GT(litCentre.greenF(), 0.8) << dpr;
        EXPECT_GT(litCentre.greenF(), litCentre.redF() + 0.2) << dpr;
        EXPECT_LT(offCentre.valueF(), litCentre.valueF() - 0.3) << dpr;
        // The halo shows outside the body only while lit.
        const QRectF body = lampBodyRect(QRectF(0, 0, 40, 40), s);
        // Halfway between the lamp's top edge and the body's top, nudged half a pixel down; only a
        // lit lamp's halo may show there.
        const QPointF halo(20, (body.top()) / 2 + 0.5);
        EXPECT_GT(at(on, halo).alpha(), 20) << dpr;
        EXPECT_EQ(at(off, halo).alpha(), 0) << dpr;
        // The highlight sits at the upper left.
        EXPECT_GT(at(on, body.center() - QPointF(4, 4)).lightnessF(), at(on, body.center() + QPointF(4, 4)).lightnessF());
    }
}

// With no glow, no rim and the highlight equal to the body colour, a pixel inside the shape reads
// exactly red. The Rect row draws into a 40 by 40 box, so (45, 20) falls outside it.
TEST(LampLook, ShapesFillTheirOutline) {
    LampStyle s;
    s.glow = false;
    s.rimWidth = 0;
    s.on = Qt::red;
    s.onHighlight = Qt::red;  // flat, so inside reads exactly
    const auto star = parseBoxPoints(QStringLiteral("500,1000, 650,650, 1000,650, 750,400, 950,0, 500,250, 50,0, 250,400, 0,650, 350,650"));
    ASSERT_TRUE(star);
    const struct {
        LampShape shape;
        QPointF inside, outside;
    } table[] = {
        {LampShape::Round, QPointF(50, 20), QPointF(3, 3)},
        {LampShape::Rect, QPointF(5, 5), QPointF(45, 20)},
        {LampShape::Polygon, QPointF(50, 25), QPointF(50, 5)},  // the notch between the upper spikes
    };
    for (const auto& row : table) {
        s.shape = row.shape;
        s.boxPoints = *star;
        QImage img = canvas(QSize(100, 50), 1);
        {
            QPainter p(&img);
            drawLamp(p, row.shape == LampShape::Rect ? QRectF(0, 0, 40, 40) : QRectF(0, 0, 100, 50), s, true);
        }
        EXPECT_EQ(at(img, row.inside), QColor(Qt::red)) << static_cast<int>(row.shape);
        EXPECT_EQ(at(img, row.outside).alpha(), 0) << static_cast<int>(row.shape);
    }
}

// A 4 px bevel: a pixel 2 px in from the top is opaque and grey, with red and blue within 40 of
// each other, while the face stays blue.
TEST(LampLook, BevelRingsTheLamp) {
    LampStyle s;
    s.glow = false;
    s.bevel = 4;
    s.on = Qt::blue;
    QImage img = canvas(QSize(40, 40), 1);
    {
        QPainter p(&img);
        drawLamp(p, QRectF(0, 0, 40, 40), s, true);
    }
    const QColor ring = at(img, QPointF(20, 2)), face = at(img, QPointF(20, 20));
    EXPECT_EQ(ring.alpha(), 255);
    EXPECT_LT(std::abs(ring.red() - ring.blue()), 40);  // grey metal, not the lamp's blue
    EXPECT_GT(face.blue(), face.red() + 100);
}

TEST(LampLook, CachedLampsMatchDirectPaintingAtAnyOffset) {
    LampStyle s;
    LevelBarStyle bar;
    for (qreal dpr : {1.0, 2.0, 1.5}) {
        for (QRectF r : {QRectF(0, 0, 20, 20), QRectF(3.3, 7.7, 19.4, 12.1)}) {
            for (bool lit : {true, false}) {
                QImage cached = canvas(QSize(40, 40), dpr), direct = canvas(QSize(40, 40), dpr);
                {
                    QPainter p(&cached);
                    drawLamp(p, r, s, lit);
                    drawLamp(p, r, s, lit);  // the second from the cache
                }
                {
                    QPainter p(&direct);
                    paintLamp(p, r, s, lit);
                    paintLamp(p, r, s, lit);
                }
                EXPECT_EQ(kvs::testing::differingPixels(cached, direct, kRounding), 0) << dpr << " " << r.x() << " " << lit;
            }
        }
    }
}

// At 2x, 8 segments at level 3: each of the first three keeps its zone's hue within 15. Each is
// also at least 40 lighter than the unlit segment five places further on.
TEST(LampLook, BarLightsItsFirstSegments) {
    LevelBarStyle s;
    s.segments = 8;
    s.background = Qt::black;
    QImage img = canvas(QSize(20, 160), 2);
    {
        QPainter p(&img);
        drawLevelBar(p, QRectF(0, 0, 20, 160), s, 3);
    }
    const auto rects = levelSegmentRects(QRectF(0, 0, 20, 160), s);
    for (int i = 0; i < 8; ++i) {
        const QColor c = at(img, rects[i].center());
        if (i < 3) {
            EXPECT_LT(std::abs(c.hsvHue() - levelSegmentColor(s, i).hsvHue()), 15) << i;
            EXPECT_GT(c.lightness(), at(img, rects[i + 5].center()).lightness() + 40) << i;
        }
    }
    // Midway between the near edges of the first two segments lies the gap, where the black
    // background shows.
    EXPECT_EQ(at(img, QPointF(10, (rects[0].top() + rects[1].bottom()) / 2)), QColor(Qt::black));
}
