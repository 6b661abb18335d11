/*
 * Provides shared drawing helpers for the instruments: angle geometry, colour shading and mixing,
 * bezels, arcs, bands, ticks, numerals, needles, hubs, markers and centred text. Angles run with 0
 * degrees pointing up and grow clockwise. The dial helpers take an ArcSpec and use its angleAt to
 * turn a fraction along the arc into an angle, which polar turns into a point. Pixmaps are cached
 * in two places: drawHub keeps a process-wide sprite table keyed by radius, colour and ratio, and
 * FaceCache keeps one pixmap, rebuilt only when the size, ratio or dirty flag calls for it.
 * effectiveDpr supplies the ratio that both caches key on.
 */
#include "instruments/draw_kit.h"

#include "platform/fonts.h"

#include <QConicalGradient>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

QPointF polar(QPointF c, double r, double deg) {
    // Screen y grows downwards, so subtracting the cosine makes 0 degrees point up, and angles
    // turn clockwise. For example, r 10 at 90 degrees from (0,0) gives (10,0).
    return {c.x() + r * std::sin(rad(deg)), c.y() - r * std::cos(rad(deg))};
}

double angleOf(QPointF c, QPointF p) {
    // This is the inverse of polar: atan2 of (dx, -dy) makes up 0 and right 90. Negative results
    // move into 0..360, so a point straight left gives -90, which becomes 270.
    double a = std::atan2(p.x() - c.x(), -(p.y() - c.y())) * 180.0 / kPi;
    return a < 0 ? a + 360.0 : a;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // t is the projection of p onto the segment, clamped to its ends. A zero-length segment falls
    // back to the distance from a.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

QColor shade(const QColor& c, double f) {
    // An f of 1 or more lightens by that factor (1.55 becomes lighter(155)). Below 1 it darkens by
    // 1/f (0.5 becomes darker(200)). f is floored at 0.05, so f = 0 gives darker(2000) instead of
    // a division by zero.
    if (f >= 1.0) return c.lighter(static_cast<int>(f * 100));
    return c.darker(static_cast<int>(100 / std::max(0.05, f)));
}

QColor mix(const QColor& a, const QColor& b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    // Each channel is interpolated linearly and rounded: t 0 gives a, and t 1 gives b. The
    // three-argument QColor constructor makes the result opaque, whatever alpha the inputs have.
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

QRectF drawBezel(QPainter& p, const QRectF& outer, FaceShape shape, const QColor& rim, const QColor& face,
                 double ring) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The half-pixel inset keeps the antialiased edge inside outer. The inner rect, inset by the
    // ring width, is what the caller gets back as the face area.
    const QRectF o = outer.adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = o.adjusted(ring, ring, -ring, -ring);
    // Ring: light from the top left, dark at the bottom right, a bright lip inside.
    QLinearGradient g(o.topLeft(), o.bottomRight());
    g.setColorAt(0.0, shade(rim, 1.55));
    g.setColorAt(0.45, rim);
    g.setColorAt(1.0, shade(rim, 0.45));
    QLinearGradient lip(o.bottomRight(), o.topLeft());
    lip.setColorAt(0.0, shade(rim, 1.4));
    lip.setColorAt(1.0, shade(rim, 0.55));
    // The lip is at least 0.8 px wide, otherwise 30% of the ring. Its rect reaches just outside
    // inner, so only a thin band of its reversed gradient shows between the ring and the face.
    const double lipW = std::max(0.8, ring * 0.3);
    const QRectF lipRect = inner.adjusted(-lipW, -lipW, lipW, lipW);
    // The face gradient's centre is moved up-left by 15% of the width and 20% of the height, so
    // the highlight sits towards the top left.
    QRadialGradient fg(inner.center() - QPointF(inner.width() * 0.15, inner.height() * 0.2),
                       std::max(inner.width(), inner.height()) * 0.75);
    fg.setColorAt(0.0, shade(face, 1.08));
    fg.setColorAt(1.0, shade(face, 0.9));
    if (shape == FaceShape::Round) {
        // The shadow is the same outline moved down-right and drawn first, so the ring hides all
        // of it but a lower-right sliver.
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(o.translated(0.8, 1.2));
        p.setBrush(g);
        p.drawEllipse(o);
        p.setBrush(lip);
        p.drawEllipse(lipRect);
        p.setBrush(fg);
        p.drawEllipse(inner);
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
    } else {
        // Adding ring to the corner radius leaves the inner corners at 9% of the smaller side once
        // the ring is subtracted. For example, 100x60 with ring 4 gives rr 9.4 and an inner radius
        // of 5.4.
        const double rr = std::min(o.width(), o.height()) * 0.09 + ring;
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(o.translated(0.8, 1.2), rr, rr);
        p.setBrush(g);
        p.drawRoundedRect(o, rr, rr);
        p.setBrush(lip);
        // The lip's radius grows with its rect by lipW, so its corners stay concentric with the
        // inner face.
        p.drawRoundedRect(lipRect, rr - ring + lipW, rr - ring + lipW);
        p.setBrush(fg);
        p.drawRoundedRect(inner, std::max(1.0, rr - ring), std::max(1.0, rr - ring));
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, std::max(1.0, rr - ring), std::max(1.0, rr - ring));
    }
    p.restore();
    return inner;
}

