#pragma once
// Short texts in one font that a face draws again and again (the labels of a
// moving value): each text becomes a run of glyphs once, from the font's own
// glyphs and kerned advances without shaping, and is kept, so that a paint
// only draws glyphs. Drawn where QPainter::drawText with Qt::AlignCenter would
// put it. A text with a character the font lacks is laid out as drawText does.
//
//   kit::TextCache labels_;                         // a member
//   labels_.setFont(font);                          // the look changed: a new font drops the texts
//   labels_.drawCentred(p, box, text);              // in the painter's pen
//   labels_.drawLabel(p, centre, text, colour);     // a kept picture of the text
//   labels_.advance(text);                          // the width the text takes

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <array>

class QPainter;

namespace instruments::kit {

class TextCache {
public:
    // Texts kept before the cache starts afresh (a moving value's labels repeat).
    static constexpr int kMaxTexts = 2000;

    // Sets the font; the texts kept in another font are dropped.
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    double lineHeight() const { return height_; }

    double advance(const QString& text);
    // Draws `text` centred in `box` with the painter's pen.
    void drawCentred(QPainter& p, const QRectF& box, const QString& text);
    // Drawn centred on `centre` moved by `offset` (a shadow under the text).
    void drawCentred(QPainter& p, QPointF centre, const QString& text, QPointF offset = {});
    // Draws `text` centred on `centre` in `color`, over `shadow` moved by
    // `shadowOffset` when that colour is valid, as drawCentred draws them but
    // with the baseline on whole device pixels, as one kept picture (a sprite)
    // per text and look, so that a label drawn again, moved or not, is one blit
    // instead of two runs of glyphs. A text without a shadow gets its picture
    // when it is drawn a second time in its colour.
    void drawLabel(QPainter& p, QPointF centre, const QString& text, const QColor& color,
                   const QColor& shadow = {}, QPointF shadowOffset = {});

    int size() const { return static_cast<int>(texts_.size()); }
    int layouts() const { return layouts_; }  // texts laid out so far

private:
    struct Laid {
        QGlyphRun glyphs;    // empty: the text is shaped (`shaped`)
        QStaticText shaped;
        double advance = 0;
        QRectF ink;          // the glyphs' bounds from the start of the baseline
        quint64 serial = 0;  // names this text in this font among every cache's
        mutable std::array<quint64, 2> looks{};  // the colours it was last drawn in without a shadow
    };
    const Laid& laid(const QString& text);
    QFont font_;
    QRawFont raw_;
    double height_ = 0, ascent_ = 0;
    QHash<QString, Laid> texts_;
    int layouts_ = 0;
};

}  // namespace instruments::kit
