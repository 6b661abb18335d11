// The moving map's objects: bread trails, fields of view, heading lines, the
// aircraft symbol and its tag.
#include "instruments/terravue_map.h"

#include "instruments/draw_kit.h"
#include "instruments/kit/box_polygon.h"
#include "platform/picture_cache.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

// An airliner seen from above, nose up, in a 0..1000 box.
const QPolygonF& airliner() {
    static const QPolygonF shape = *kit::parseBoxPoints(QStringLiteral(
        "500,0, 532,40, 548,120, 548,360, 985,585, 985,640, 548,530, 540,790, 690,900, 690,950, 522,915,"
        " 500,1000, 478,915, 310,950, 310,900, 460,790, 452,530, 15,640, 15,585, 452,360, 452,120, 468,40"));
    return shape;
}

// Degrees clockwise from map north to a unit vector in widget terms (y down).
QPointF headingVector(double degrees) {
    const double r = degrees * M_PI / 180;
    return {std::sin(r), -std::cos(r)};
}

QFont tagFont(double size) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(size))));
    f.setBold(true);
    return f;
}

constexpr double kCrumbHalf = 2;

// The label, with the altitude on a second line when there is one.
QString tagText(const TerravueMap::MapObject& o) {
    return o.z != 0 ? QStringLiteral("%1\n%2").arg(o.label).arg(std::lround(o.z)) : o.label;
}

QPixmap crumbSprite(const QColor& color, qreal dpr) {
    const double d = 2 * kCrumbHalf;
    return kvs::PictureCache::shared().get(QStringLiteral("terravue/crumb/%1").arg(color.rgba()), QSize(d, d), dpr,
                                           [color](QPainter& p, QSizeF s) {
                                               QColor c = color;
                                               c.setAlphaF(0.7);
                                               p.setPen(Qt::NoPen);
                                               p.setBrush(c);
                                               p.drawEllipse(QRectF(QPointF(0, 0), s).adjusted(0.6, 0.6, -0.6, -0.6));
                                           });
}

// The points of a field-of-view sector: its corner, then along its arc.
QPolygonF sectorPolygon(QPointF at, double radius, double heading, double angle) {
    QPolygonF poly;
    poly << at;
    const int n = std::max(4, static_cast<int>(std::ceil(angle / 5)));
    for (int k = 0; k <= n; ++k) poly << at + headingVector(heading - angle / 2 + angle * k / n) * radius;
    return poly;
}

// A straight stroke of `width` from a to b as a filled quad.
QPolygonF segmentQuad(QPointF a, QPointF b, double width) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return {};
    const QPointF n(-d.y() / len * width / 2, d.x() / len * width / 2);
    return QPolygonF{a + n, b + n, b - n, a - n};
}

// The aircraft turned to a whole-degree heading, with a light outline so it reads on any ground.
QPixmap planeSprite(int degrees, double size, const QColor& color, qreal dpr) {
    degrees = ((degrees % 360) + 360) % 360;
    const int side = static_cast<int>(std::ceil(2 * (size * 0.72 + 1)));
    const QString key = QStringLiteral("terravue/plane/%1/%2/%3").arg(degrees).arg(size).arg(color.rgba());
    return kvs::PictureCache::shared().get(key, QSize(side, side), dpr, [=](QPainter& p, QSizeF s) {
        p.translate(s.width() / 2, s.height() / 2);
        p.rotate(degrees);
        const double half = size / 2;
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPolygon(kit::placeInBox(airliner(), QRectF(-half, -half, size, size)));
    });
}