void drawSubFace(QPainter& p, QPointF c, double r, const QColor& face, const QColor& rim) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The rim is 8% of the radius, at least 1 px. Its gradient runs dark top-left to light
    // bottom-right, the reverse of drawBezel's ring, so the sub-face looks sunk into the dial.
    const double w = std::max(1.0, r * 0.08);
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    g.setColorAt(0.0, shade(rim, 0.55));
    g.setColorAt(1.0, shade(rim, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r + w, r + w);
    QRadialGradient fg(c - QPointF(0, r * 0.3), r * 1.3);
    fg.setColorAt(0.0, shade(face, 1.05));
    fg.setColorAt(1.0, shade(face, 0.88));
    p.setBrush(fg);
    p.drawEllipse(c, r, r);
    p.restore();
}

void drawArc(QPainter& p, const ArcSpec& a, const QColor& color, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF box(a.centre.x() - a.radius, a.centre.y() - a.radius, 2 * a.radius, 2 * a.radius);
    if (a.fullCircle()) {
        p.drawEllipse(box);
    } else {
        // Qt: 0 at 3 o'clock, counter-clockwise, in 1/16 degree.
        const double qtStart = 90.0 - a.start;
        p.drawArc(box, static_cast<int>(std::lround(qtStart * 16)), static_cast<int>(std::lround(-a.sweep * 16)));
    }
    p.restore();
}

void drawBand(QPainter& p, const ArcSpec& a, double from, double to, double r0, double r1, const QColor& color) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // After clamping, an empty or reversed range draws nothing.
    if (to <= from) return;
    const double a0 = a.angleAt(from), a1 = a.angleAt(to);
    QPainterPath path;
    const QRectF outer(a.centre.x() - r1, a.centre.y() - r1, 2 * r1, 2 * r1);
    const QRectF inner(a.centre.x() - r0, a.centre.y() - r0, 2 * r0, 2 * r0);
    // The outline runs clockwise along the outer radius from a0 to a1, then back along the inner
    // radius from a1 to a0. Closing it gives a ring segment between r0 and r1.
    path.arcMoveTo(outer, 90.0 - a0);
    path.arcTo(outer, 90.0 - a0, -(a1 - a0));
    path.arcTo(inner, 90.0 - a1, a1 - a0);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

