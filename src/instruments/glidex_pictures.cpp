/*
 * Paints the textured backgrounds and slider thumbs for the glidex instruments with QPainter,
 * using fixed gradients and a repeatable noise function so the same inputs always give the same
 * picture. paintBackPicture fills a shape with flat color or a steel, wood or slate texture
 * clipped to the shape, then strokes a bevelled edge. paintThumbPicture dispatches to one of five
 * thumb drawers, each of which draws a shared drop shadow first and its body over it.
 * drawThumbPicture builds a cache key from the thumb style, orientation, side and color and routes
 * painting through kit::drawCached.
 */
#include "instruments/glidex_pictures.h"

#include "instruments/kit/colors.h"
#include "instruments/kit/picture_cache.h"
#include "platform/picture_cache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace instruments {

namespace {

// A repeatable fraction in [0, 1) for texture detail.
double noise(uint32_t i) {
    // Multiply, shift and xor steps scatter the bits of the index, so neighbouring indices give
    // unrelated fractions while a given index always gives the same one.
    uint32_t x = i * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Keeping only the low 24 bits and dividing by 2^24 bounds the result to [0, 1); for example
    // 0xFFFFFF gives 0.99999994.
    return static_cast<double>(x & 0xFFFFFF) / 16777216.0;
}

// The edge of a face: a dark outline and a light line just inside it.
void bevelEdge(QPainter& p, const QPainterPath& shape, const QColor& dark) {
    const QRectF b = shape.boundingRect();
    QLinearGradient light(b.topLeft(), b.bottomRight());
    light.setColorAt(0, QColor(255, 255, 255, 170));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(light), 2.0));
    p.drawPath(shape);
    // The dark pen is drawn second so it covers the centre of the wider light stroke, leaving only
    // the light fringe showing.
    p.setPen(QPen(dark, 1.0));
    p.drawPath(shape);
}

// Fills the bounding rect with a diagonal gradient and then draws one streak every 0.75 units down
// the plate, skipping rows outside the painted area plus a one-unit margin.
void steel(QPainter& p, const QRectF& b, const QRectF& area) {
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, QColor(226, 230, 235));
    g.setColorAt(0.45, QColor(186, 192, 200));
    g.setColorAt(0.55, QColor(198, 203, 210));
    g.setColorAt(1, QColor(132, 139, 149));
    p.fillRect(b, g);
    // Brushed streaks across the plate.
    for (int k = 0; k * 0.75 < b.height(); ++k) {
        const double y = b.top() + k * 0.75;
        if (y < area.top() - 1 || y > area.bottom() + 1) continue;
        const double n = noise(static_cast<uint32_t>(k));
        // Fractions below 0.5 give a faint white streak, and higher ones a faint dark streak whose
        // alpha rises from 10 to 30.
        const QColor c = n < 0.5 ? QColor(255, 255, 255, static_cast<int>(20 + 60 * n)) : QColor(40, 46, 56, static_cast<int>(10 + 40 * (n - 0.5)));
        // Each end is pulled in by up to 30% of the width, using separate noise offsets so the two
        // ends vary independently.
        const double x0 = b.left() + b.width() * 0.3 * noise(static_cast<uint32_t>(k + 7001));
        const double x1 = b.right() - b.width() * 0.3 * noise(static_cast<uint32_t>(k + 9001));
        p.setPen(QPen(c, 0.6));
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
    }
}

