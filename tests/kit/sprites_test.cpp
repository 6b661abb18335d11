#include "instruments/kit/pointers.h"
#include "instruments/kit/sprites.h"

#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>

using namespace instruments::kit;
using kvs::testing::differingPixels;

namespace {

QImage canvas(qreal dpr) {
    QImage img(QSize(120, 120) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(236, 236, 230));
    return img;
}

NeedleSpec lance() {
    NeedleSpec n;
    n.length = 50;
    n.tail = 9;
    n.width = 5;
    n.color = QColor(200, 20, 20);
    n.shadowColor = QColor(150, 150, 150);
    return n;
}

QImage needleAt(qreal dpr, QPointF pivot, double degrees, const NeedleSpec& n = lance()) {
    QImage img = canvas(dpr);
    QPainter p(&img);
    drawNeedle(p, pivot, degrees, n);
    return img;
}

}  // namespace

// A needle drawn at an angle once is drawn from its render and not kept; back
// at that angle it is kept, and blitted after that. The pixels are the same
// however often, and whichever way, it is drawn.
TEST(Sprites, ANeedleBackAtAnAngleIsKeptAndPaintsTheSame) {
    for (qreal dpr : {1.0, 2.0}) {
        clearSprites();
        const int before = spriteStats().renders;
        const QImage first = needleAt(dpr, QPointF(60.3, 61.7), 37.5);
        EXPECT_EQ(spriteStats().kept, 0) << "drawn once, @" << dpr;
        const QImage second = needleAt(dpr, QPointF(60.3, 61.7), 37.5);
        EXPECT_EQ(spriteStats().kept, 1) << "drawn again, @" << dpr;
        const QImage third = needleAt(dpr, QPointF(60.3, 61.7), 37.5);
        EXPECT_EQ(spriteStats().renders - before, 2) << "the third draw is a blit, @" << dpr;
        EXPECT_EQ(differingPixels(first, second), 0) << dpr;
        EXPECT_EQ(differingPixels(first, third), 0) << dpr;
    }
}

// Anything that changes the pixels is a sprite of its own: angle, place within
// a device pixel, ratio, look.
TEST(Sprites, EachAngleRatioPlaceAndLookHasItsOwnSprite) {
    NeedleSpec blue = lance();
    blue.color = Qt::blue;
    NeedleSpec longer = lance();
    longer.length = 55;
    struct Case {
        const char* what;
        qreal dpr;
        QPointF pivot;
        double degrees;
        NeedleSpec spec;
    };
    const std::vector<Case> cases = {
        {"angle", 1, {60, 60}, 40, lance()},     {"ratio", 2, {60, 60}, 37.5, lance()},
        {"place", 1, {60.5, 60}, 37.5, lance()}, {"colour", 1, {60, 60}, 37.5, blue},
        {"length", 1, {60, 60}, 37.5, longer},
    };
    const QImage reference = needleAt(1, QPointF(60, 60), 37.5);
    needleAt(1, QPointF(60, 60), 37.5);
    for (const Case& c : cases) {
        const QImage once = needleAt(c.dpr, c.pivot, c.degrees, c.spec);
        const QImage again = needleAt(c.dpr, c.pivot, c.degrees, c.spec);
        EXPECT_EQ(differingPixels(once, again), 0) << c.what;
        if (c.dpr == 1) {
            EXPECT_GT(differingPixels(once, reference), 20) << c.what;
        }
    }
}

// A wandering needle finds its sprites again: angles whose tips lie within an
// eighth of a device pixel share one; one a pixel further away has its own.
TEST(Sprites, AnglesWhoseTipsLieWithinAnEighthOfAPixelShareASprite) {
    clearSprites();
    const double eighthAtTip = 180.0 / M_PI / 8.0 / 50.0;  // degrees, 50 px needle at 1x
    const double base = std::round(33.0 / eighthAtTip) * eighthAtTip;
    needleAt(1, QPointF(60, 60), base);
    needleAt(1, QPointF(60, 60), base);
    const int renders = spriteStats().renders;
    needleAt(1, QPointF(60, 60), base + eighthAtTip * 0.3);
    needleAt(1, QPointF(60, 60), base - eighthAtTip * 0.3);
    EXPECT_EQ(spriteStats().kept, 1);
    EXPECT_EQ(spriteStats().renders, renders);
    needleAt(1, QPointF(60, 60), base + eighthAtTip * 8);
    EXPECT_EQ(spriteStats().renders, renders + 1);
    EXPECT_EQ(spriteStats().kept, 1) << "drawn once, not kept";
}

// A needle sweeping through thousands of angles keeps its sprites within
// their budget, the most recently drawn ones.
TEST(Sprites, KeptSpritesStayWithinTheirBudget) {
    clearSprites();
    QImage img = canvas(2);
    QPainter p(&img);
    for (int i = 0; i < 6000; ++i)
        for (int twice = 0; twice < 2; ++twice) drawNeedle(p, QPointF(60, 60), i * 0.06, lance());
    const SpriteStats s = spriteStats();
    EXPECT_GT(s.kept, 100);
    EXPECT_LE(s.bytes, s.budget);
    const int renders = s.renders;
    drawNeedle(p, QPointF(60, 60), 5999 * 0.06, lance());
    EXPECT_EQ(spriteStats().renders, renders) << "the last angle is still kept";
    drawNeedle(p, QPointF(60, 60), 0, lance());
    EXPECT_EQ(spriteStats().renders, renders + 1) << "the first one went";
    clearSprites();
}

