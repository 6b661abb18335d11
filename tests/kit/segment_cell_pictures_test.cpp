// A display's own cell pictures: the same pixels as the composed text, and
// each cell picture painted once per look.
#include "instruments/kit/segment_cell_pictures.h"
#include "support/pixel_compare.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace instruments::kit;

namespace {

QImage painted(const std::function<void(QPainter&)>& paint, qreal dpr) {
    QImage img(QSize(300, 60) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    QPainter p(&img);
    paint(p);
    return img;
}

}  // namespace

// Each combination of slant, ratio and text paints on a fresh SegmentCellPictures. The empty text
// is included, so an empty display must paint like the composed empty text.
TEST(SegmentCellPictures, PaintTheCellsAsTheComposedTextDoes) {
    SegmentStyle s;
    s.lit = QColor(255, 40, 30);
    s.digits = 12;
    for (double slant : {0.0, 0.08, -0.05}) {
        s.slant = slant;
        for (qreal dpr : {1.0, 2.0}) {
            for (const char* text : {"888:88:88:88.888", "45:14:03:27.508", "+53.1 F", ""}) {
                // The rect starts on fractional coordinates, so the two ways of drawing are
                // compared off whole pixels.
                const QRectF r(3.3, 2.6, 290, 55);
                SegmentCellPictures cells;
                const QImage own = painted([&](QPainter& p) { cells.draw(p, r, QString::fromLatin1(text), s); }, dpr);
                const QImage composed = painted([&](QPainter& p) { drawSegmentText(p, r, QString::fromLatin1(text), s); }, dpr);
                EXPECT_EQ(kvs::testing::differingPixels(own, composed, 2), 0) << text << " slant " << slant << " @" << dpr;
            }
        }
    }
}

TEST(SegmentCellPictures, EachCellPicturePaintedOncePerLook) {
    SegmentStyle s;
    s.digits = 4;
    SegmentCellPictures cells;
    const QRectF r(0, 0, 300, 60);
    // Each draw paints onto a fresh canvas but reuses the same cells object, so renders() counts
    // pictures across all draws. The ratio defaults to 1.
    auto draw = [&](const char* text, qreal dpr = 1) { painted([&](QPainter& p) { cells.draw(p, r, QString::fromLatin1(text), s); }, dpr); };
    draw("12:00");
    EXPECT_EQ(cells.renders(), 4);  // 1, 2, colon, 0
    draw("21:00");
    // Both texts use only cells already painted, so the count stays at 4.
    draw("12:00");
    EXPECT_EQ(cells.renders(), 4);
    // Only the new digit 3 needs a picture, so 4 + 1 = 5.
    draw("12:03");
    EXPECT_EQ(cells.renders(), 5);
    draw("12:03", 2);  // another ratio: pictures of its own
    // At 2x the five distinct cells (1, 2, colon, 0, 3) are all painted again, so 5 + 5 = 10.
    EXPECT_EQ(cells.renders(), 10);
    draw("12:00");     // the first look is still kept
    EXPECT_EQ(cells.renders(), 10);
    // A new lit colour is a new look, so the four cells of 12:00 are painted again: 10 + 4 = 14.
    s.lit = Qt::green;
    draw("12:00");
    EXPECT_EQ(cells.renders(), 14);
    // clear() drops the kept pictures but not the render count. 12:00 therefore costs four more
    // renders, making 18.
    cells.clear();
    draw("12:00");
    EXPECT_EQ(cells.renders(), 18);
}
