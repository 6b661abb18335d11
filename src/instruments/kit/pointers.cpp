#include "instruments/kit/pointers.h"

#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/polygon_fill.h"
#include "instruments/kit/linear_scale.h"
#include "instruments/kit/round_scale.h"
#include "instruments/kit/sprites.h"
#include "instruments/kit/widget_paint.h"

#include <QHash>
#include <QPainterPath>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace instruments::kit {

namespace {

// The outline of a blade needle (every shape but Sweep), pointing up from the
// pivot at (0, 0); `count` corners.
struct Blade {
    std::array<QPointF, 6> points;
    int count = 0;
};

Blade bladeOf(const NeedleSpec& n) {
    const double w = n.width / 2;
    switch (n.shape) {
    case NeedleShape::Lance:
        return {{QPointF(-w * 0.75, n.tail), QPointF(w * 0.75, n.tail), QPointF(w, 0), QPointF(w * 0.22, -n.length),
                 QPointF(-w * 0.22, -n.length), QPointF(-w, 0)}, 6};
    case NeedleShape::Bar:
        return {{QPointF(-w, n.tail), QPointF(w, n.tail), QPointF(w * 0.7, -n.length + w), QPointF(0, -n.length),
                 QPointF(-w * 0.7, -n.length + w)}, 5};
    case NeedleShape::Pointer:
        return {{QPointF(0, -n.length + n.width * 1.6), QPointF(n.width * 0.8, -n.length),
                 QPointF(-n.width * 0.8, -n.length)}, 3};
    case NeedleShape::Sweep:
        break;
    }
    return {};
}

// Sweep: a thin line with a round counterweight.
double sweepLine(const NeedleSpec& n) { return std::max(0.6, n.width / 2 * 0.45); }
QRectF sweepLineRect(const NeedleSpec& n) {
    const double lw = sweepLine(n);
    return {-lw, -n.length, 2 * lw, n.length + n.tail * 0.6};
}
QRectF sweepWeightRect(const NeedleSpec& n) {
    const double r = n.width / 2 * 1.4;
    return {-r, n.tail * 0.75 - r, 2 * r, 2 * r};
}

// A sweep hand as one path: line and weight, filled once where they overlap.
QPainterPath sweepPath(const NeedleSpec& n) {
    QPainterPath path;
    path.addRect(sweepLineRect(n));
    path.addEllipse(sweepWeightRect(n));
    path.setFillRule(Qt::WindingFill);
    return path;
}

// The bounds of the needle's outline (blade or sweep hand) pointing up from the pivot.
QRectF needleExtent(const NeedleSpec& n) {
    if (n.shape == NeedleShape::Sweep) return sweepLineRect(n).normalized().united(sweepWeightRect(n).normalized());
    const Blade b = bladeOf(n);
    double x0 = b.points[0].x(), x1 = x0, y0 = b.points[0].y(), y1 = y0;
    for (int i = 1; i < b.count; ++i) {
        const QPointF q = b.points[static_cast<size_t>(i)];
        x0 = std::min(x0, q.x());
        x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y());
        y1 = std::max(y1, q.y());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double shadowOffset(const NeedleSpec& n) { return std::clamp(n.length * 0.03, 1.0, 3.0); }

}  // namespace

namespace {
// An ellipse's outline as a polygon of 32 corners.
std::array<QPointF, 32> ellipsePoints(const QRectF& r) {
    std::array<QPointF, 32> pts;
    for (size_t i = 0; i < pts.size(); ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(pts.size());
        pts[i] = r.center() + QPointF(r.width() / 2 * std::cos(a), r.height() / 2 * std::sin(a));
    }
    return pts;
}

// A needle's parts in order (its shadow, its body, a light edge): `fill`
// fills a polygon (the needle's own coordinates, placed by `local`), `sweep`
// a translucent sweep's outline. False as soon as one of them is.
template <class Fill, class Sweep>
bool eachNeedlePart(QPointF pivot, double deg, const NeedleSpec& n, Fill fill, Sweep sweep) {
    const auto placed = [&](QPointF by) {
        QTransform local;
        local.translate(pivot.x() + by.x(), pivot.y() + by.y());
        local.rotate(deg);
        return local;
    };
    const auto shape = [&](QPointF by, const QColor& c) {
        if (n.shape != NeedleShape::Sweep) {
            const Blade b = bladeOf(n);
            return fill(b.points.data(), b.count, placed(by), c);
        }
        if (c.alpha() != 255) return sweep(by, c);
        // Line and weight one after the other: opaque, they cover their overlap once.
        const QRectF line = sweepLineRect(n);
        const std::array<QPointF, 4> rect{line.topLeft(), line.topRight(), line.bottomRight(), line.bottomLeft()};
        const auto weight = ellipsePoints(sweepWeightRect(n));
        return fill(rect.data(), 4, placed(by), c) && fill(weight.data(), static_cast<int>(weight.size()), placed(by), c);
    };
    if (n.shadowColor.isValid()) {
        const double off = shadowOffset(n);
        if (!shape(QPointF(off * 0.7, off), n.shadowColor)) return false;
    }
    if (!shape(QPointF(0, 0), n.color)) return false;
    if (n.shape != NeedleShape::Lance && n.shape != NeedleShape::Bar) return true;
    // A light edge on one side gives the blade some relief.
    const std::array<QPointF, 5> half{QPointF(0, n.tail), QPointF(n.width / 2 * 0.75, n.tail), QPointF(n.width / 2, 0),
                                      QPointF(n.width / 2 * 0.22, -n.length * 0.98), QPointF(0, -n.length * 0.98)};
    return fill(half.data(), static_cast<int>(half.size()), placed(QPointF(0, 0)), mix(n.color, Qt::white, 0.22));
}

void paintNeedle(QPainter& p, QPointF pivot, double deg, const NeedleSpec& n) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Each polygon straight into a sprite's picture, else through the painter.
    const auto fill = [&](const QPointF* pts, int count, const QTransform& local, const QColor& c) {
        if (fillPolygon(p, local, pts, count, c)) return true;
        p.save();
        p.setTransform(local, true);
        p.setBrush(c);
        p.drawPolygon(pts, count);
        p.restore();
        return true;
    };
    const auto sweep = [&](QPointF by, const QColor& c) {
        p.save();
        p.translate(pivot + by);
        p.rotate(deg);
        p.setBrush(c);
        p.drawPath(sweepPath(n));
        p.restore();
        return true;
    };
    eachNeedlePart(pivot, deg, n, fill, sweep);
    p.restore();
}

// The same straight into a sprite's premultiplied picture, `world` mapping
// logical coordinates to its pixels, within `clip`: false where a part needs
// a painter (a translucent sweep, a polygon beyond the clip).
bool paintNeedleInto(QImage& image, const QRect& clip, const QTransform& world, QPointF pivot, double deg,
                     const NeedleSpec& n) {
    const auto fill = [&](const QPointF* pts, int count, const QTransform& local, const QColor& c) {
        std::array<QPointF, 64> mapped;
        if (count > static_cast<int>(mapped.size())) return false;
        const QTransform t = local * world;
        for (int i = 0; i < count; ++i) mapped[static_cast<size_t>(i)] = t.map(pts[i]);
        return fillPolygon(image, clip, mapped.data(), count, qPremultiply(c.rgba()));
    };
    return eachNeedlePart(pivot, deg, n, fill, [](QPointF, const QColor&) { return false; });
}
}  // namespace

