#pragma once
// Texts on instrument faces: the face font, number texts for numerals and
// captions placed by their centre.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace instruments::kit {

// The instruments' text font at a pixel size (antialiased, unhinted, so it
// scales evenly at every device pixel ratio).
QFont faceFont(double pixelSize, bool bold = false);

// Short number text for numerals: "0", "2.5", "1000".
QString numeralText(double v);

// Text centred on `centre`.
void drawText(QPainter& p, QPointF centre, const QString& text, const QFont& font, const QColor& color);

}  // namespace instruments::kit
