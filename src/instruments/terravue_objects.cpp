// The moving map's objects: bread trails, fields of view, heading lines, the
// aircraft symbol and its tag.
#include "instruments/terravue_map.h"

#include "instruments/kit/box_polygon.h"

#include <QPainter>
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

}  // namespace

void TerravueMap::paintObjects(QPainter& p, const MapView& v) const {
    const double s = v.scale();
    for (const MapObject& o : objects_) {
        const QPointF at = v.toWidget(o.x, o.y);
        const QColor color = kvs::toQColor(o.color);
        if (breadtrails_ && !o.trail.empty()) {
            // Crumbs, fading with age.
            // Crumbs; each looks the same for its whole life, so only where the
            // object moves needs drawing again.
            p.setPen(Qt::NoPen);
            QColor c = kvs::toQColor(trailColor_);
            c.setAlphaF(0.7);
            p.setBrush(c);
            for (const QPointF& crumb : o.trail) p.drawEllipse(v.toWidget(crumb.x(), crumb.y()), 1.4, 1.4);
        }
        if (fovStyle_ != FovNone && fovRange_ > 0) {
            const double r = fovRange_ * s;
            const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
            QPainterPath sector;
            sector.moveTo(at);
            // Qt angles: counter-clockwise from 3 o'clock.
            sector.arcTo(box, 90 - o.fovHeading + fovAngle_ / 2, -fovAngle_);
            sector.closeSubpath();
            QColor edge = kvs::toQColor(fovColor_);
            if (fovStyle_ == FovShaded) {
                QRadialGradient g(at, r);
                QColor inner = edge, outer = edge;
                inner.setAlpha(120);
                outer.setAlpha(40);
                g.setColorAt(0, inner);
                g.setColorAt(1, outer);
                p.fillPath(sector, g);
            }
            edge.setAlpha(220);
            p.setPen(QPen(edge, fovStyle_ == FovBounds ? 1.6 : 1.0, fovStyle_ == FovBounds ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            p.drawPath(sector);
        }
        if (showHeading_) {
            const QPointF dir = headingVector(o.heading);
            const QPointF from = at + dir * (objectSize_ * 0.5), to = at + dir * (objectSize_ * 0.5 + headingLength_);
            p.setPen(QPen(QColor(255, 255, 255, 200), 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(from, to);
            p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(from, to);
        }
        // The aircraft, nose along its heading, with a light outline so it reads on any ground.
        p.save();
        p.translate(at);
        p.rotate(o.heading);
        const double half = objectSize_ / 2;
        const QPolygonF body = kit::placeInBox(airliner(), QRectF(-half, -half, objectSize_, objectSize_));
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPolygon(body);
        p.restore();
        if (!o.label.isEmpty() || o.z != 0) {
            QString tag = o.label;
            if (o.z != 0) tag += QStringLiteral("\n%1").arg(std::lround(o.z));
            const QFont f = tagFont(labelSize_);
            QPainterPath text;
            const QStringList lines = tag.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                text.addText(at + QPointF(half + 3, -half * 0.3 + i * labelSize_), f, lines[i]);
            p.setPen(QPen(QColor(255, 255, 255, 220), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(text);
            p.fillPath(text, color.darker(130));
        }
    }
}

// Where the objects draw now, for repainting only what moves.
QRect TerravueMap::dynamicBounds() const {
    const MapView v = currentView();
    QRectF all;
    const double s = v.scale();
    for (const MapObject& o : objects_) {
        const QPointF at = v.toWidget(o.x, o.y);
        double reach = objectSize_ * 0.75;
        if (showHeading_) reach = std::max(reach, objectSize_ * 0.5 + headingLength_ + 3);
        if (fovStyle_ != FovNone) reach = std::max(reach, fovRange_ * s + 2);
        QRectF r(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
        // The tag to the right.
        r |= QRectF(at.x(), at.y() - labelSize_ * 1.5, objectSize_ / 2 + 6 + labelSize_ * 4, labelSize_ * 3.5);
        if (breadtrails_ && !o.trail.empty()) {
            const QPointF last = v.toWidget(o.trail.back().x(), o.trail.back().y());
            r |= QRectF(last.x() - 4, last.y() - 4, 8, 8);
        }
        all |= r;
    }
    return all.toAlignedRect().adjusted(-2, -2, 2, 2);
}

}  // namespace instruments
