/*
 * Draws text in a symbol font as shapes instead of glyphs. isSymbolFont matches the trimmed name
 * without regard to case, symbolShape maps each character code to a shape or None, and
 * drawSymbolText gives each character one square cell of the pixel size for drawGlyph to paint.
 * Characters with no shape still take a cell.
 */
#include "instruments/kit/symbol_glyphs.h"

#include "instruments/kit/colors.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace instruments::kit {

bool isSymbolFont(const QString& fontName) {
    return fontName.trimmed().compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
}

SymbolShape symbolShape(QChar c) {
    switch (c.unicode()) {
    case 'l': return SymbolShape::Circle;
    case 'n': return SymbolShape::Square;
    case 'u': return SymbolShape::Diamond;
    case 0xA1: return SymbolShape::HollowCircle;
    case 'o': return SymbolShape::HollowSquare;
    case 0xAB: return SymbolShape::Star;
    default: return SymbolShape::None;
    }
}

// Matches drawSymbolText's layout: 3 characters at 12 px are 36 px wide.
double symbolTextWidth(const QString& text, double pixelSize) { return text.size() * pixelSize; }

namespace {

// Ten points 36 degrees apart, starting straight up at -90 degrees, alternate between r and 0.42 r
// to give a five-pointed star.
QPainterPath starPath(QPointF c, double r) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const double a = (k * 36.0 - 90.0) * M_PI / 180.0;
        const double rr = k % 2 ? r * 0.42 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (k == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void drawGlyph(QPainter& p, const QRectF& cell, SymbolShape s, const QColor& color) {
    const QPointF c = cell.center();
    // Example for a 20 px cell: h is 7.2, so a solid circle has radius 7.2 and a 0.6 px edge, and
    // a hollow one has radius 6.41 with a 1.58 px pen.
    const double h = cell.height() * 0.36;  // half the shape's size
    const QColor edge = shade(color, 0.6);
    p.setBrush(color);
    p.setPen(QPen(edge, std::max(0.6, h * 0.08)));
    switch (s) {
    case SymbolShape::None: return;
    case SymbolShape::Circle: p.drawEllipse(c, h, h); return;
    case SymbolShape::Square: p.drawRoundedRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h), h * 0.12, h * 0.12); return;
    case SymbolShape::Diamond: p.drawPolygon(QPolygonF{{c.x(), c.y() - h * 1.2}, {c.x() + h, c.y()}, {c.x(), c.y() + h * 1.2}, {c.x() - h, c.y()}}); return;
    case SymbolShape::Star: p.drawPath(starPath(c, h * 1.15)); return;
    case SymbolShape::HollowCircle:
    case SymbolShape::HollowSquare: break;
    }
    // Hollow shapes use the pen alone, in the fill colour.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, std::max(1.0, h * 0.22)));
    const double i = h * 0.89;
    if (s == SymbolShape::HollowCircle) p.drawEllipse(c, i, i);
    else p.drawRect(QRectF(c.x() - i, c.y() - i, 2 * i, 2 * i));
}

}  // namespace

void drawSymbolText(QPainter& p, const QRectF& box, const QString& text, double px, const QColor& color) {
    // Keeps the brush and pen that drawGlyph sets, even for None, from leaking to the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    double x = box.left();
    const double top = box.center().y() - px / 2;
    for (QChar ch : text) {
        drawGlyph(p, QRectF(x, top, px, px), symbolShape(ch), color);
        x += px;
    }
    p.restore();
}

}  // namespace instruments::kit