// An object's tag: its lines of text with a light halo, top-left at (0, 0).
QPixmap tagSprite(const QString& tag, const QColor& color, double size, qreal dpr) {
    const QFont f = tagFont(size);
    const QStringList lines = tag.split(QLatin1Char('\n'));
    const QFontMetricsF fm(f);
    double w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    const QSize box(static_cast<int>(std::ceil(w + 6)), static_cast<int>(std::ceil(size * (lines.size() + 0.6))));
    const QString key = QStringLiteral("terravue/tag/%1/%2/%3").arg(tag).arg(size).arg(color.rgba());
    return kvs::PictureCache::shared().get(key, box, dpr, [=](QPainter& p, QSizeF) {
        QPainterPath text;
        for (int i = 0; i < lines.size(); ++i) text.addText(QPointF(2, size * (i + 1)), f, lines[i]);
        p.setPen(QPen(QColor(255, 255, 255, 220), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.fillPath(text, color);
    });
}

}  // namespace

void TerravueMap::paintObjects(QPainter& p, const MapView& v, const QRectF& dirty) const {
    const double s = v.scale();
    const qreal dpr = kit::effectiveDpr(p);
    for (const MapObject& o : objects_) {
        const QPointF at = v.toWidget(o.x, o.y);
        const QColor color = kvs::toQColor(o.color);
        if (breadtrails_ && !o.trail.empty()) {
            // Crumbs: one cached dot, each looking the same for its whole life,
            // so only those where the object moves are drawn again.
            const QPixmap crumb = crumbSprite(kvs::toQColor(trailColor_), dpr);
            const QRectF reach = dirty.adjusted(-3, -3, 3, 3);
            for (const QPointF& c : o.trail) {
                const QPointF w = v.toWidget(c.x(), c.y());
                if (reach.contains(w)) p.drawPixmap(w - QPointF(kCrumbHalf, kCrumbHalf), crumb);
            }
        }
        if (fovStyle_ != FovNone && fovRange_ > 0) {
            // A polygon along the arc: filled and outlined without the stroker.
            const QPolygonF sector = sectorPolygon(at, fovRange_ * s, o.fovHeading, fovAngle_);
            QColor edge = kvs::toQColor(fovColor_);
            if (fovStyle_ == FovShaded) {
                QColor fill = edge;
                fill.setAlpha(80);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawPolygon(sector);
            }
            edge.setAlpha(230);
            QPen pen(edge, 1.0, fovStyle_ == FovBounds ? Qt::DashLine : Qt::SolidLine);
            pen.setCosmetic(true);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(sector);
        }
        const double half = objectSize_ / 2;
        if (showHeading_) {
            const QPointF dir = headingVector(o.heading);
            const QPointF from = at + dir * half, to = at + dir * (half + headingLength_);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawPolygon(segmentQuad(from, to, 3.4));
            p.setBrush(color);
            p.drawPolygon(segmentQuad(from, to, 1.6));
        }
        // The aircraft, nose along its heading (to the degree), from a cached sprite.
        const QPixmap plane = planeSprite(static_cast<int>(std::lround(o.heading)), objectSize_, color, dpr);
        const QSizeF ps = plane.deviceIndependentSize();
        p.drawPixmap(QPointF(at.x() - ps.width() / 2, at.y() - ps.height() / 2), plane);
        if (!o.label.isEmpty() || o.z != 0) {
            const QPixmap sprite = tagOf(o, dpr);
            p.drawPixmap(at + QPointF(half + 1, -half * 0.3 - labelSize_), sprite);
        }
    }
}

const QPixmap& TerravueMap::tagOf(const MapObject& o, qreal dpr) const {
    const QString text = tagText(o);
    const QColor color = kvs::toQColor(o.color).darker(130);
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(text).arg(labelSize_).arg(color.rgba()).arg(dpr);
    auto it = tags_.find(key);
    if (it == tags_.end()) {
        if (tags_.size() > 64) tags_.clear();
        it = tags_.insert(key, tagSprite(text, color, labelSize_, dpr));
    }
    return it.value();
}

// Where the objects draw now, piece by piece, for repainting only what moves.
QRegion TerravueMap::dynamicBounds() const {
    const MapView v = currentView();
    const double s = v.scale();
    QRegion all;
    auto add = [&all](const QRectF& r) { all += r.toAlignedRect().adjusted(-2, -2, 2, 2); };
    for (const MapObject& o : objects_) {
        const QPointF at = v.toWidget(o.x, o.y);
        const double body = objectSize_ * 0.72 + 1;  // the turned symbol with its outline
        add(QRectF(at.x() - body, at.y() - body, 2 * body, 2 * body));
        if (showHeading_) {
            const QPointF dir = headingVector(o.heading);
            add(QRectF(at + dir * (objectSize_ * 0.5), at + dir * (objectSize_ * 0.5 + headingLength_))
                    .normalized()
                    .adjusted(-2, -2, 2, 2));
        }
        if (fovStyle_ != FovNone && fovRange_ > 0) {
            const QRectF sector = sectorPolygon(at, fovRange_ * s, o.fovHeading, fovAngle_).boundingRect();
            add(sector.adjusted(-2, -2, 2, 2));
        }
        if (!o.label.isEmpty() || o.z != 0) {
            const QSizeF box = tagOf(o, dpr_).deviceIndependentSize();
            add(QRectF(at + QPointF(objectSize_ / 2 + 1, -objectSize_ / 2 * 0.3 - labelSize_), box));
        }
        if (breadtrails_ && !o.trail.empty()) {
            const QPointF last = v.toWidget(o.trail.back().x(), o.trail.back().y());
            add(QRectF(last.x() - kCrumbHalf, last.y() - kCrumbHalf, 2 * kCrumbHalf, 2 * kCrumbHalf));
        }
    }
    return all;
}

}  // namespace instruments
