/*
 * Tests drawHub and hubBounds. At 1x and 2x, a hub of each radius from 4 up to 1e9 must paint its
 * colour at the centre, finish within two seconds, and have bounds that reach its left side
 * (checked at most 1e5 out) while staying under 2.1e6 wide. An infinite or NaN radius must leave
 * the canvas untouched.
 */
#include "instruments/kit/pointers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace instruments::kit;

namespace {

// A white 100 by 100 logical canvas at the given pixel ratio, so the centre is device pixel (50,
// 50) times dpr.
QImage canvas(qreal dpr) {
    QImage img(QSize(100, 100) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    return img;
}

}  // namespace

// A hub of any size typed into the property pages is drawn over what it covers,
// without a picture of its own size.
TEST(Hub, AnySizeCoversItsCentreWithoutAPictureOfItsSize) {
    const QColor hub(200, 30, 30);
    for (qreal dpr : {1.0, 2.0}) {
        // The largest radii are far beyond the canvas; the two-second limit on each draw checks
        // that drawing time does not grow with the radius.
        for (double r : {4.0, 40.0, 300.0, 1e4, 32768.0 * 45, 1e9}) {
            QImage img = canvas(dpr);
            QElapsedTimer t;
            t.start();
            QPainter p(&img);
            drawHub(p, QPointF(50, 50), r, hub);
            p.end();
            EXPECT_LT(t.elapsed(), 2000) << r;
            // The hub colour is (200, 30, 30); the red above 120 and green below 110 thresholds
            // accept shading or smoothing, but not white showing through.
            const QColor c = img.pixelColor(QPoint(50, 50) * dpr);
            EXPECT_GT(c.red(), 120) << "radius " << r << " @" << dpr;
            EXPECT_LT(c.green(), 110) << "radius " << r << " @" << dpr;
            const QRectF b = hubBounds(QPointF(50, 50), r);
            // For r = 1e9 only the point 1e5 left of the centre has to be inside, since the width
            // must stay below 2.1e6.
            EXPECT_TRUE(b.contains(QPointF(50 - std::min(r, 1e5), 50))) << r;
            EXPECT_LE(b.width(), 2.1e6) << "a bound that still fits whole pixels";
        }
    }
}

TEST(Hub, NonFiniteRadiusDrawsNothing) {
    for (double r : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        QImage img = canvas(1);
        QPainter p(&img);
        drawHub(p, QPointF(50, 50), r, Qt::red);
        p.end();
        EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::white)) << r;
    }
}
