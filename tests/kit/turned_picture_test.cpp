/*
 * Checks that TurnedPicture rotates a pixmap the way Qt's smooth transformed drawPixmap does. A
 * synthetic compass card is drawn onto the same detailed opaque background by TurnedPicture and by
 * Qt, across angles, sub-pixel placements, device pixel ratios and two target formats. Each test
 * first sets the picture with its pivot at the card's middle, then calls draw and checks both its
 * return value and the resulting pixels. One test checks that the given clip, the painter's clip
 * and the system clip each bound the change. Another checks the cases where draw returns false,
 * which must leave the target untouched.
 */
#include "instruments/kit/turned_picture.h"

#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <cmath>

using instruments::kit::TurnedPicture;
using kvs::testing::differingPixels;

namespace {

// The card is 80x80 logical units, so (40,40) is its middle. Both the pivot passed to setPicture
// and the reference blit's target rectangle are built from this value.
constexpr double kHalf = 40;  // the card's half size, logical

// A compass card: ticks and numerals on a ring, a band, clear within and at its edges.
QPixmap card(qreal dpr) {
    // The physical size scales with dpr, for example 160x160 pixels at 2x, while
    // setDevicePixelRatio keeps painting coordinates at 80x80 logical.
    QPixmap pm(QSize(80, 80) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Painting from the centre lets rotate() turn about the card's middle. 72 ticks at 5 degrees
    // make a full circle, and every sixth tick (each 30 degrees) is longer. The outermost ink is
    // therefore the tick ends at radius 34.
    p.translate(kHalf, kHalf);
    p.setPen(QPen(QColor(20, 20, 20), 1.3));
    for (int k = 0; k < 72; ++k) {
        p.drawLine(QPointF(0, -34), QPointF(0, k % 6 == 0 ? -28 : -31));
        p.rotate(5);
    }
    p.setPen(QColor(180, 30, 30));
    p.setFont(QFont(QStringLiteral("Sans"), 7));
    // Four labels at 30 degree steps, each placed in the band from radius 27 to 17.
    for (const char* t : {"N", "30", "60", "E"}) {
        p.drawText(QRectF(-10, -27, 20, 10), Qt::AlignCenter, QString::fromLatin1(t));
        p.rotate(30);
    }
    // An arc with alpha 140 at radius 22 adds partly transparent pixels. Qt's arc angles are in
    // sixteenths of a degree, so the arc spans 30 to 130 degrees.
    p.setPen(QPen(QColor(30, 90, 200, 140), 3));
    p.drawArc(QRectF(-22, -22, 44, 44), 30 * 16, 100 * 16);
    return pm;
}

// An opaque background with detail in every channel.
QImage background(qreal dpr, QImage::Format format) {
    // At 110x100 logical the background is wider than the card at every tested placement. Red
    // grows with x*2, green with y*3 and blue with x*y, each mod 256 and counted in physical
    // pixels. A placement off by half a pixel therefore shows in every channel.
    QImage img(QSize(110, 100) * dpr, format);
    img.setDevicePixelRatio(dpr);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x * y) % 256));
    return img;
}

// Reference path: SmoothPixmapTransform makes Qt filter bilinearly, and with antialiasing off the
// blit's outline is not given edge coverage. save and restore keep the caller's painter state.
void turnWithQt(QPainter& p, const QPixmap& pm, QPointF at, double degrees) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(at);
    p.rotate(degrees);
    // The target is in logical units, centred on the pivot. The source is the whole pixmap in
    // device pixels, so at 2x all 160 pixels map into 80 logical units.
    p.drawPixmap(QRectF(-kHalf, -kHalf, 2 * kHalf, 2 * kHalf), pm, QRectF(QPointF(0, 0), pm.size()));
    p.restore();
}

}  // namespace

// The card turned by our sampling is the card Qt's smooth blit turns, to
// within rounding, at any angle, place within a pixel, ratio and target
// format; and nothing beyond the card's reach changes.
TEST(TurnedPicture, TurnsAsQtTurnsAndNothingBeyondItsReach) {
    struct Case {
        double degrees;
        QPointF at;
    };
    // Angles include sub-degree, negative and beyond-180 values, and points fall at fractions of a
    // pixel. 0 and 360 are left out because draw returns false for them, as the last test shows.
    const Case cases[] = {{0.5, {55.5, 50.25}}, {1, {55, 50}}, {-33.3, {55.25, 49.6}}, {45, {54.5, 50.5}},
                          {90, {55, 50}}, {181.7, {56.1, 48.9}}, {271.5, {55, 50}}};
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap pm = card(dpr);
        TurnedPicture turned;
        turned.setPicture(pm, QPointF(kHalf, kHalf));
        // The key reported must be the pixmap's cacheKey.
        EXPECT_EQ(turned.key(), pm.cacheKey());
        // The reach must sit just above the tick ends at 34 plus the pen and antialiasing. Keeping
        // it below 37 rules out a bound taken from the pixmap's 40 half size or its corners.
        EXPECT_GT(turned.reach(), 34);
        EXPECT_LT(turned.reach(), 37);
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
            for (const Case& c : cases) {
                // A fresh background for each case keeps one case's drawing out of the next.
                const QImage before = background(dpr, format);
                QImage ours = before, qts = before;
                {
                    QPainter p(&ours);
                    // The clip covers the whole logical image, so only the card's extent limits
                    // the change here.
                    ASSERT_TRUE(turned.draw(p, c.at, c.degrees, QRectF(0, 0, 110, 100)));
                }
                {
                    QPainter p(&qts);
                    turnWithQt(p, pm, c.at, c.degrees);
                }
                const auto where = [&] { return testing::Message() << c.degrees << " deg @" << dpr << "x format " << format; };
                // Qt weighs the four neighbours in sixteenths, we in 256ths: a
                // few levels apart on edges. A place off by half a pixel is far more.
                EXPECT_EQ(differingPixels(ours, qts, 12), 0) << where();
                EXPECT_LT(differingPixels(ours, qts, 4), ours.width() * ours.height() / 100) << where();
                // At least 400 changed pixels per unit of ratio squared (1600 at 2x), so a draw
                // that painted nothing fails.
                EXPECT_GT(differingPixels(ours, before), 400 * dpr * dpr) << where();
                for (int y = 0; y < qts.height(); ++y)
                    for (int x = 0; x < qts.width(); ++x) {
                        // Pixel centres are mapped to logical units by dividing by dpr. This loop
                        // checks Qt's own result, and ours already matches it within 12 levels.
                        if (std::hypot((x + 0.5) / dpr - c.at.x(), (y + 0.5) / dpr - c.at.y()) <= turned.reach()) continue;
                        ASSERT_EQ(qts.pixel(x, y), before.pixel(x, y)) << "beyond the reach at " << x << "," << y << where();
                    }
            }
    }
}

