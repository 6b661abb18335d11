/*
 * Draws indicator lamps and segmented level bars. paintLamp paints one lamp in layers: a halo when
 * it is lit and glowing, then a bevel ring, then the body filled with a radial gradient from the
 * highlight to the lamp colour. drawLamp caches that painting under a key hashed from the style
 * fields the painting uses. drawLevelBar caches a whole bar per lit count and draws each segment
 * as a lamp whose on colour comes from the zones.
 */
#include "instruments/kit/lamp.h"

#include "instruments/kit/box_polygon.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"
#include "platform/picture_cache.h"

#include <QHashFunctions>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {

// With glow set, this share of the shorter side is kept on each edge for the halo: a 40x20 rect
// loses 4 on every edge.
constexpr double kHaloShare = 0.2;  // halo width / shorter side, when the lamp glows

QPainterPath bodyPath(const QRectF& b, const LampStyle& s) {
    // Round gives the largest circle centred in the rect. Rect rounds the corners by corner times
    // the shorter side. Polygon places boxPoints in the rect.
    QPainterPath path;
    switch (s.shape) {
    case LampShape::Round: {
        const double r = std::min(b.width(), b.height()) / 2;
        path.addEllipse(b.center(), r, r);
        break;
    }
    case LampShape::Rect: {
        const double c = std::min(b.width(), b.height()) * s.corner;
        path.addRoundedRect(b, c, c);
        break;
    }
    case LampShape::Polygon:
        // With fewer than three points the path stays empty.
        if (s.boxPoints.size() >= 3) path.addPolygon(placeInBox(s.boxPoints, b));
        path.closeSubpath();
        break;
    }
    return path;
}

// Every invalid colour hashes as zero.
QRgb rgbOf(const QColor& c) { return c.isValid() ? c.rgba() : 0u; }

QString lookKey(const LampStyle& s, bool lit) {
    // Glow enters the key only when the lamp is lit, and box points enter it only for Polygon,
    // matching what paintLamp draws.
    size_t h = qHashMulti(0, static_cast<int>(s.shape), rgbOf(s.colorFor(lit)), rgbOf(s.highlightFor(lit)), s.highlightReach,
                          s.highlightOffset, s.glow && lit, s.bevel, rgbOf(s.bevelColor), rgbOf(s.rim));
    h = qHashMulti(h, s.rimWidth, s.corner);
    if (s.shape == LampShape::Polygon)
        for (const QPointF& pt : s.boxPoints) h = qHashMulti(h, pt.x(), pt.y());
    return QStringLiteral("lamp|") + QString::number(h, 36);
}

}  // namespace

// Without an explicit off colour, the on colour is mixed with a dark grey.
QColor LampStyle::offColor() const { return off.isValid() ? off : mix(on, QColor(30, 30, 30), 0.72); }

QColor LampStyle::highlightFor(bool lit) const {
    const QColor h = lit ? onHighlight : offHighlight;
    if (h.isValid()) return h;
    // An unset highlight is the lamp colour mixed toward white, more strongly when lit.
    return mix(colorFor(lit), Qt::white, lit ? 0.6 : 0.35);
}

QRectF lampBodyRect(const QRectF& r, const LampStyle& s) {
    QRectF b = r;
    if (s.glow) {
        // The halo share is taken from the outer rect, before the bevel inset.
        const double halo = std::min(r.width(), r.height()) * kHaloShare;
        b = b.adjusted(halo, halo, -halo, -halo);
    }
    if (s.bevel > 0) b = b.adjusted(s.bevel, s.bevel, -s.bevel, -s.bevel);
    // A round body is squared to its smaller side about its centre, so a 30x20 body becomes 20x20.
    if (s.shape == LampShape::Round) {
        const double d = std::min(b.width(), b.height());
        b = QRectF(b.center().x() - d / 2, b.center().y() - d / 2, d, d);
    }
    return b;
}

