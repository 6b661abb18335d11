// Kept text layouts: drawn where drawText centres a line, laid out once per
// text and font.
#include "instruments/kit/face_text.h"
#include "instruments/kit/text_cache.h"
#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

using instruments::kit::TextCache;

QImage canvas(qreal dpr) {
    QImage img(QSize(160, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    return img;
}

// The pixels the text darkens, and how much in all.
QRect ink(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}
double darkness(const QImage& img) {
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
        p.drawText(c.box, Qt::AlignCenter, QString::fromUtf8(c.text));
    }
    TextCache texts;
    texts.setFont(font);
    {
        QPainter p(&drawn);
        p.setPen(Qt::black);
        texts.drawCentred(p, c.box, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(ink(drawn), ink(expected));
    // At 1x the very same pixels; at 2x drawText may put a glyph at another
    // fraction of a device pixel, which changes its antialiasing, not its ink.
    if (c.dpr == 1) {
        EXPECT_EQ(kvs::testing::differingPixels(expected, drawn, 8), 0);
    }
    EXPECT_NEAR(darkness(drawn), darkness(expected), darkness(expected) * 0.03);
}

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
    for (int round = 0; round < 3; ++round)
        for (const char* t : {"10 %", "11 %", "12 %"}) texts.drawCentred(p, QPointF(80, 20), QString::fromLatin1(t));
    EXPECT_EQ(texts.layouts(), 3);
    EXPECT_DOUBLE_EQ(texts.advance(QStringLiteral("11 %")), QFontMetricsF(font).horizontalAdvance(QStringLiteral("11 %")));
    texts.setFont(font);
    EXPECT_EQ(texts.size(), 3) << "the same font keeps the texts";
    font.setPixelSize(20);
    texts.setFont(font);
    EXPECT_EQ(texts.size(), 0);
    texts.drawCentred(p, QPointF(80, 20), QStringLiteral("10 %"));
    EXPECT_EQ(texts.layouts(), 4);
}

TEST(TextCache, StartsAfreshRatherThanGrowingWithoutEnd) {
    TextCache texts;
    texts.setFont(instruments::kit::faceFont(10));
    for (int i = 0; i < TextCache::kMaxTexts + 10; ++i) texts.advance(QString::number(i));
    EXPECT_LE(texts.size(), TextCache::kMaxTexts);
    EXPECT_GT(texts.advance(QStringLiteral("7")), 0);
}

}  // namespace
