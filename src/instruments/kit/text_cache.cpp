#include "instruments/kit/text_cache.h"

#include <QFontMetricsF>
#include <QPainter>

namespace instruments::kit {

void TextCache::setFont(const QFont& font) {
    if (font == font_ && height_ > 0) return;
    font_ = font;
    const QFontMetricsF fm(font_);
    height_ = fm.height();
    texts_.clear();
}

const TextCache::Laid& TextCache::laid(const QString& text) {
    if (const auto it = texts_.constFind(text); it != texts_.constEnd()) return *it;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    Laid l;
    l.text.setText(text);
    l.text.setTextFormat(Qt::PlainText);
    l.text.prepare(QTransform(), font_);
    l.advance = QFontMetricsF(font_).horizontalAdvance(text);
    ++layouts_;
    return *texts_.insert(text, l);
}

double TextCache::advance(const QString& text) { return laid(text).advance; }

void TextCache::drawCentred(QPainter& p, const QRectF& box, const QString& text) {
    drawCentred(p, box.center(), text);
}

void TextCache::drawCentred(QPainter& p, QPointF centre, const QString& text, QPointF offset) {
    if (text.isEmpty()) return;
    const Laid& l = laid(text);
    if (p.font() != font_) p.setFont(font_);
    // As drawText centres a line: its advance across, its ascent plus descent down.
    const QPointF topLeft(centre.x() - l.advance / 2, centre.y() - height_ / 2);
    p.drawStaticText(topLeft + offset, l.text);
}

}  // namespace instruments::kit
