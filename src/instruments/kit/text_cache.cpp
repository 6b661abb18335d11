#include "instruments/kit/text_cache.h"

#include <QFontMetricsF>
#include <QPainter>

namespace instruments::kit {

void TextCache::setFont(const QFont& font) {
    if (font == font_ && height_ > 0) return;
    font_ = font;
    raw_ = QRawFont::fromFont(font_);
    const QFontMetricsF fm(font_);
    height_ = fm.height();
    ascent_ = fm.ascent();
    texts_.clear();
}

const TextCache::Laid& TextCache::laid(const QString& text) {
    if (const auto it = texts_.constFind(text); it != texts_.constEnd()) return *it;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    ++layouts_;
    Laid l;
    const QList<quint32> glyphs = raw_.isValid() ? raw_.glyphIndexesForString(text) : QList<quint32>();
    if (!glyphs.isEmpty() && !glyphs.contains(0u)) {
        QList<QPointF> at;
        at.reserve(glyphs.size());
        double x = 0;
        for (const QPointF& a : raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances)) {
            at.push_back(QPointF(x, 0));
            x += a.x();
        }
        l.glyphs.setRawFont(raw_);
        l.glyphs.setGlyphIndexes(glyphs);
        l.glyphs.setPositions(at);
        l.advance = x;
    } else {
        l.shaped.setText(text);
        l.shaped.setTextFormat(Qt::PlainText);
        l.shaped.prepare(QTransform(), font_);
        l.advance = QFontMetricsF(font_).horizontalAdvance(text);
    }
    return *texts_.insert(text, l);
}

double TextCache::advance(const QString& text) { return laid(text).advance; }

void TextCache::drawCentred(QPainter& p, const QRectF& box, const QString& text) {
    drawCentred(p, box.center(), text);
}

void TextCache::drawCentred(QPainter& p, QPointF centre, const QString& text, QPointF offset) {
    if (text.isEmpty()) return;
    const Laid& l = laid(text);
    // As drawText centres a line: its advance across, its ascent plus descent down.
    const QPointF topLeft = QPointF(centre.x() - l.advance / 2, centre.y() - height_ / 2) + offset;
    if (!l.glyphs.isEmpty()) {
        p.drawGlyphRun(topLeft + QPointF(0, ascent_), l.glyphs);
        return;
    }
    if (p.font() != font_) p.setFont(font_);
    p.drawStaticText(topLeft, l.shaped);
}

}  // namespace instruments::kit
