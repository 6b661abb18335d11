#pragma once
// Texts in a symbol font that is not installed, drawn as shapes: the common
// solid and hollow shapes of the Wingdings character codes, one glyph per
// character, each a square of the font's pixel size.
//
//   if (kit::isSymbolFont(fontName)) kit::drawSymbolText(p, box, text, pixelSize, color);

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace instruments::kit {

enum class SymbolShape { None, Circle, Square, Diamond, HollowCircle, HollowSquare, Star };

// Whether a font name stands for the symbol font drawn here.
bool isSymbolFont(const QString& fontName);
// The shape of one character code (None: a blank or a code without a shape).
SymbolShape symbolShape(QChar c);
// Width of `text` drawn at `pixelSize`: one square per character.
double symbolTextWidth(const QString& text, double pixelSize);
// The glyphs of `text` from the left of `box`, centred vertically.
void drawSymbolText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, const QColor& color);

}  // namespace instruments::kit
