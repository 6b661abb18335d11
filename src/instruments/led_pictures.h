#pragma once
// The drawn faces of LEDs: a glass bulb, a panel lamp with a ribbed lens in a
// bezel and a chip LED, each lit or dark in its colour.

#include <QColor>
#include <QSizeF>

class QPainter;

namespace instruments {

enum class LedPicture { Bulb, PanelLamp, Chip };

void drawLedPicture(QPainter& p, QSizeF size, LedPicture kind, const QColor& color, bool lit);

}  // namespace instruments