// The gradient and the grain run across whichever side is shorter, so a tall rect gets vertical
// grain and a wide one gets horizontal grain.
void wood(QPainter& p, const QRectF& b, const QRectF& area) {
    const bool tall = b.height() >= b.width();
    QLinearGradient g(b.topLeft(), tall ? b.topRight() : b.bottomLeft());
    g.setColorAt(0, QColor(122, 72, 36));
    g.setColorAt(0.5, QColor(168, 108, 58));
    g.setColorAt(1, QColor(112, 66, 32));
    p.fillRect(b, g);
    // Grain lines along the long side, each wandering a little.
    const double across = tall ? b.width() : b.height();
    const double along = tall ? b.height() : b.width();
    // About one line per 2.2 units with a floor of six: 22 units across gives 10 lines, and 8
    // units across gives 6.
    const int lines = std::max(6, static_cast<int>(across / 2.2));
    for (int k = 0; k < lines; ++k) {
        const double base = (k + 0.5) / lines * across;
        const double amp = 0.6 + 2.2 * noise(static_cast<uint32_t>(k * 3 + 1));
        const double wave = 0.015 + 0.03 * noise(static_cast<uint32_t>(k * 3 + 2));
        const double phase = 6.28 * noise(static_cast<uint32_t>(k * 3 + 3));
        const double n = noise(static_cast<uint32_t>(k + 500));
        p.setPen(QPen(n < 0.7 ? QColor(70, 38, 16, static_cast<int>(50 + 90 * n)) : QColor(214, 160, 100, 70), 0.5 + n));
        QPointF prev;
        // Walks the long side in steps of 4 and runs one past its end, so the last segment reaches
        // the far edge.
        for (double t = 0; t <= along + 4; t += 4) {
            const double off = base + amp * std::sin(phase + t * wave) + 0.6 * std::sin(t * 0.21 + k);
            const QPointF pt = tall ? QPointF(b.left() + off, b.top() + t) : QPointF(b.left() + t, b.top() + off);
            const double y0 = std::min(prev.y(), pt.y()), y1 = std::max(prev.y(), pt.y());
            // The t > 0 check skips the first point, whose prev is still the default. Segments
            // whose y span misses the painted area by more than 2 units are not drawn.
            if (t > 0 && y1 >= area.top() - 2 && y0 <= area.bottom() + 2) p.drawLine(prev, pt);
            prev = pt;
        }
    }
}

// The radial highlight sits 30% across and 25% down from the top left. Its radius is 0.9 times the
// longer side, so the far corner darkens toward the end colour.
void slate(QPainter& p, const QRectF& b, const QRectF& area) {
    QRadialGradient g(b.topLeft() + QPointF(b.width() * 0.3, b.height() * 0.25), std::max(b.width(), b.height()) * 0.9);
    g.setColorAt(0, QColor(86, 96, 110));
    g.setColorAt(1, QColor(34, 40, 50));
    p.fillRect(b, g);
    // One speck per 18 square units: a 60 by 30 rect gets 100.
    const int specks = static_cast<int>(b.width() * b.height() / 18);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < specks; ++k) {
        // Speck k takes its x and y from noise indices 2k and 2k+1, so each coordinate uses its
        // own index.
        const QPointF at(b.left() + b.width() * noise(static_cast<uint32_t>(2 * k)),
                         b.top() + b.height() * noise(static_cast<uint32_t>(2 * k + 1)));
        if (at.y() < area.top() - 1 || at.y() > area.bottom() + 1) continue;
        const double n = noise(static_cast<uint32_t>(k + 77777));
        p.setBrush(n < 0.5 ? QColor(200, 210, 225, 40) : QColor(10, 12, 16, 60));
        p.drawEllipse(at, 0.5 + n * 0.6, 0.5 + n * 0.6);
    }
}

}  // namespace

// An empty painted area falls back to the shape's bounding rect, so every texture row is drawn.
void paintBackPicture(QPainter& p, const QPainterPath& shape, BackPicture picture, const QColor& face) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = shape.boundingRect();
    const QRectF area = kvs::paintedArea(p).isEmpty() ? b : kvs::paintedArea(p);
    // With no picture, the face colour is filled directly and the bevel uses a darker shade of
    // that colour.
    if (picture == BackPicture::None) {
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawPath(shape);
        bevelEdge(p, shape, kit::shade(face, 0.45));
        p.restore();
        return;
    }
    // This nested save holds the clip only while the texture is drawn. Restoring it before
    // bevelEdge keeps the full edge stroke from being trimmed to the shape.
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    switch (picture) {
    case BackPicture::Steel: steel(p, b, area); break;
    case BackPicture::Wood: wood(p, b, area); break;
    case BackPicture::Slate: slate(p, b, area); break;
    case BackPicture::None: break;
    }
    p.restore();
    // Wood gets a brown outline and the other textures a blue-grey one.
    bevelEdge(p, shape, picture == BackPicture::Wood ? QColor(60, 32, 12) : QColor(40, 44, 52));
    p.restore();
}