namespace {
// A needle's sprite at `deg`, as `dpr` device pixels a logical pixel place it.
struct NeedleSprite {
    double drawn;  // the angle drawn
    SpriteKey key;
};
NeedleSprite needleSprite(double deg, const NeedleSpec& n, qreal dpr) {
    // Needles come back to the same angles (clock hands, stopwatches, swings):
    // drawn as sprites, such a needle costs a blit instead of three fills. The
    // angle is taken in steps that move the tip by an eighth of a device pixel,
    // so that a wandering needle comes back to its sprites too.
    const double tipPixels = std::max(1.0, std::max(n.length, n.tail) * dpr);
    const double step = 180.0 / M_PI / 8.0 / tipPixels;
    NeedleSprite s{std::round(deg / step) * step, {}};
    s.key.add(static_cast<quint64>(n.shape)).add(n.length).add(n.tail).add(n.width).add(s.drawn);
    s.key.add(static_cast<quint64>(n.color.rgba64()))
        .add(n.shadowColor.isValid() ? static_cast<quint64>(n.shadowColor.rgba64()) : ~quint64{0});
    return s;
}

// The needle drawn as its sprite onto a painter or a canvas (`dpr` device
// pixels a logical pixel); false where it is too large for one.
template <class Target> bool needleAsSprite(Target& target, qreal dpr, QPointF pivot, double deg, const NeedleSpec& n) {
    const NeedleSprite s = needleSprite(deg, n, dpr);
    const auto at = [&](QPainter& sp) { paintNeedle(sp, QPointF(0, 0), s.drawn, n); };
    const auto into = [&](QImage& img, const QRect& clip, const QTransform& world) {
        return paintNeedleInto(img, clip, world, QPointF(0, 0), s.drawn, n);
    };
    return drawSprite(target, pivot, needleBounds(QPointF(0, 0), s.drawn, n), s.key, at, Keep::WhenDrawnAgain, into);
}
}  // namespace

