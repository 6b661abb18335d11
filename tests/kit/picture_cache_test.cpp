#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"

#include "platform/picture_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

using instruments::kit::drawCached;
using instruments::kit::snappedToPixels;

namespace {

// A red square filling r with a one-pixel black outline just outside it.
void paintSquare(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.fillRect(r.adjusted(-1, -1, 1, 1), Qt::black);
    p.fillRect(r, Qt::red);
}

}  // namespace

TEST(DrawCached, PaintsOncePerLookSizeAndSubPixelPlace) {
    for (qreal dpr : {1.0, 2.0}) {
        QImage img(QSize(100, 60) * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        const int before = kvs::PictureCache::shared().renders();
        const auto paint = [](QPainter& p, const QRectF& r) { paintSquare(p, r); };
        const QString key = QStringLiteral("test-square@%1").arg(dpr);
        QPainter p(&img);
        const struct {
            QRectF r;
            int paintsAfter;
        } steps[] = {
            {QRectF(10, 10, 12, 8), 1},
            {QRectF(40, 30, 12, 8), 1},      // same size on the pixel grid: the same picture
            {QRectF(60.25, 10, 12, 8), 2},   // another place within a pixel
            {QRectF(80.25, 40, 12, 8), 2},
            {QRectF(10, 40, 14, 8), 3},      // another size
        };
        for (const auto& s : steps) {
            drawCached(p, key, s.r, paint);
            EXPECT_EQ(kvs::PictureCache::shared().renders() - before, s.paintsAfter) << s.r.x() << " @" << dpr;
        }
        p.end();
        // Each landed where it was asked to, its outline in the pad around it
        // (partly covered pixels at a fractional place).
        const auto at = [&](double x, double y) {
            return img.pixelColor(static_cast<int>(std::floor(x * dpr)), static_cast<int>(std::floor(y * dpr)));
        };
        for (const auto& s : steps) {
            const QRectF r = s.r;
            const double y = r.center().y();
            EXPECT_EQ(at(r.center().x(), y), QColor(Qt::red)) << r.x();
            EXPECT_EQ(at(r.left() + 1, y), QColor(Qt::red)) << r.x();
            EXPECT_EQ(at(r.right() - 1, y), QColor(Qt::red)) << r.x();
            const bool whole = r.left() == std::floor(r.left());
            for (double x : {r.left() - 0.5, r.right() + 0.5}) {
                const QColor c = at(x, y);
                if (whole) EXPECT_EQ(c, QColor(Qt::black)) << r.x();
                else EXPECT_LT(c.lightness(), 200) << r.x();
                EXPECT_LT(c.red(), 200) << r.x();
            }
            EXPECT_EQ(at(r.right() + 2, y), QColor(Qt::white)) << r.x();
            EXPECT_EQ(at(r.left() - 2, y), QColor(Qt::white)) << r.x();
        }
    }
}

TEST(DrawCached, SnapsCornersToTheDevicePixelGrid) {
    const QRectF r = snappedToPixels(QRectF(10.3, 5.8, 7.25, 3), 2);
    EXPECT_EQ(r, QRectF(10.5, 6, 7.25, 3));
    EXPECT_EQ(snappedToPixels(QRectF(10.3, 5.8, 7.25, 3), 1), QRectF(10, 6, 7.25, 3));
}

// A part of a picture lands on the same device pixels, copied one to one, at
// 1x and 2x and under a painter moved to a widget's place.
TEST(BlitDevicePixels, CopiesThePartOneToOne) {
    for (qreal dpr : {1.0, 2.0}) {
        QImage src(QSize(40, 24) * dpr, QImage::Format_ARGB32_Premultiplied);
        src.setDevicePixelRatio(dpr);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) src.setPixel(x, y, qRgb(x * 5 % 256, y * 9 % 256, (x ^ y) & 255));
        const QPixmap picture = QPixmap::fromImage(src);
        const QRect part(7, 3, 17, 11);  // odd sizes: no whole logical pixels at 2x
        QImage out(QSize(60, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(dpr);
        out.fill(Qt::white);
        QPainter p(&out);
        p.translate(3, 5);
        instruments::kit::blitDevicePixels(p, picture, part);
        p.end();
        const QPoint shift(static_cast<int>(3 * dpr), static_cast<int>(5 * dpr));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QPoint s = QPoint(x, y) - shift;
                const QRgb want = part.contains(s) ? src.pixel(s) : qRgb(255, 255, 255);
                ASSERT_EQ(out.pixel(x, y), want) << x << "," << y << " @" << dpr;
            }
    }
}