namespace {

// A soft shadow under a thumb, down and to the right.
void thumbShadow(QPainter& p, const QPainterPath& outline) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The offset copy of the outline is drawn before the body, so the body covers all of it except
    // a sliver on the lower right.
    p.drawPath(outline.translated(1.0, 1.2));
}

void block(QPainter& p, const QRectF& r, bool vertical, const QColor& c) {
    QPainterPath outline;
    outline.addRoundedRect(r, 1.2, 1.2);
    thumbShadow(p, outline);
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, kit::shade(c, 1.18));
    g.setColorAt(1, kit::shade(c, 0.82));
    p.setBrush(g);
    p.setPen(QPen(kit::shade(c, 0.35), 0.8));
    p.drawPath(outline);
    // Bevel inset is 12% of the short side kept within 1 to 2.5; a 12 by 30 thumb gives 1.44.
    const double b = std::clamp(std::min(r.width(), r.height()) * 0.12, 1.0, 2.5);
    const QRectF in = r.adjusted(b, b, -b, -b);
    // The top and left inner edges are drawn in a lighter shade and the bottom and right in a
    // darker one, giving a raised look.
    p.setPen(QPen(kit::shade(c, 1.45), 0.8));
    p.drawLine(QPointF(in.left(), in.bottom()), in.topLeft());
    p.drawLine(in.topLeft(), QPointF(in.right(), in.top()));
    p.setPen(QPen(kit::shade(c, 0.55), 0.8));
    p.drawLine(QPointF(in.right(), in.top()), in.bottomRight());
    p.drawLine(in.bottomRight(), QPointF(in.left(), in.bottom()));
    // The grip line across the middle, where the value is read.
    const QPointF m = r.center();
    // The grip runs across the thumb, perpendicular to the drag axis, stopping two insets short of
    // each side.
    const QPointF d = vertical ? QPointF(r.width() / 2 - 2 * b, 0) : QPointF(0, r.height() / 2 - 2 * b);
    // A second line offset 0.8 units in a lighter shade sits beside the dark one, forming an
    // engraved groove.
    const QPointF o = vertical ? QPointF(0, 0.8) : QPointF(0.8, 0);
    p.setPen(QPen(kit::shade(c, 0.4), 1.0));
    p.drawLine(m - d, m + d);
    p.setPen(QPen(kit::shade(c, 1.5), 1.0));
    p.drawLine(m - d + o, m + d + o);
}