void drawNeedle(QPainter& p, QPointF pivot, double deg, const NeedleSpec& n) {
    if (!needleAsSprite(p, effectiveDpr(p), pivot, deg, n)) paintNeedle(p, pivot, deg, n);
}

void drawNeedle(WidgetPaint& paint, QPointF pivot, double deg, const NeedleSpec& n) {
    if (const DeviceCanvas* c = paint.canvas(); c && needleAsSprite(*c, c->scale, pivot, deg, n)) return;
    drawNeedle(paint.painter(), pivot, deg, n);
}

QRectF needleBounds(QPointF pivot, double deg, const NeedleSpec& n) {
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(deg);
    QRectF r = t.mapRect(needleExtent(n));
    if (n.shadowColor.isValid()) {
        const double off = shadowOffset(n);
        r = r.united(r.translated(off * 0.7, off));
    }
    return r.adjusted(-2, -2, 2, 2);
}

namespace {
double hubHalf(double r) { return std::ceil(r * 1.3 + 2); }

struct HubKey {
    long eighths;
    QRgb rgba;
    qreal dpr;
    bool operator==(const HubKey&) const = default;
};
size_t qHash(const HubKey& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.eighths, k.rgba, k.dpr); }
}  // namespace

namespace {
QRadialGradient hubGradient(QPointF m, double r, const QColor& color) {
    QRadialGradient g(m - QPointF(r * 0.35, r * 0.4), r * 1.4);
    g.setColorAt(0.0, shade(color, 1.9));
    g.setColorAt(0.5, color);
    g.setColorAt(1.0, shade(color, 0.5));
    return g;
}

void paintHubAt(QPainter& p, QPointF m, double r, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(m + QPointF(r * 0.18, r * 0.25), r, r);
    p.setBrush(hubGradient(m, r, color));
    p.drawEllipse(m, r, r);
}

// The painter's whole device, in its logical coordinates.
QPolygonF deviceArea(const QPainter& p) {
    const QPaintDevice* d = p.device();
    const QRectF px(0, 0, d->width(), d->height());
    return p.deviceTransform().inverted().map(QPolygonF(px));
}
}  // namespace

namespace {
// A hub larger than any sprite worth keeping (a size typed into the property pages).
constexpr double kLargestHubSprite = 512;

// The hub's sprite: by radius (in 1/8 px), colour and ratio; a gauge uses one or two.
const QPixmap& hubSprite(double r, const QColor& color, qreal dpr) {
    static QHash<HubKey, QPixmap> sprites;
    const double half = hubHalf(r);
    const HubKey key{std::lround(r * 8), color.rgba(), dpr};
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        if (sprites.size() > 64) sprites.clear();
        QPixmap pm(QSize(static_cast<int>(2 * half * dpr), static_cast<int>(2 * half * dpr)));
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter sp(&pm);
        paintHubAt(sp, QPointF(half, half), r, color);
        sp.end();
        it = sprites.insert(key, pm);
    }
    return *it;
}
}  // namespace

