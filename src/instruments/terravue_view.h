#pragma once
// Where the moving map's view lies: map units (y up) to widget pixels (y down)
// and back, and the pan and zoom steps that keep a map point under the mouse.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace instruments {

struct MapView {
    double centerX = 0, centerY = 0;
    double radius = 1000;  // map units from the centre to the nearer widget edge
    QSizeF widget;         // logical pixels

    // Pixels per map unit.
    double scale() const;
    QPointF toWidget(double x, double y) const;
    QPointF toWidget(QPointF map) const { return toWidget(map.x(), map.y()); }
    QPointF toMap(QPointF widgetPos) const;
    // The map rectangle the widget shows (top > bottom in map terms, held as a normal QRectF: y up).
    QRectF visibleMap() const;

    // The view after dragging the map by `delta` pixels: the map moves with the mouse.
    MapView panned(QPointF delta) const;
    // The view after zooming by `factor` (> 1 zooms in) around `anchor` (pixels):
    // the map point under the anchor stays there. The radius keeps within [minRadius, maxRadius].
    MapView zoomed(double factor, QPointF anchor, double minRadius, double maxRadius) const;
};

}  // namespace instruments