// Shapes drawn once each, however many, keep nothing: no copies, and the
// sprites that do come back are not pushed out by them.
TEST(Sprites, ShapesDrawnOnceEachKeepNothing) {
    clearSprites();
    QImage img = canvas(1);
    QPainter p(&img);
    drawNeedle(p, QPointF(60, 60), 10, lance());
    drawNeedle(p, QPointF(60, 60), 10, lance());
    for (int i = 0; i < 500; ++i) drawNeedle(p, QPointF(60, 60), 20 + i * 0.3, lance());
    EXPECT_EQ(spriteStats().kept, 1);
    const int renders = spriteStats().renders;
    drawNeedle(p, QPointF(60, 60), 10, lance());
    EXPECT_EQ(spriteStats().renders, renders) << "the needle that came back is still kept";
    clearSprites();
}

// A painter that turns cannot blit a sprite: the needle is drawn as it is.
TEST(Sprites, ATurnedPainterDrawsTheNeedleDirectly) {
    clearSprites();
    QImage turned = canvas(1);
    {
        QPainter p(&turned);
        p.translate(60, 60);
        p.rotate(30);
        drawNeedle(p, QPointF(0, 0), 7.5, lance());
    }
    EXPECT_EQ(spriteStats().kept, 0);
    const QImage straight = needleAt(1, QPointF(60, 60), 37.5);
    const QPoint onBlade(78, 36);  // 30 px out along the needle
    EXPECT_GT(turned.pixelColor(onBlade).red(), 150);
    EXPECT_LT(turned.pixelColor(onBlade).green(), 80);
    EXPECT_LT(differingPixels(turned, straight, 40), 60) << "the same needle, drawn either way";
}

// Every needle shape rendered into its sprite (straight into the picture where
// it can be, through a painter where it cannot) is the needle Qt draws from
// the same outlines, at 1x and 2x.
TEST(Sprites, EveryNeedleShapeRendersAsQtDrawsIt) {
    struct Case {
        const char* name;
        NeedleShape shape;
        QColor color;
    };
    const Case cases[] = {{"lance", NeedleShape::Lance, QColor(200, 20, 20)},
                          {"bar", NeedleShape::Bar, QColor(20, 120, 20)},
                          {"sweep", NeedleShape::Sweep, QColor(30, 30, 160)},
                          {"translucent sweep", NeedleShape::Sweep, QColor(30, 30, 160, 150)},
                          {"pointer", NeedleShape::Pointer, QColor(220, 150, 0)}};
    for (qreal dpr : {1.0, 2.0})
        for (const Case& c : cases) {
            clearSprites();
            NeedleSpec n = lance();
            n.shape = c.shape;
            n.color = c.color;
            const QImage sprite = needleAt(dpr, QPointF(60.3, 61.7), 123.4, n);
            // Recorded, the needle is drawn from its outlines by Qt's own filler.
            QPicture recorded;
            {
                QPainter p(&recorded);
                drawNeedle(p, QPointF(60.3, 61.7), 123.4, n);
            }
            QImage qts = canvas(dpr);
            {
                QPainter p(&qts);
                p.drawPicture(0, 0, recorded);
            }
            EXPECT_GT(differingPixels(sprite, canvas(dpr), 40), 20 * dpr) << c.name << " @" << dpr;
            EXPECT_LT(differingPixels(sprite, qts, 40), 30 * dpr) << c.name << " @" << dpr;
        }
}

namespace {

// The marker as the dial drew it before markers were sprites: in place, through a turned painter.
QImage markerInPlace(qreal dpr, QPointF c, double radius, double deg, double size, MarkerShape shape, const QColor& color) {
    QImage img = canvas(dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    p.rotate(deg);
    p.setPen(QPen(color.darker(200), std::max(0.5, size * 0.08)));
    p.setBrush(color);
    switch (shape) {
    case MarkerShape::Dot: p.drawEllipse(QPointF(0, -radius), size * 0.45, size * 0.45); break;
    case MarkerShape::Bar: p.drawRect(QRectF(-size * 0.18, -radius - size * 0.5, size * 0.36, size)); break;
    case MarkerShape::Triangle:
        p.drawPolygon(QPolygonF{QPointF(0, -radius + size * 0.9), QPointF(size * 0.6, -radius), QPointF(-size * 0.6, -radius)});
        break;
    }
    return img;
}

}  // namespace

// Markers follow their values around a dial as sprites: each shape lands where
// and as it did when painted in place, and comes back as a blit.
TEST(Sprites, MarkersAreSpritesInTheirPlace) {
    const QColor cyan(0, 210, 255);
    for (qreal dpr : {1.0, 2.0})
        for (MarkerShape shape : {MarkerShape::Triangle, MarkerShape::Dot, MarkerShape::Bar}) {
            clearSprites();
            const QPointF c(60.2, 59.6);
            const auto draw = [&] {
                QImage img = canvas(dpr);
                QPainter p(&img);
                drawMarker(p, c, 45, 123, 11, shape, cyan);
                return img;
            };
            const QImage first = draw();
            draw();
            const int renders = spriteStats().renders;
            const QImage third = draw();
            EXPECT_EQ(spriteStats().renders, renders) << "a blit, @" << dpr;
            EXPECT_EQ(differingPixels(first, third), 0);
            // The outline's shade is the kit's own; the fill and the place are what count.
            const QImage inPlace = markerInPlace(dpr, c, 45, 123, 11, shape, cyan);
            EXPECT_LT(differingPixels(first, inPlace, 40), 12 * dpr * dpr) << static_cast<int>(shape) << " @" << dpr;
            EXPECT_GT(differingPixels(first, canvas(dpr)), 20) << "drawn at all";
        }
}