void drawHub(QPainter& p, QPointF c, double r, const QColor& color) {
    const qreal dpr = effectiveDpr(p);
    const double half = hubHalf(r);
    // A huge hub is drawn in place, clipped to the control.
    if (!(2 * half * dpr <= kLargestHubSprite)) {
        if (!std::isfinite(r)) return;
        p.save();
        // A hub that covers the whole device is its gradient: filled, not traced
        // as an ellipse far beyond the raster's coordinates.
        const QPolygonF area = deviceArea(p);
        if (std::all_of(area.begin(), area.end(), [&](QPointF q) { return std::hypot(q.x() - c.x(), q.y() - c.y()) < r; })) {
            QPainterPath all;
            all.addPolygon(area);
            p.fillPath(all, hubGradient(c, r, color));
        } else {
            paintHubAt(p, c, r, color);
        }
        p.restore();
        return;
    }
    p.drawPixmap(QPointF(c.x() - half, c.y() - half), hubSprite(r, color, dpr));
}

void drawHub(WidgetPaint& paint, QPointF c, double r, const QColor& color) {
    const DeviceCanvas* canvas = paint.canvas();
    const double half = hubHalf(r);
    if (!canvas || !(2 * half * canvas->scale <= kLargestHubSprite)) {
        drawHub(paint.painter(), c, r, color);
        return;
    }
    const QImage img = hubSprite(r, color, canvas->scale).toImage();
    // Where a painter puts a picture at a point between pixels: the nearest pixel.
    const QPointF at = canvas->toDevice(QPointF(c.x() - half, c.y() - half));
    blendPixels(*canvas, img, img.rect(), QPoint(qRound(at.x()), qRound(at.y())));
}

QRectF hubBounds(QPointF c, double r) {
    // Beyond a million pixels every bound covers the control alike; whole-pixel rects stay in range.
    const double half = std::min(hubHalf(r) + 1, 1e6);
    return {c.x() - half, c.y() - half, 2 * half, 2 * half};
}

namespace {
// The marker with its place on the circle at (0, 0).
void paintMarker(QPainter& p, double deg, double size, MarkerShape shape, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.rotate(deg);
    p.setPen(QPen(shade(color, 0.5), std::max(0.5, size * 0.08)));
    p.setBrush(color);
    switch (shape) {
    case MarkerShape::Dot: p.drawEllipse(QPointF(0, 0), size * 0.45, size * 0.45); break;
    case MarkerShape::Bar: p.drawRect(QRectF(-size * 0.18, -size * 0.5, size * 0.36, size)); break;
    case MarkerShape::Triangle: {
        QPolygonF tri;
        tri << QPointF(0, size * 0.9) << QPointF(size * 0.6, 0) << QPointF(-size * 0.6, 0);
        p.drawPolygon(tri);
        break;
    }
    }
    p.restore();
}
}  // namespace

namespace {
double markerReach(double size) { return size + 2; }
}  // namespace

