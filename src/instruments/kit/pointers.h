#pragma once
// Pointers: needles and hubs of round scales, markers, pointers and range
// pointers (two ends and a body) beside linear tracks, and polygon pointers
// given as 0..1000 box points (box_polygon.h). Each outline function returns
// what its draw function fills, so the mouse hits exactly what is shown.
//
//   kit::drawNeedle(p, arc.centre, arc.angleAt(map.fraction(v)), needle);
//   kit::drawPointer(p, track, kit::Side::Right, map.fraction(v), pointer);
//   if (kit::pointerOutline(track, kit::Side::Right, f, pointer).contains(mouse)) ...
//   kit::drawPolygon(p, kit::placePointer(arrow, track.pointAt(f), {10, 12}, {1000, 500}), Qt::red);

#include "instruments/kit/scale_map.h"
#include "instruments/kit/scale_style.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace instruments::kit {

class WidgetPaint;

// ---- round scales

enum class NeedleShape { Lance, Bar, Sweep, Pointer };
struct NeedleSpec {
    NeedleShape shape = NeedleShape::Lance;
    double length = 40;  // pivot to tip
    double tail = 8;     // behind the pivot
    double width = 4;    // at the widest
    QColor color = Qt::black;
    // Opaque colour of the shadow on the face below (translucent fills are slow
    // on the raster engine, and needles are drawn on every repaint); invalid: none.
    QColor shadowColor;
};
void drawNeedle(QPainter& p, QPointF pivot, double degrees, const NeedleSpec& n);
void drawNeedle(WidgetPaint& paint, QPointF pivot, double degrees, const NeedleSpec& n);
// The rectangle that covers a needle and its shadow (for partial repaints).
QRectF needleBounds(QPointF pivot, double degrees, const NeedleSpec& n);
// A domed metal cap over the pivot (a cached sprite per size, colour and ratio).
void drawHub(QPainter& p, QPointF centre, double radius, const QColor& color);
void drawHub(WidgetPaint& paint, QPointF centre, double radius, const QColor& color);
QRectF hubBounds(QPointF centre, double radius);

enum class MarkerShape { Triangle, Dot, Bar };
// A marker on the circle of `radius`: a triangle pointing inwards from it, a
// dot or a bar centred on it.
void drawMarker(QPainter& p, QPointF centre, double radius, double degrees, double size, MarkerShape shape,
                const QColor& color);
void drawMarker(WidgetPaint& paint, QPointF centre, double radius, double degrees, double size, MarkerShape shape,
                const QColor& color);
// The rectangle that covers a marker of any shape (for partial repaints).
QRectF markerBounds(QPointF centre, double radius, double degrees, double size);

// ---- linear tracks

enum class PointerShape { Triangle, Arrow, Bar, Line, Dot };
struct PointerSpec {
    PointerShape shape = PointerShape::Triangle;
    double length = 10;  // from the tip away from the track
    double width = 8;    // across
    double gap = 0;      // the tip's distance from the track
    QColor color = Qt::red;
    QColor outline;      // invalid: a darker shade of color
    double outlineWidth = 0;  // 0: from the width
};
// The pointer's tip: on the track at `fraction`, moved `gap` towards `side`.
QPointF pointerTip(const LineTrack& t, Side side, double fraction, const PointerSpec& s);
// A pointer beside the track, pointing at it from `side`.
QPainterPath pointerOutline(const LineTrack& t, Side side, double fraction, const PointerSpec& s);
void drawPointer(QPainter& p, const LineTrack& t, Side side, double fraction, const PointerSpec& s);

struct RangeSpec {
    double gap = 0;         // from the track to the body
    double thickness = 6;   // of the body, away from the track
    double endLength = 10;  // of the end bars, across the track, centred on the body
    double endWidth = 2;
    QColor body = QColor(40, 120, 220);
    QColor ends = QColor(20, 40, 90);
};
// The body between fractions f0 and f1 (either order).
QRectF rangeBody(const LineTrack& t, Side side, double f0, double f1, const RangeSpec& s);
// The end bar at fraction f.
QRectF rangeEnd(const LineTrack& t, Side side, double f, const RangeSpec& s);
void drawRange(QPainter& p, const LineTrack& t, Side side, double f0, double f1, const RangeSpec& s);
// The same on a round scale: a ring segment from radius r0 to r1 with end bars
// (s.gap and s.thickness unused).
void drawRange(QPainter& p, const ArcTrack& a, double f0, double f1, double r0, double r1, const RangeSpec& s);

// ---- polygon pointers

// Box points (0..1000) scaled to `size`, turned by `degrees` clockwise about
// `anchor` (box units), with the anchor placed at `at`.
QPolygonF placePointer(const QPolygonF& boxPoints, QPointF at, QSizeF size, QPointF anchor = QPointF(500, 500),
                       double degrees = 0);
// A filled polygon with a thin outline (invalid: a darker shade of fill).
void drawPolygon(QPainter& p, const QPolygonF& polygon, const QColor& fill, const QColor& outline = QColor(),
                 double outlineWidth = 0.8);

}  // namespace instruments::kit