void fader(QPainter& p, const QRectF& r, bool vertical, const QColor& c) {
    // Corner radius is 18% of the short side, so wide and narrow faders keep the same proportions.
    const double rad = std::min(r.width(), r.height()) * 0.18;
    QPainterPath outline;
    outline.addRoundedRect(r, rad, rad);
    thumbShadow(p, outline);
    // Ridged cap: dark ends that catch the light, a flat middle.
    QLinearGradient g(vertical ? r.topLeft() : r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    const QColor base = kit::shade(c, 0.32);
    g.setColorAt(0.0, kit::shade(base, 2.4));
    g.setColorAt(0.12, kit::shade(base, 0.8));
    g.setColorAt(0.3, kit::shade(base, 1.7));
    g.setColorAt(0.44, kit::shade(base, 1.0));
    g.setColorAt(0.56, kit::shade(base, 1.0));
    g.setColorAt(0.7, kit::shade(base, 0.7));
    g.setColorAt(0.88, kit::shade(base, 1.5));
    g.setColorAt(1.0, kit::shade(base, 0.5));
    p.setBrush(g);
    p.setPen(QPen(QColor(12, 12, 14), 0.8));
    p.drawPath(outline);
    const QPointF m = r.center();
    const QPointF d = vertical ? QPointF(r.width() / 2 - 1.5, 0) : QPointF(0, r.height() / 2 - 1.5);
    // The white index line is at least 1 unit wide and otherwise 9% of the short side.
    p.setPen(QPen(QColor(250, 250, 250), std::max(1.0, std::min(r.width(), r.height()) * 0.09)));
    p.drawLine(m - d, m + d);
}

void knob(QPainter& p, const QRectF& r, const QColor& c) {
    const double rad = std::min(r.width(), r.height()) / 2;
    const QPointF m = r.center();
    QPainterPath outline;
    outline.addEllipse(m, rad, rad);
    thumbShadow(p, outline);
    // The highlight centre is moved up and left of the knob centre, and its radius of 1.5 times
    // the knob's lets the gradient reach past the rim.
    QRadialGradient g(m - QPointF(rad * 0.35, rad * 0.4), rad * 1.5);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.35, kit::mix(c, Qt::white, 0.35));
    g.setColorAt(1, kit::shade(c, 0.45));
    p.setBrush(g);
    p.setPen(QPen(kit::shade(c, 0.3), 0.8));
    p.drawPath(outline);
    // A knurled ring and a dimple.
    p.setPen(QPen(kit::shade(c, 0.55), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m, rad * 0.72, rad * 0.72);
    QRadialGradient d(m + QPointF(rad * 0.08, rad * 0.1), rad * 0.3);
    d.setColorAt(0, kit::shade(c, 0.6));
    d.setColorAt(1, kit::mix(c, Qt::white, 0.2));
    p.setBrush(d);
    p.setPen(Qt::NoPen);
    p.drawEllipse(m, rad * 0.26, rad * 0.26);
}

void gem(QPainter& p, const QRectF& r, const QColor& c) {
    const double rad = std::min(r.width(), r.height()) / 2;
    const QPointF m = r.center();
    QPolygonF outer, inner;
    for (int k = 0; k < 8; ++k) {
        // Vertices start at 22.5 degrees, so the octagon has flat edges facing up, down, left and
        // right.
        const double a = (k * 45.0 + 22.5) * M_PI / 180.0;
        outer << m + QPointF(std::cos(a), std::sin(a)) * rad;
        inner << m + QPointF(std::cos(a), std::sin(a)) * rad * 0.5;
    }
    QPainterPath outline;
    outline.addPolygon(outer);
    outline.closeSubpath();
    thumbShadow(p, outline);
    // A gold setting, then facets lit from the upper left.
    p.setPen(QPen(QColor(110, 80, 20), 0.8));
    p.setBrush(QColor(212, 170, 60));
    p.drawPath(outline);
    // The gold rim is 14% of the radius and at least 1 unit; the stone polygon is the outer
    // octagon scaled toward the centre by (rad - set) / rad.
    const double set = std::max(1.0, rad * 0.14);
    QPolygonF stone;
    for (const QPointF& q : outer) stone << m + (q - m) * ((rad - set) / rad);
    for (int k = 0; k < 8; ++k) {
        const QPointF a = stone[k], b = stone[(k + 1) % 8];
        const QPointF ia = inner[k], ib = inner[(k + 1) % 8];
        // Facet k's midpoint lies at k*45 + 45 degrees, and with y pointing down 225 degrees is
        // the upper left. Facet 4 gives cos 0 = 1 and shade factor 1.45, while facet 0 gives cos
        // 180 = -1 and factor 0.55.
        const double facing = std::cos(((k * 45.0 + 45) - 225) * M_PI / 180.0);  // light from the upper left
        p.setPen(Qt::NoPen);
        p.setBrush(kit::shade(c, 1.0 + 0.45 * facing));
        p.drawPolygon(QPolygonF{a, b, ib, ia});
    }
    QRadialGradient t(m - QPointF(rad * 0.15, rad * 0.2), rad * 0.6);
    t.setColorAt(0, kit::mix(c, Qt::white, 0.7));
    t.setColorAt(1, kit::shade(c, 1.1));
    p.setBrush(t);
    p.setPen(QPen(kit::shade(c, 0.6), 0.5));
    p.drawPolygon(inner);
}

// The before flag selects which end carries the point: the left end when vertical, the top end
// when not.
void pointer(QPainter& p, const QRectF& r, bool vertical, bool before, const QColor& c) {
    // A plate with a point towards the scale.
    QPolygonF poly;
    if (vertical) {
        // The tip length is 90% of the short side, so a thumb 10 units high gets a 9-unit taper.
        const double tip = r.height() * 0.9;
        if (before) poly << QPointF(r.left(), r.center().y()) << QPointF(r.left() + tip, r.top()) << r.topRight() << r.bottomRight() << QPointF(r.left() + tip, r.bottom());
        else poly << r.topLeft() << QPointF(r.right() - tip, r.top()) << QPointF(r.right(), r.center().y()) << QPointF(r.right() - tip, r.bottom()) << r.bottomLeft();
    } else {
        const double tip = r.width() * 0.9;
        if (before) poly << QPointF(r.center().x(), r.top()) << QPointF(r.right(), r.top() + tip) << r.bottomRight() << r.bottomLeft() << QPointF(r.left(), r.top() + tip);
        else poly << r.topLeft() << r.topRight() << QPointF(r.right(), r.bottom() - tip) << QPointF(r.center().x(), r.bottom()) << QPointF(r.left(), r.bottom() - tip);
    }
    QPainterPath outline;
    outline.addPolygon(poly);
    outline.closeSubpath();
    thumbShadow(p, outline);
    // The gradient runs along the same axis as the block thumb's, with the base colour in the
    // middle.
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, kit::shade(c, 1.35));
    g.setColorAt(0.5, c);
    g.setColorAt(1, kit::shade(c, 0.7));
    p.setBrush(g);
    p.setPen(QPen(kit::shade(c, 0.4), 0.8));
    p.drawPath(outline);
}

}  // namespace

