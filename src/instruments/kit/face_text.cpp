/*
 * Builds the face font, formats numeral values and draws captions centred on a point.
 */
#include "instruments/kit/face_text.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

QFont faceFont(double px, bool bold) {
    QFont f(kvs::mappedFontFamily(QStringLiteral("Arial")));
    // The pixel size rounds to the nearest whole number and is at least 1: 10.6 gives 11, and 0.3
    // gives 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString numeralText(double v) {
    // NaN and infinities give an empty text, which drawText skips.
    if (!std::isfinite(v)) return QString();
    // Values within 1e-9 of a whole number (and below 1e15 in size) print as integers, so
    // 2.0000000001 gives "2". Others keep up to six significant digits, so 1/3 gives "0.333333".
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15)
        return QString::number(static_cast<long long>(std::llround(v)));
    return QString::number(v, 'g', 6);
}

void drawText(QPainter& p, QPointF c, const QString& text, const QFont& font, const QColor& color) {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF fm(font);
    // The box is four pixels wider than the text and two line heights tall, centred on c, so
    // AlignCenter puts the text's middle on c.
    const double w = fm.horizontalAdvance(text) + 4;
    p.drawText(QRectF(c.x() - w / 2, c.y() - fm.height(), w, 2 * fm.height()), Qt::AlignCenter, text);
    p.restore();
}

}  // namespace instruments::kit
