#pragma once
// Plane helpers of the drawing kit. Angles are degrees clockwise from
// 12 o'clock, the way a dial is read; lengths are logical pixels.

#include <QPointF>
#include <QRectF>

namespace instruments::kit {

// The point at `radius` from `centre` in direction `degrees`.
QPointF polar(QPointF centre, double radius, double degrees);
// The direction of `p` seen from `centre`, in [0, 360).
double angleOf(QPointF centre, QPointF p);
// The bounds of `local` (drawn about the origin) turned by `degrees` about
// the origin and moved to `origin`: where a part drawn turned lies.
QRectF turnedRect(const QRectF& local, QPointF origin, double degrees);
// Distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b);

}  // namespace instruments::kit
