#pragma once
// Frames and plates under the scales: the metal bezel around a face, small
// inset sub-faces, and brushed steel plates with screws.
//
//   QRectF face = kit::drawBezel(p, rect, kit::FaceShape::Round, rim, faceColor, ring);
//   kit::drawSubFace(p, centre, r, Qt::white, rim);
//   kit::drawPlate(p, plateRect, radius);

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace instruments::kit {

enum class FaceShape { Round, Rect };

// Metallic ring (or rounded frame) around the face, with the face itself;
// returns the face area inside the ring.
QRectF drawBezel(QPainter& p, const QRectF& outer, FaceShape shape, const QColor& rim, const QColor& face,
                 double ringWidth);
// A small inset dial face with a thin ring (stopwatch and weather sub-dials).
void drawSubFace(QPainter& p, QPointF centre, double radius, const QColor& face, const QColor& rim);

// A steel plate with rounded corners, a light bevel and a screw in each corner
// (`screws` false: none).
void drawPlate(QPainter& p, const QRectF& r, double cornerRadius, bool screws = true);
// A slotted screw head of `radius`.
void drawScrew(QPainter& p, QPointF centre, double radius);

}  // namespace instruments::kit
