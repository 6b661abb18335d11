#include "instruments/kit/text_cache.h"

#include "instruments/kit/sprites.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>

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
    static std::atomic<quint64> serials{0};
    Laid l;
    l.serial = ++serials;
    const QList<quint32> glyphs = raw_.isValid() ? raw_.glyphIndexesForString(text) : QList<quint32>();
    if (!glyphs.isEmpty() && !glyphs.contains(0u)) {
        QList<QPointF> at;
        at.reserve(glyphs.size());
        double x = 0;
        for (const QPointF& a : raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances)) {
            at.push_back(QPointF(x, 0));
            x += a.x();
        }
        for (qsizetype k = 0; k < glyphs.size(); ++k) l.ink |= raw_.boundingRect(glyphs[k]).translated(at[k]);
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

void TextCache::drawLabel(QPainter& p, QPointF centre, const QString& text, const QColor& color, const QColor& shadow,
                          QPointF shadowOffset) {
    if (text.isEmpty()) return;
    const auto direct = [&] {
        if (shadow.isValid()) {
            p.setPen(shadow);
            drawCentred(p, centre, text, shadowOffset);
        }
        p.setPen(color);
        drawCentred(p, centre, text);
    };
    const Laid& l = laid(text);
    if (l.glyphs.isEmpty()) return direct();
    QPointF baseline(centre.x() - l.advance / 2, centre.y() - height_ / 2 + ascent_);
    // The baseline on whole device pixels: a label that moves keeps its one picture.
    if (const QTransform t = p.deviceTransform(); t.type() <= QTransform::TxScale && t.isInvertible()) {
        const QPointF d = t.map(baseline);
        baseline = t.inverted().map(QPointF(std::round(d.x()), std::round(d.y())));
    }
    constexpr quint64 kLabel = 0x6c6162656cULL;  // keeps labels apart from other sprites
    SpriteKey key;
    key.add(kLabel).add(l.serial).add(static_cast<quint64>(color.rgba64()));
    QRectF bounds = l.ink;
    if (shadow.isValid()) {
        key.add(static_cast<quint64>(shadow.rgba64())).add(shadowOffset.x()).add(shadowOffset.y());
        bounds |= l.ink.translated(shadowOffset);
    }
    // Room for the antialiased fringes and for hinting at other ratios.
    bounds.adjust(-2, -2, 2, 2);
    const QGlyphRun& glyphs = l.glyphs;
    const auto paint = [&](QPainter& sp, QPointF at) {
        if (shadow.isValid()) {
            sp.setPen(shadow);
            sp.drawGlyphRun(at + shadowOffset, glyphs);
        }
        sp.setPen(color);
        sp.drawGlyphRun(at, glyphs);
    };
    // A text seen once in this colour (a value passing by) is drawn as it is;
    // the picture is made when it comes again. Without a shadow both give the
    // same pixels (with one they differ in rounding, so it is always a picture).
    if (!shadow.isValid() && std::find(l.looks.begin(), l.looks.end(), key.words[2]) == l.looks.end()) {
        // Two colours kept: a bar's label shows in one over the track and another over the fill.
        l.looks[1] = l.looks[0];
        l.looks[0] = key.words[2];
        return paint(p, baseline);
    }
    // Labels come back (a shown value is repainted with its bar), so their pictures are kept at once.
    if (!drawSprite(p, baseline, bounds, key, [&](QPainter& sp) { paint(sp, QPointF(0, 0)); }, Keep::Now)) direct();
}

}  // namespace instruments::kit