void drawTicks(QPainter& p, const ArcSpec& a, const TickSpec& t) {
    if (t.majors <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int minors = std::max(1, t.minors);
    // There is one step per minor division, and minors is floored at 1. On a full circle the last
    // tick would land on the first, so it is skipped. For example, 4 majors with 5 minors gives 20
    // steps: 21 ticks on an open arc, 20 on a circle.
    const int steps = t.majors * minors;
    const int last = a.fullCircle() ? steps - 1 : steps;
    QPen major(t.color, t.majorWidth, Qt::SolidLine, Qt::FlatCap);
    QPen minor(t.color, t.minorWidth, Qt::SolidLine, Qt::FlatCap);
    for (int i = 0; i <= last; ++i) {
        const bool isMajor = i % minors == 0;
        if (!isMajor && t.minors <= 1) continue;
        const double ang = a.angleAt(static_cast<double>(i) / steps);
        const double len = isMajor ? t.majorLength : t.minorLength;
        p.setPen(isMajor ? major : minor);
        p.drawLine(polar(a.centre, a.radius, ang), polar(a.centre, a.radius - len, ang));
    }
    p.restore();
}

void drawNumerals(QPainter& p, const ArcSpec& a, double radius, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color) {
    if (majors <= 0) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF fm(font);
    // There is one numeral per major position: majors + 1 on an open arc, majors on a full circle,
    // but never more than the texts supplied. An empty text leaves its position blank.
    const int count = std::min<int>(static_cast<int>(texts.size()), a.fullCircle() ? majors : majors + 1);
    for (int i = 0; i < count; ++i) {
        if (texts[i].isEmpty()) continue;
        const double ang = a.angleAt(static_cast<double>(i) / majors);
        // Pull wide texts inwards so they clear the ticks at the sides.
        const double w = fm.horizontalAdvance(texts[i]);
        // The glyph height is taken as 72% of the ascent. A numeral is pulled inward by half its
        // width at the sides and half its height at top and bottom. For example, a 30-px-wide text
        // at 90 degrees sits 15 px inside the radius.
        const double h = fm.ascent() * 0.72;
        const double s = std::abs(std::sin(rad(ang))), c = std::abs(std::cos(rad(ang)));
        const double r = radius - (s * w * 0.5 + c * h * 0.5);
        const QPointF pt = polar(a.centre, r, ang);
        // The box is twice the text's size and centred on the point, so AlignCenter puts the
        // text's centre there.
        p.drawText(QRectF(pt.x() - w, pt.y() - fm.height(), 2 * w, 2 * fm.height()), Qt::AlignCenter, texts[i]);
    }
    p.restore();
}

void drawNeedle(QPainter& p, QPointF pivot, double deg, const NeedleSpec& n) {
    // Each shape is built around the pivot at the origin, pointing up (negative y), with its tail
    // at +tail. rotate(deg) then aims it in the same clockwise-from-up convention as polar.
    QPainterPath path;
    const double w = n.width / 2;
    switch (n.shape) {
    case NeedleShape::Lance:
        path.moveTo(-w * 0.75, n.tail);
        path.lineTo(w * 0.75, n.tail);
        path.lineTo(w, 0);
        path.lineTo(w * 0.22, -n.length);
        path.lineTo(-w * 0.22, -n.length);
        path.lineTo(-w, 0);
        path.closeSubpath();
        break;
    case NeedleShape::Bar:
        path.moveTo(-w, n.tail);
        path.lineTo(w, n.tail);
        path.lineTo(w * 0.7, -n.length + w);
        path.lineTo(0, -n.length);
        path.lineTo(-w * 0.7, -n.length + w);
        path.closeSubpath();
        break;
    case NeedleShape::Sweep: {
        const double lw = std::max(0.6, w * 0.45);
        path.addRect(QRectF(-lw, -n.length, 2 * lw, n.length + n.tail * 0.6));
        path.addEllipse(QPointF(0, n.tail * 0.75), w * 1.4, w * 1.4);
        // Winding fill makes the overlapping stem and counterweight fill as one shape, where the
        // default odd-even rule would leave a hole.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case NeedleShape::Pointer:
        path.moveTo(0, -n.length + n.width * 1.6);
        path.lineTo(n.width * 0.8, -n.length);
        path.lineTo(-n.width * 0.8, -n.length);
        path.closeSubpath();
        break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (n.shadowColor.isValid()) {
        // The shadow offset is 3% of the needle length, kept between 1 and 3 px. The shadow is
        // drawn first, at a pivot shifted down-right, so the needle covers most of it.
        const double off = std::clamp(n.length * 0.03, 1.0, 3.0);
        p.save();
        p.translate(pivot + QPointF(off * 0.7, off));
        p.rotate(deg);
        p.setBrush(n.shadowColor);
        p.drawPath(path);
        p.restore();
    }
    p.translate(pivot);
    p.rotate(deg);
    p.setBrush(n.color);
    p.drawPath(path);
    if (n.shape == NeedleShape::Lance || n.shape == NeedleShape::Bar) {
        // A light edge on one side gives the blade some relief.
        p.setBrush(mix(n.color, Qt::white, 0.22));
        // The highlight traces the right half of the Lance outline, up to 98% of the length, and
        // is drawn over both blade shapes.
        QPainterPath half;
        half.moveTo(0, n.tail);
        half.lineTo(n.width / 2 * 0.75, n.tail);
        half.lineTo(n.width / 2, 0);
        half.lineTo(n.width / 2 * 0.22, -n.length * 0.98);
        half.lineTo(0, -n.length * 0.98);
        half.closeSubpath();
        p.drawPath(half);
    }
    p.restore();
}

void drawHub(QPainter& p, QPointF c, double r, const QColor& color) {
    // Sprites by radius (in 1/8 px), colour and ratio; a gauge uses one or two.
    static QHash<QString, QPixmap> sprites;
    const qreal dpr = effectiveDpr(p);
    const QString key = QStringLiteral("%1/%2/%3").arg(std::lround(r * 8)).arg(color.rgba()).arg(dpr);
    auto it = sprites.find(key);
    // The sprite's half-size is 1.3r + 2, rounded up. This leaves room for the shadow's offset and
    // the antialiased edge.
    const double half = std::ceil(r * 1.3 + 2);
    if (it == sprites.end()) {
        // Past 64 entries the whole table is dropped, not single entries.
        if (sprites.size() > 64) sprites.clear();
        QPixmap pm(QSize(static_cast<int>(2 * half * dpr), static_cast<int>(2 * half * dpr)));
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter sp(&pm);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(Qt::NoPen);
        const QPointF m(half, half);
        sp.setBrush(QColor(0, 0, 0, 60));
        sp.drawEllipse(m + QPointF(r * 0.18, r * 0.25), r, r);
        QRadialGradient g(m - QPointF(r * 0.35, r * 0.4), r * 1.4);
        g.setColorAt(0.0, shade(color, 1.9));
        g.setColorAt(0.5, color);
        g.setColorAt(1.0, shade(color, 0.5));
        sp.setBrush(g);
        sp.drawEllipse(m, r, r);
        sp.end();
        it = sprites.insert(key, pm);
    }
    // The sprite is drawn so its centre m lands on c.
    p.drawPixmap(QPointF(c.x() - half, c.y() - half), *it);
}

void drawMarker(QPainter& p, QPointF c, double radius, double deg, double size, int style, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    p.rotate(deg);
    p.setPen(QPen(shade(color, 0.5), std::max(0.5, size * 0.08)));
    p.setBrush(color);
    // Style 1 is a dot, style 2 a bar, and any other value a triangle pointing towards the centre.
    // Each sits at radius from c along deg.
    if (style == 1) {
        p.drawEllipse(QPointF(0, -radius), size * 0.45, size * 0.45);
    } else if (style == 2) {
        p.drawRect(QRectF(-size * 0.18, -radius - size * 0.5, size * 0.36, size));
    } else {
        QPolygonF tri;
        tri << QPointF(0, -radius + size * 0.9) << QPointF(size * 0.6, -radius) << QPointF(-size * 0.6, -radius);
        p.drawPolygon(tri);
    }
    p.restore();
}

void drawText(QPainter& p, QPointF c, const QString& text, const QFont& font, const QColor& color) {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF fm(font);
    // The 4 px of extra width keeps the edge pixels of the text inside the drawing rect.
    const double w = fm.horizontalAdvance(text) + 4;
    p.drawText(QRectF(c.x() - w / 2, c.y() - fm.height(), w, 2 * fm.height()), Qt::AlignCenter, text);
    p.restore();
}

qreal effectiveDpr(const QPainter& p) {
    // The device transform carries the ratio in every case: a backing store, a
    // grab, and a widget rendered into an image of another ratio.
    const QTransform t = p.deviceTransform();
    // The length of the transform's first column is the x scale, even under rotation. A scale of
    // 1.3 gives round(5.2)/4 = 1.25; anything under 1 becomes 1.
    const qreal scale = std::hypot(t.m11(), t.m12());
    // Quarter steps, so that near-equal scales share one cached picture.
    return std::max<qreal>(1.0, std::round(scale * 4) / 4);
}

QFont faceFont(double px, bool bold) {
    QFont f(kvs::mappedFontFamily(QStringLiteral("Arial")));
    // The pixel size is rounded and at least 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString numeralText(double v) {
    // Values within 1e-9 of an integer print with no decimals, so 2.0000000001 gives "2". Others
    // use up to six significant digits, such as 0.333333.
    if (std::abs(v - std::round(v)) < 1e-9) return QString::number(static_cast<long long>(std::llround(v)));
    return QString::number(v, 'g', 6);
}

bool FaceCache::isValidFor(QSize s, qreal dpr) const {
    // The pixmap is reused only if it is not dirty, exists, has the same logical size, and has a
    // ratio equal under qFuzzyCompare.
    return !dirty_ && !pixmap_.isNull() && s == size_ && qFuzzyCompare(dpr, dpr_);
}

const QPixmap& FaceCache::get(QSize s, qreal dpr, const Painter& paint) {
    if (isValidFor(s, dpr)) return pixmap_;
    // The physical size is rounded up and is at least 1x1, so a zero-sized widget still gets a
    // valid pixmap. For example, 101x50 at ratio 1.25 gives 127x63.
    const QSize px(std::max(1, static_cast<int>(std::ceil(s.width() * dpr))),
                   std::max(1, static_cast<int>(std::ceil(s.height() * dpr))));
    pixmap_ = QPixmap(px);
    pixmap_.setDevicePixelRatio(dpr);
    pixmap_.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so it has finished with the pixmap before the pixmap
        // is returned and drawn elsewhere.
        QPainter p(&pixmap_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
    }
    size_ = s;
    dpr_ = dpr;
    dirty_ = false;
    ++renders_;
    return pixmap_;
}

}  // namespace instruments::kit