void paintLamp(QPainter& p, const QRectF& r, const LampStyle& s, bool lit) {
    const QRectF body = lampBodyRect(r, s);
    // Nothing is drawn when the insets leave no body.
    if (body.width() <= 0 || body.height() <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = body.center();
    // The gradient radius is half the longer side, so it reaches the ends of a wide rect lamp.
    const double radius = std::max(body.width(), body.height()) / 2;
    const QColor color = s.colorFor(lit);
    if (s.glow && lit) {
        // A soft elliptical halo from the body's edge to the rect's edge.
        const double inner = std::clamp(std::min(body.width() / r.width(), body.height() / r.height()) * 0.8, 0.0, 0.95);
        QRadialGradient halo(QPointF(0, 0), 1);
        QColor from = color, to = color;
        from.setAlpha(150);
        to.setAlpha(0);
        halo.setColorAt(inner, from);
        halo.setColorAt(1, to);
        p.save();
        // Scaling a unit circle to the rect's half sides stretches the gradient into an ellipse
        // that fills r.
        p.translate(r.center());
        p.scale(r.width() / 2, r.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }
    if (s.bevel > 0) {
        const QRectF ring = body.adjusted(-s.bevel, -s.bevel, s.bevel, s.bevel);
        QLinearGradient metal(ring.topLeft(), ring.bottomRight());
        metal.setColorAt(0, s.bevelColor.lighter(150));
        metal.setColorAt(1, s.bevelColor.darker(180));
        LampStyle outline = s;
        // bodyPath multiplies corner by the shorter side of the rect it gets. Rescaling corner
        // here keeps the ring's corner radius equal to the body's.
        outline.corner = s.corner * std::min(body.width(), body.height()) / std::min(ring.width(), ring.height());
        p.setPen(Qt::NoPen);
        p.setBrush(metal);
        p.drawPath(bodyPath(ring, outline));
    }
    // highlightOffset moves the gradient's focus toward the top left by that share of the radius.
    const QPointF focus = c - QPointF(radius, radius) * s.highlightOffset;
    QRadialGradient g(focus, radius * s.highlightReach);
    g.setColorAt(0, s.highlightFor(lit));
    g.setColorAt(1, color);
    // A rim is stroked only when rimWidth is positive.
    p.setPen(s.rimWidth > 0 ? QPen(s.rim, s.rimWidth) : QPen(Qt::NoPen));
    p.setBrush(g);
    p.drawPath(bodyPath(body, s));
    p.restore();
}

void drawLamp(QPainter& p, const QRectF& r, const LampStyle& s, bool lit) {
    // The key covers the look only. The rect is passed to drawCached on its own, and paintLamp
    // paints into the local rect the callback receives.
    drawCached(p, lookKey(s, lit), r, [&](QPainter& lp, const QRectF& local) { paintLamp(lp, local, s, lit); });
}

int litSegmentCount(double fraction, int segments) {
    // Rounds to the nearest count: 0.45 of 10 segments lights 5. A fraction above 1 lights every
    // segment, and NaN or a value at or below zero lights none.
    if (segments <= 0 || !(fraction > 0)) return 0;
    return static_cast<int>(std::floor(std::min(fraction, 1.0) * segments + 0.5));
}

QColor levelSegmentColor(const LevelBarStyle& s, int i) {
    QColor c = s.lamp.on;
    // The last zone in the list whose from the segment's middle reaches wins. With 10 segments,
    // segment 7's middle is 0.75.
    const double middle = (i + 0.5) / std::max(1, s.segments);
    for (const LevelZone& z : s.zones)
        if (middle >= z.from) c = z.color;
    return c;
}

std::vector<QRectF> levelSegmentRects(const QRectF& r, const LevelBarStyle& s) {
    std::vector<QRectF> out;
    const int n = std::max(0, s.segments);
    if (n == 0 || r.isEmpty()) return out;
    const double length = s.vertical ? r.height() : r.width();
    // gap is the empty share of each pitch, clamped to [0, 0.9], and no gap follows the last
    // segment. A length of 100 with 4 segments and gap 0.2 gives a pitch of about 26.3 and a
    // segment of about 21.1.
    const double pitch = length / (n - std::clamp(s.gap, 0.0, 0.9));
    const double seg = pitch * (1 - std::clamp(s.gap, 0.0, 0.9));
    for (int i = 0; i < n; ++i) {
        const double from = i * pitch;
        // A vertical bar fills from the bottom unless reversed, and a horizontal one fills from
        // the left unless reversed. Segment 0 is always the first to light.
        const bool fromStart = s.vertical ? s.reversed : !s.reversed;  // top or left first
        const double a = fromStart ? from : length - from - seg;
        out.push_back(s.vertical ? QRectF(r.left(), r.top() + a, r.width(), seg) : QRectF(r.left() + a, r.top(), seg, r.height()));
    }
    return out;
}

void drawLevelBar(QPainter& p, const QRectF& r, const LevelBarStyle& s, int lit) {
    // The key covers the layout, the lit count, the zones and both lamp looks, since each of these
    // changes the bar's picture.
    size_t h = qHashMulti(0, s.segments, s.vertical, s.reversed, s.gap, rgbOf(s.background), lit);
    for (const LevelZone& z : s.zones) h = qHashMulti(h, z.from, rgbOf(z.color));
    const QString key = QStringLiteral("bar|") + QString::number(h, 36) + lookKey(s.lamp, true) + lookKey(s.lamp, false);
    // The whole bar is one picture per level; its segments share theirs.
    drawCached(p, key, r, [&](QPainter& bp, const QRectF& local) {
        if (s.background.isValid()) bp.fillRect(local, s.background);
        const std::vector<QRectF> rects = levelSegmentRects(local, s);
        const QRectF area = kvs::paintedArea(bp);
        LampStyle lamp = s.lamp;
        for (size_t i = 0; i < rects.size(); ++i) {
            // Segments whose rect, grown by 2, misses kvs::paintedArea(bp) are skipped.
            if (!rects[i].adjusted(-2, -2, 2, 2).intersects(area)) continue;
            const int index = static_cast<int>(i);
            lamp.on = levelSegmentColor(s, index);
            // Only the first `lit` segments are drawn lit.
            drawLamp(bp, rects[i], lamp, index < lit);
        }
    });
}

}  // namespace instruments::kit