// Only pixels within the clip given, the painter's clip and the engine's
// system clip (what a widget's repaint may touch) change.
TEST(TurnedPicture, DrawsWithinEveryClip) {
    const QPixmap pm = card(1);
    TurnedPicture turned;
    turned.setPicture(pm, QPointF(kHalf, kHalf));
    const QImage before = background(1, QImage::Format_RGB32);
    // Reference: the turn drawn with no clip of its own beyond the whole image. Inside each case's
    // clip the result must equal this; outside it must equal the background.
    QImage all = before;
    {
        QPainter p(&all);
        ASSERT_TRUE(turned.draw(p, QPointF(55, 50), 20, QRectF(0, 0, 110, 100)));
    }
    // All three rectangles overlap the card drawn at (55,50). Each case's expected region is the
    // given rectangle intersected with the clip under test.
    const QRect given(20, 15, 40, 70), painters(30, 10, 60, 60), systems(10, 40, 90, 20);
    struct Case {
        const char* name;
        QRect clip;
        std::function<void(QImage&, QPainter&)> begin;
    };
    const Case cases[] = {
        {"given", given, [](QImage& img, QPainter& p) { p.begin(&img); }},
        {"painter's", given & painters,
         [&](QImage& img, QPainter& p) {
             p.begin(&img);
             p.setClipRect(painters);
         }},
        {"system", given & systems,
         [&](QImage& img, QPainter& p) {
             // The system clip is set on the image's engine before begin, the way a widget repaint
             // restricts painting.
             img.paintEngine()->setSystemClip(QRegion(systems));
             p.begin(&img);
         }},
    };
    for (const Case& c : cases) {
        QImage img = before;
        {
            QPainter p;
            c.begin(img, p);
            ASSERT_TRUE(turned.draw(p, QPointF(55, 50), 20, QRectF(given)));
            p.end();
            img.paintEngine()->setSystemClip(QRegion());
        }
        int inside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb want = c.clip.contains(x, y) ? all.pixel(x, y) : before.pixel(x, y);
                ASSERT_EQ(img.pixel(x, y), want) << c.name << " clip at " << x << "," << y;
                // More than 20 changed pixels inside the clip shows that the clip actually covered
                // part of the card, so the equality checks above are not vacuous.
                inside += c.clip.contains(x, y) && all.pixel(x, y) != before.pixel(x, y);
            }
        EXPECT_GT(inside, 20) << c.name;
    }
}

// What our sampling cannot draw it leaves to the caller, drawing nothing.
TEST(TurnedPicture, LeavesToQtWhatItCannotDraw) {
    const QPixmap pm = card(1);
    TurnedPicture turned;
    turned.setPicture(pm, QPointF(kHalf, kHalf));
    const QRectF all(0, 0, 110, 100);
    // A QPicture painter records commands rather than writing raster pixels, so draw must decline.
    QPicture recording;
    {
        QPainter p(&recording);
        EXPECT_FALSE(turned.draw(p, QPointF(55, 50), 10, all)) << "not a raster image";
    }
    const QImage before = background(1, QImage::Format_RGB32);
    {
        QImage img = before;
        QPainter p(&img);
        // An angle of 0 or 360 is a plain blit. draw returns false and leaves it to the caller;
        // the image is then checked for zero changes.
        EXPECT_FALSE(turned.draw(p, QPointF(55.5, 50.25), 0, all)) << "unturned: a plain blit";
        EXPECT_FALSE(turned.draw(p, QPointF(55, 50), 360, all)) << "a whole turn";
        p.end();
        EXPECT_EQ(differingPixels(img, before), 0);
    }
    // Painter states draw declines: a rotated painter transform, reduced opacity, a non-default
    // composition mode, and a clip made of two separate rectangles.
    const std::function<void(QPainter&)> painters[] = {
        [](QPainter& p) { p.rotate(10); },
        [](QPainter& p) { p.setOpacity(0.5); },
        [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); },
        [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 20, 20) | QRegion(50, 50, 20, 20)); },
    };
    for (const auto& set : painters) {
        QImage img = before;
        QPainter p(&img);
        set(p);
        EXPECT_FALSE(turned.draw(p, QPointF(55, 50), 10, all));
        p.end();
        EXPECT_EQ(differingPixels(img, before), 0);
    }
    // A 16-bit target is not drawn either.
    QImage narrow(110, 100, QImage::Format_RGB16);
    narrow.fill(Qt::white);
    QPainter p(&narrow);
    EXPECT_FALSE(turned.draw(p, QPointF(55, 50), 10, all)) << "a 16-bit target";
}