void paintThumbPicture(QPainter& p, const QRectF& r, ThumbPicture picture, bool vertical, bool before, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // ThumbPicture::None draws nothing, but the painter state is still saved and restored.
    switch (picture) {
    case ThumbPicture::Block: block(p, r, vertical, c); break;
    case ThumbPicture::Fader: fader(p, r, vertical, c); break;
    case ThumbPicture::Knob: knob(p, r, c); break;
    case ThumbPicture::Gem: gem(p, r, c); break;
    case ThumbPicture::Pointer: pointer(p, r, vertical, before, c); break;
    case ThumbPicture::None: break;
    }
    p.restore();
}

void drawThumbPicture(QPainter& p, const QRectF& r, ThumbPicture picture, bool vertical, bool before, const QColor& c) {
    // Nothing is drawn or cached for the None style or an empty rect.
    if (picture == ThumbPicture::None || r.isEmpty()) return;
    // The key holds the style, orientation, side and colour, with the colour as hex RGBA including
    // alpha, so thumbs differing in any of these get separate cache entries.
    const QString key = QStringLiteral("glidex/thumb|%1|%2|%3|%4")
                            .arg(static_cast<int>(picture))
                            .arg(vertical ? 1 : 0)
                            .arg(before ? 1 : 0)
                            .arg(c.rgba(), 0, 16);
    // The lambda captures by reference and paints into the cache painter's local rect rather than
    // r.
    kit::drawCached(p, key, r, [&](QPainter& cp, const QRectF& local) { paintThumbPicture(cp, local, picture, vertical, before, c); }, 2.5);
}

}  // namespace instruments
