// Symbol font texts drawn as shapes.
#include "instruments/kit/symbol_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using namespace instruments::kit;

TEST(SymbolGlyphs, CodesMapToTheirShapes) {
    const std::pair<QChar, SymbolShape> cases[] = {
        {QChar('l'), SymbolShape::Circle},  {QChar('n'), SymbolShape::Square},      {QChar('u'), SymbolShape::Diamond},
        {QChar('o'), SymbolShape::HollowSquare}, {QChar(0xA1), SymbolShape::HollowCircle}, {QChar(0xAB), SymbolShape::Star},
        {QChar(' '), SymbolShape::None},    {QChar('A'), SymbolShape::None}};
    // 0xA1 and 0xAB map to the hollow circle and the star. Codes outside the table, such as 'A',
    // map to None.
    for (const auto& [c, shape] : cases) EXPECT_EQ(symbolShape(c), shape) << int(c.unicode());
    // A name with a leading space and in lower case still counts as a symbol font.
    EXPECT_TRUE(isSymbolFont(" wingdings"));
    EXPECT_FALSE(isSymbolFont("Arial"));
    // Each character is as wide as the size, so two characters at 12 give 24.
    EXPECT_DOUBLE_EQ(symbolTextWidth("nn", 12), 24);
}

TEST(SymbolGlyphs, EachCharacterFillsItsOwnSquare) {
    QImage img(60, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // At size 20 each character gets a 20 px square: the square at 0-20, the blank at 20-40
        // and the circle at 40-60. The point (42, 3) lies in the circle's square but outside its
        // round.
        drawSymbolText(p, QRectF(0, 0, 60, 20), QStringLiteral("n l"), 20, QColor(0, 0, 255));
    }
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 0, 255)) << "the square";
    EXPECT_EQ(img.pixelColor(30, 10), QColor(Qt::white)) << "a blank draws nothing";
    EXPECT_EQ(img.pixelColor(50, 10), QColor(0, 0, 255)) << "the circle";
    EXPECT_EQ(img.pixelColor(42, 3), QColor(Qt::white)) << "outside the circle";
}

}  // namespace
