// Kept text layouts: drawn where drawText centres a line, laid out once per
// text and font.
#include "instruments/kit/face_text.h"
#include "instruments/kit/sprites.h"
#include "instruments/kit/text_cache.h"
#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

using instruments::kit::TextCache;

// The canvas is a white 160 x 40 logical image, so dark text stands out against the red threshold
// used by ink().
QImage canvas(qreal dpr) {
    QImage img(QSize(160, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    return img;
}

// The pixels the text darkens, and how much in all.
QRect ink(const QImage& img) {
    // Unites every pixel whose red is below 128 into one bounding rect. An image with no such
    // pixel gives an empty QRect.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}
double darkness(const QImage& img) {
    // Sums how far each pixel's red falls below white, so antialiasing shifts show up as a small
    // relative change.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += 255 - qRed(img.pixel(x, y));
    return sum;
}

struct CentredCase {
    const char* name;
    const char* text;
    qreal dpr;
    QRectF box;
};

class TextCacheCentredTest : public ::testing::TestWithParam<CentredCase> {};

TEST_P(TextCacheCentredTest, DrawsAsDrawTextCentresALine) {
    const CentredCase& c = GetParam();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    QImage expected = canvas(c.dpr), drawn = canvas(c.dpr);
    {
        QPainter p(&expected);
        p.setFont(font);
        p.setPen(Qt::black);
        // The reference is QPainter::drawText centring the line in the box.
        p.drawText(c.box, Qt::AlignCenter, QString::fromUtf8(c.text));
    }
    TextCache texts;
    texts.setFont(font);
    {
        QPainter p(&drawn);
        p.setPen(Qt::black);
        texts.drawCentred(p, c.box, QString::fromUtf8(c.text));
    }
    // The bounding box of the dark pixels must match exactly at every ratio.
    EXPECT_EQ(ink(drawn), ink(expected));
    // At 1x the very same pixels; at 2x drawText may put a glyph at another
    // fraction of a device pixel, which changes its antialiasing, not its ink.
    if (c.dpr == 1) {
        EXPECT_EQ(kvs::testing::differingPixels(expected, drawn, 8), 0);
    }
    // The total darkness must agree within 3 %.
    EXPECT_NEAR(darkness(drawn), darkness(expected), darkness(expected) * 0.03);
}

// The cases cover whole and half-pixel boxes, 1x and 2x, kerned pairs and a character the font
// lacks.
INSTANTIATE_TEST_SUITE_P(Texts, TextCacheCentredTest,
                         ::testing::Values(CentredCase{"NumberAtOne", "42.5 %", 1, QRectF(3, 2, 150, 30)},
                                           CentredCase{"NumberAtTwo", "42.5 %", 2, QRectF(3, 2, 150, 30)},
                                           CentredCase{"WordsOnHalfPixels", "79 Percent Complete", 1, QRectF(0.5, 4.5, 151, 21)},
                                           CentredCase{"WordsAtTwo", "79 Percent Complete", 2, QRectF(0.5, 4.5, 151, 21)},
                                           CentredCase{"KernedPairs", "AVAWAY To", 1, QRectF(3, 2, 150, 30)},
                                           CentredCase{"ACharacterTheFontLacks", "42 \xe2\x98\x83 %", 1, QRectF(3, 2, 150, 30)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCache, LaysOutEachTextOnceUntilTheFontChanges) {
    TextCache texts;
    QFont font = instruments::kit::faceFont(12);
    texts.setFont(font);
    QImage img = canvas(1);
    QPainter p(&img);
    // Three rounds over three texts: only the first round lays out, so layouts() is 3.
    for (int round = 0; round < 3; ++round)
        for (const char* t : {"10 %", "11 %", "12 %"}) texts.drawCentred(p, QPointF(80, 20), QString::fromLatin1(t));
    EXPECT_EQ(texts.layouts(), 3);
    // advance() gives the same width as QFontMetricsF for that font.
    EXPECT_DOUBLE_EQ(texts.advance(QStringLiteral("11 %")), QFontMetricsF(font).horizontalAdvance(QStringLiteral("11 %")));
    // Setting an equal font again keeps the three texts.
    texts.setFont(font);
    EXPECT_EQ(texts.size(), 3) << "the same font keeps the texts";
    font.setPixelSize(20);
    texts.setFont(font);
    // A different pixel size empties the cache, so the next draw lays out once more, making 4.
    EXPECT_EQ(texts.size(), 0);
    texts.drawCentred(p, QPointF(80, 20), QStringLiteral("10 %"));
    EXPECT_EQ(texts.layouts(), 4);
}

TEST(TextCache, StartsAfreshRatherThanGrowingWithoutEnd) {
    TextCache texts;
    texts.setFont(instruments::kit::faceFont(10));
    // kMaxTexts + 10 distinct texts go in, yet the size stays within the limit and a later lookup
    // still yields a width.
    for (int i = 0; i < TextCache::kMaxTexts + 10; ++i) texts.advance(QString::number(i));
    EXPECT_LE(texts.size(), TextCache::kMaxTexts);
    EXPECT_GT(texts.advance(QStringLiteral("7")), 0);
}

// Labels as kept pictures: drawn as drawCentred draws the text and its shadow
// at a baseline on whole device pixels, from one picture per text and look
// however the label moves (a text without a shadow drawn as it is the first
// time, with the same pixels); drawn directly by a painter that turns.
struct LabelCase {
    const char* name;
    qreal dpr;
    QPointF centre;
    bool shadow;
};

class TextCacheLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TextCacheLabelTest, DrawsAsTheTextOnWholePixelsAndKeepsOnePicture) {
    const LabelCase& c = GetParam();
    TextCache texts;
    texts.setFont(instruments::kit::faceFont(12));
    const QString text = QStringLiteral("47.98 Percent");
    const QColor color(250, 250, 240), shadow = c.shadow ? QColor(0, 0, 0, 120) : QColor();
    const QPointF offset(0.8, 0.8);

    // The baseline drawCentred would use, moved onto whole device pixels.
    const double advance = texts.advance(text), h = texts.lineHeight();
    const QFontMetricsF fm(texts.font());
    const QPointF base(c.centre.x() - advance / 2, c.centre.y() - h / 2 + fm.ascent());
    // Example at 2x: a base x of 52.37 becomes round(104.74) / 2 = 52.5.
    const QPointF snapped(std::round(base.x() * c.dpr) / c.dpr, std::round(base.y() * c.dpr) / c.dpr);
    // Shifting the centre by the snap makes drawCentred draw the reference at the snapped
    // baseline.
    const QPointF centre = c.centre + (snapped - base);

    QImage expected = canvas(c.dpr);
    expected.fill(QColor(40, 90, 160));
    // Copied from the filled canvas, so both paintings start from the same background.
    QImage drawn = expected;
    {
        QPainter p(&expected);
        // The shadow is drawn first, 0.8 px down and right, and then the text is drawn over it.
        if (c.shadow) {
            p.setPen(shadow);
            texts.drawCentred(p, centre, text, offset);
        }
        p.setPen(color);
        texts.drawCentred(p, centre, text);
    }
    // Kept sprites are dropped so the label's picture is rendered afresh. Renders are counted from
    // before.
    instruments::kit::clearSprites();
    const int before = instruments::kit::spriteStats().renders;
    {
        QPainter p(&drawn);
        texts.drawLabel(p, c.centre, text, color, shadow, offset);
    }
    EXPECT_EQ(kvs::testing::differingPixels(expected, drawn, 2), 0);

    // Moved by a fraction of a pixel and back, and drawn again: one picture, the same pixels.
    for (const QPointF move : {QPointF(0.3 / c.dpr, 0.2 / c.dpr), QPointF(0, 0)}) {
        QImage again = canvas(c.dpr);
        again.fill(QColor(40, 90, 160));
        QPainter p(&again);
        texts.drawLabel(p, c.centre + move, text, color, shadow, offset);
        p.end();
        if (move.isNull()) {
            EXPECT_EQ(kvs::testing::differingPixels(again, drawn), 0);
        }
    }
    // One render covers all three draws of this look.
    EXPECT_EQ(instruments::kit::spriteStats().renders - before, 1);

    // Another colour is another picture.
    QImage other = canvas(c.dpr);
    // Black is a new look: three draws add only one render.
    for (int round = 0; round < 3; ++round) {
        QPainter p(&other);
        texts.drawLabel(p, c.centre, text, Qt::black, shadow, offset);
    }
    EXPECT_EQ(instruments::kit::spriteStats().renders - before, 2);
}

INSTANTIATE_TEST_SUITE_P(Labels, TextCacheLabelTest,
                         ::testing::Values(LabelCase{"PlainAtOne", 1, QPointF(80.3, 20.4), false},
                                           LabelCase{"ShadowedAtOne", 1, QPointF(79.6, 19.7), true},
                                           LabelCase{"ShadowedAtTwo", 2, QPointF(80.3, 20.45), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCache, ALabelOnATurnedPainterIsDrawnDirectly) {
    TextCache texts;
    texts.setFont(instruments::kit::faceFont(12));
    QImage expected = canvas(1), drawn = canvas(1);
    for (QImage* img : {&expected, &drawn}) {
        QPainter p(img);
        // Both images get the same rotated painter. The label must take no render and must match
        // drawCentred exactly.
        p.translate(80, 20);
        p.rotate(20);
        if (img == &expected) {
            p.setPen(Qt::black);
            texts.drawCentred(p, QPointF(0, 0), QStringLiteral("48 %"));
        } else {
            const int before = instruments::kit::spriteStats().renders;
            texts.drawLabel(p, QPointF(0, 0), QStringLiteral("48 %"), Qt::black);
            EXPECT_EQ(instruments::kit::spriteStats().renders, before);
        }
    }
    EXPECT_EQ(kvs::testing::differingPixels(expected, drawn), 0);
}

}  // namespace
