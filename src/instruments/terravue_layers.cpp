/*
 * Composes the moving map's static layer (the map area in the sea colour, the drawn picture, grid
 * lines and waypoint marks) into a pixmap half as large again as the widget in each direction, and
 * paints it. paint() reuses that pixmap while it still covers the view, shifting it at the same
 * scale or, during a gesture, stretching it up to twice or half the scale, and otherwise calls
 * compose(). The picture comes from the shared picture cache at 0.5, 1 or 2 times its own size.
 * sharpen() composes again and draws the vectors straight when even the 2x image would be
 * enlarged. The layer records the view, pixel ratio and generation it was made for, which covers()
 * compares.
 */
#include "instruments/terravue_layers.h"

#include "instruments/terravue_art.h"
#include "platform/picture_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

// A quarter of the widget is added on each side, so the layer is 1.5 times the widget in each
// direction.
constexpr double kMargin = 0.25;  // of the widget size on each side
// Levels -1 to 1 give cached images of 180 x 295, 360 x 590 and 720 x 1180 pixels.
constexpr int kMinLevel = -1, kMaxLevel = 1;  // picture images at 2^level of its own size
// Grid lines closer together than this in widget pixels are not drawn at all.
constexpr double kMinGridPixels = 4;

// Map-unit rectangle of a view's widget area (x left..right, y bottom..top).
QRectF mapRectOf(const MapView& v) { return v.visibleMap().normalized(); }

// normalized() puts the two mapped corners in order, whichever way the view turns y.
QRectF widgetRectOf(const MapView& v, const QRectF& mapRect) {
    return QRectF(v.toWidget(mapRect.left(), mapRect.bottom()), v.toWidget(mapRect.right(), mapRect.top()))
        .normalized();
}

}  // namespace

void drawGrid(QPainter& p, const LayerInputs& in, const MapView& v) {
    // Lines cover only the visible part of the map area; in map units this rectangle's top() is
    // its smaller y.
    const QRectF vis = mapRectOf(v).intersected(in.area.normalized());
    if (vis.isEmpty()) return;
    const double s = v.scale();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(in.grid, 0);  // one device pixel, whatever the ratio
    p.setPen(pen);
    const QPointF a = v.toWidget(vis.left(), vis.top()), b = v.toWidget(vis.right(), vis.bottom());
    if (in.gridDeltaX > 0 && in.gridDeltaX * s >= kMinGridPixels) {
        // This is the first multiple of the spacing, counted from the reference, at or past the
        // left edge. With ref 0, delta 100 and left -250, ceil(-2.5) = -2 gives -200.
        const double first = in.gridRefX + std::ceil((vis.left() - in.gridRefX) / in.gridDeltaX) * in.gridDeltaX;
        // The 1e-9 keeps a line that lies exactly on the far edge despite rounding in the sum.
        for (double x = first; x <= vis.right() + 1e-9; x += in.gridDeltaX) {
            const double px = v.toWidget(x, 0).x();
            p.drawLine(QPointF(px, a.y()), QPointF(px, b.y()));
        }
    }
    if (in.gridDeltaY > 0 && in.gridDeltaY * s >= kMinGridPixels) {
        const double first = in.gridRefY + std::ceil((vis.top() - in.gridRefY) / in.gridDeltaY) * in.gridDeltaY;
        for (double y = first; y <= vis.bottom() + 1e-9; y += in.gridDeltaY) {
            const double py = v.toWidget(0, y).y();
            p.drawLine(QPointF(a.x(), py), QPointF(b.x(), py));
        }
    }
    p.restore();
}