QRectF markerBounds(QPointF c, double radius, double deg, double size) {
    const double reach = markerReach(size) + 1;
    return QRectF(polar(c, radius, deg) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

namespace {
SpriteKey markerKey(double deg, double size, MarkerShape shape, const QColor& color) {
    SpriteKey key;
    key.add(static_cast<quint64>(shape)).add(deg).add(size).add(static_cast<quint64>(color.rgba64()));
    return key;
}
QRectF markerBox(double size) {
    const double reach = markerReach(size);
    return {-reach, -reach, 2 * reach, 2 * reach};
}
}  // namespace

void drawMarker(QPainter& p, QPointF c, double radius, double deg, double size, MarkerShape shape,
                const QColor& color) {
    // A marker follows its value around the dial: a sprite, like a needle.
    const QPointF at = polar(c, radius, deg);
    if (!drawSprite(p, at, markerBox(size), markerKey(deg, size, shape, color),
                    [&](QPainter& sp) { paintMarker(sp, deg, size, shape, color); })) {
        p.save();
        p.translate(at);
        paintMarker(p, deg, size, shape, color);
        p.restore();
    }
}

void drawMarker(WidgetPaint& paint, QPointF c, double radius, double deg, double size, MarkerShape shape,
                const QColor& color) {
    if (const DeviceCanvas* canvas = paint.canvas();
        canvas && drawSprite(*canvas, polar(c, radius, deg), markerBox(size), markerKey(deg, size, shape, color),
                             [&](QPainter& sp) { paintMarker(sp, deg, size, shape, color); }))
        return;
    drawMarker(paint.painter(), c, radius, deg, size, shape, color);
}

// ---- linear tracks

QPointF pointerTip(const LineTrack& t, Side side, double f, const PointerSpec& s) {
    return t.pointAt(f) + outward(side) * s.gap;
}

QPainterPath pointerOutline(const LineTrack& t, Side side, double f, const PointerSpec& s) {
    const QPointF tip = pointerTip(t, side, f, s);
    const QPointF out = outward(side);
    const QPointF across(-out.y(), out.x());
    const double hw = s.width / 2, len = s.length;
    QPainterPath path;
    auto poly = [&](std::initializer_list<QPointF> pts) {
        path.addPolygon(QPolygonF(QList<QPointF>(pts)));
        path.closeSubpath();
    };
    switch (s.shape) {
    case PointerShape::Triangle:
        poly({tip, tip + out * len + across * hw, tip + out * len - across * hw});
        break;
    case PointerShape::Arrow: {
        // A head of half the length, then a stem of a third of the width.
        const double head = len * 0.5, stem = hw / 3;
        poly({tip, tip + out * head + across * hw, tip + out * head + across * stem, tip + out * len + across * stem,
              tip + out * len - across * stem, tip + out * head - across * stem, tip + out * head - across * hw});
        break;
    }
    case PointerShape::Bar:
        poly({tip + across * hw, tip + out * len + across * hw, tip + out * len - across * hw, tip - across * hw});
        break;
    case PointerShape::Line: {
        const double lw = std::max(0.5, hw * 0.25);
        poly({tip + across * lw, tip + out * len + across * lw, tip + out * len - across * lw, tip - across * lw});
        break;
    }
    case PointerShape::Dot:
        path.addEllipse(tip + out * hw, hw, hw);
        break;
    }
    return path;
}

void drawPointer(QPainter& p, const LineTrack& t, Side side, double f, const PointerSpec& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double width = s.outlineWidth > 0 ? s.outlineWidth : std::max(0.5, s.width * 0.06);
    p.setPen(QPen(s.outline.isValid() ? s.outline : shade(s.color, 0.5), width));
    p.setBrush(s.color);
    p.drawPath(pointerOutline(t, side, f, s));
    p.restore();
}

QRectF rangeBody(const LineTrack& t, Side side, double f0, double f1, const RangeSpec& s) {
    return bandRect(t, side, std::min(f0, f1), std::max(f0, f1), s.gap, s.gap + s.thickness);
}

QRectF rangeEnd(const LineTrack& t, Side side, double f, const RangeSpec& s) {
    const QPointF out = outward(side);
    const QPointF across(-out.y(), out.x());
    const QPointF mid = t.pointAt(f) + out * (s.gap + s.thickness / 2);
    const QPointF a = mid - out * (s.endLength / 2) - across * (s.endWidth / 2);
    const QPointF b = mid + out * (s.endLength / 2) + across * (s.endWidth / 2);
    return QRectF(a, b).normalized();
}

void drawRange(QPainter& p, const LineTrack& t, Side side, double f0, double f1, const RangeSpec& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(shade(s.body, 0.6), 0.8));
    p.setBrush(s.body);
    p.drawRect(rangeBody(t, side, f0, f1, s));
    p.setPen(Qt::NoPen);
    p.setBrush(s.ends);
    p.drawRect(rangeEnd(t, side, f0, s));
    p.drawRect(rangeEnd(t, side, f1, s));
    p.restore();
}

void drawRange(QPainter& p, const ArcTrack& a, double f0, double f1, double r0, double r1, const RangeSpec& s) {
    drawBand(p, a, std::min(f0, f1), std::max(f0, f1), r0, r1, s.body);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.ends, s.endWidth, Qt::SolidLine, Qt::FlatCap));
    const double mid = (r0 + r1) / 2;
    for (double f : {f0, f1})
        p.drawLine(a.pointAt(f, mid - s.endLength / 2), a.pointAt(f, mid + s.endLength / 2));
    p.restore();
}

// ---- polygon pointers

QPolygonF placePointer(const QPolygonF& box, QPointF at, QSizeF size, QPointF anchor, double degrees) {
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(degrees);
    t.scale(size.width() / 1000.0, size.height() / 1000.0);
    t.translate(-anchor.x(), -anchor.y());
    return t.map(box);
}

void drawPolygon(QPainter& p, const QPolygonF& poly, const QColor& fill, const QColor& outline, double outlineWidth) {
    if (poly.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline.isValid() ? outline : shade(fill, 0.5), outlineWidth));
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.restore();
}

}  // namespace instruments::kit