void drawWaypoints(QPainter& p, const LayerInputs& in, const MapView& v) {
    if (in.waypoints.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Labels are at least 6 pixels high and marks at least 3 pixels in radius; with the default
    // size 12 the radius is 5.04.
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(in.labelSize))));
    f.setBold(true);
    const double r = std::max(3.0, in.labelSize * 0.42);
    QPainterPath labels;
    for (const auto& w : in.waypoints) {
        const QPointF c = v.toWidget(w.x, w.y);
        // A diamond with a dot, the usual mark of a fix.
        QPolygonF diamond{c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)};
        // A wide white stroke under the coloured one leaves a halo around the mark.
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(diamond);
        p.setPen(QPen(in.waypoint, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawPolygon(diamond);
        p.setPen(Qt::NoPen);
        p.setBrush(in.waypoint);
        p.drawEllipse(c, r * 0.3, r * 0.3);
        // addText puts the baseline at the point, so the label starts one pixel right of the
        // diamond and half a radius above its centre.
        if (!w.label.isEmpty()) labels.addText(c + QPointF(r + 1, -r * 0.5), f, w.label);
    }
    // All labels are drawn after all marks, as one path (white outline, then fill), so no diamond
    // covers a label.
    p.setPen(QPen(QColor(255, 255, 255, 220), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(labels);
    p.fillPath(labels, in.waypoint);
    p.restore();
}

QPixmap MapLayers::pictureLevel(const QString& name, int level) {
    const QSizeF base = mapPictureSize();
    // The lowercased name and the pixel size together pick the cached image; the lambda draws the
    // picture at that size and counts each run.
    const double f = std::ldexp(1.0, level);
    const QSize size(static_cast<int>(std::lround(base.width() * f)), static_cast<int>(std::lround(base.height() * f)));
    return kvs::PictureCache::shared().get(QStringLiteral("terravue/") + name.toLower(), size, 1.0,
                                           [this, name](QPainter& p, QSizeF s) {
                                               ++pictureRenders_;
                                               drawMapPicture(p, name, QRectF(QPointF(0, 0), s));
                                           });
}

void MapLayers::drawPicture(QPainter& p, const LayerInputs& in, const MapView& v, double devScale, bool sharp) {
    if (!hasMapPicture(in.picture)) return;
    const QRectF target = widgetRectOf(v, in.picturePlace.normalized());
    if (target.isEmpty() || !target.intersects(QRectF(QPointF(0, 0), v.widget))) return;
    // Device pixels per picture pixel.
    const double need = target.width() * devScale / mapPictureSize().width();
    // The art is drawn straight only when sharpening and even the 2x image would be enlarged by
    // more than 5 %, clipped to the layer.
    if (sharp && need > std::ldexp(1.0, kMaxLevel) * 1.05) {
        p.save();
        p.setClipRect(QRectF(QPointF(0, 0), v.widget));
        drawMapPicture(p, in.picture, target);
        p.restore();
        return;
    }
    // The smallest level whose scale reaches need is used, capped at 1. Need 0.8 gives level 0,
    // need 0.4 level -1, and need 3 level 1, enlarged. The 0.999 lets a need of exactly 1 pick
    // level 0.
    int level = kMinLevel;
    while (level < kMaxLevel && std::ldexp(1.0, level) < need * 0.999) ++level;
    const QPixmap img = pictureLevel(in.picture, level);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, img, QRectF(QPointF(0, 0), QSizeF(img.size())));
    p.restore();
}

void MapLayers::compose(const LayerInputs& in, bool sharp) {
    MapView v = in.view;
    const QSizeF w = in.view.widget;
    // A 400 x 300 widget gives a 600 x 450 layer. The radius grows with the shorter side (1000
    // becomes 1500), so the scale is unchanged, and max(1.0, ...) avoids dividing by zero.
    v.widget = QSizeF(w.width() * (1 + 2 * kMargin), w.height() * (1 + 2 * kMargin));
    // Same scale as the view: the scale follows the shorter side.
    v.radius = in.view.radius * std::min(v.widget.width(), v.widget.height()) / std::max(1.0, std::min(w.width(), w.height()));
    // Device pixels are rounded up to at least 1 x 1, so the pixmap exists even for an empty
    // widget.
    const QSize px(static_cast<int>(std::ceil(v.widget.width() * in.dpr)), static_cast<int>(std::ceil(v.widget.height() * in.dpr)));
    QPixmap pm(px.expandedTo(QSize(1, 1)));
    pm.setDevicePixelRatio(in.dpr);
    pm.fill(in.offArea);
    {
        QPainter p(&pm);
        const QRectF area = widgetRectOf(v, in.area.normalized());
        p.fillRect(area, in.sea);
        // Only the picture is clipped to the map area; grid and waypoints are drawn without the
        // clip.
        p.setClipRect(area);
        drawPicture(p, in, v, in.dpr, sharp);
        p.setClipping(false);
        drawGrid(p, in, v);
        drawWaypoints(p, in, v);
        // A thin line along the edge of the map area.
        p.setPen(QPen(in.grid, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area);
    }
    // covers() and paint() compare these fields later.
    layer_.pixmap = pm;
    layer_.view = v;
    layer_.dpr = in.dpr;
    layer_.generation = in.generation;
    ++staticRenders_;
    const QRectF place = widgetRectOf(v, in.picturePlace.normalized());
    const double need = place.width() * in.dpr / mapPictureSize().width();
    // A layer with no picture, or whose picture needs no more than the 2x image (same 5 % slack),
    // is already as sharp as sharpen() would make it.
    sharp_ = sharp || !hasMapPicture(in.picture) || need <= std::ldexp(1.0, kMaxLevel) * 1.05;
}

bool MapLayers::covers(const LayerInputs& in) const {
    // A missing pixmap, other static content or another pixel ratio rules out reuse.
    if (layer_.pixmap.isNull() || layer_.generation != in.generation || layer_.dpr != in.dpr) return false;
    const QRectF have = mapRectOf(layer_.view), want = mapRectOf(in.view);
    // Half a widget pixel of slack, in map units, keeps small rounding from forcing a new layer.
    const double slack = 0.5 / in.view.scale();
    return have.adjusted(-slack, -slack, slack, slack).contains(want);
}

void MapLayers::paint(QPainter& p, const LayerInputs& in, bool interacting) {
    // Scales equal within a relative 1e-9 count as the same. Anything not usable is composed
    // afresh, unsharpened.
    const bool sameScale = std::abs(layer_.view.scale() - in.view.scale()) <= 1e-9 * in.view.scale();
    const double ratio = in.view.scale() / std::max(layer_.view.scale(), 1e-12);
    const bool usable = covers(in) && (sameScale || (interacting && ratio > 0.5 && ratio < 2));
    if (!usable) compose(in, false);
    const QRectF target = widgetRectOf(in.view, mapRectOf(layer_.view));
    // At dpr 1.5 a left edge of -150.2 becomes -225 device pixels, which is -150 logical, so the
    // copy is not resampled.
    if (std::abs(target.width() - layer_.view.widget.width()) < 1e-6) {
        // Only shifted: a device-pixel-aligned copy.
        const QPointF at(std::round(target.left() * in.dpr) / in.dpr, std::round(target.top() * in.dpr) / in.dpr);
        p.drawPixmap(at, layer_.pixmap);
    } else {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, layer_.pixmap, QRectF(QPointF(0, 0), QSizeF(layer_.pixmap.size())));
        p.restore();
    }
}

void MapLayers::sharpen(const LayerInputs& in) { compose(in, true); }

void MapLayers::dropAll() {
    // A default Layer has a null pixmap and generation -1, so the next paint composes. Emptying
    // the shared cache makes the picture levels draw again.
    layer_ = Layer{};
    kvs::PictureCache::shared().clear();
    sharp_ = false;
}

}  // namespace instruments
