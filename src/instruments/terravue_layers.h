#pragma once
// The moving map's cached images: the map picture at a few resolutions, each
// drawn once into the shared picture cache, and the static layer (area, picture, grid, waypoints) composed
// for the view with a margin around it, so that panning only shifts it and a
// zoom gesture scales it until the view settles.

#include "instruments/terravue_view.h"

#include <QPixmap>
#include <QString>
#include <vector>

class QPainter;

namespace instruments {

struct LayerInputs {
    MapView view;
    qreal dpr = 1;
    int generation = 0;  // changes whenever anything but the view changes
    QRectF area;         // map area, map units (left/bottom .. right/top)
    QString picture;     // name of a drawn map picture; empty: none
    QRectF picturePlace; // where the picture lies, map units
    QColor sea, offArea, grid, waypoint;
    double gridRefX = 0, gridRefY = 0, gridDeltaX = 0, gridDeltaY = 0;
    struct Mark {
        double x, y;
        QString label;
    };
    std::vector<Mark> waypoints;
    double labelSize = 12;
};

class MapLayers {
public:
    // Draws the static layer for `in`. While `interacting`, a layer of another
    // scale that still covers the view is scaled instead of composed afresh.
    void paint(QPainter& p, const LayerInputs& in, bool interacting);
    // Composes the layer afresh at the view's scale with the sharpest picture
    // (drawn straight from the art when the view is closer than the cached images).
    void sharpen(const LayerInputs& in);
    bool isSharp() const { return sharp_; }
    void dropAll();
    int pictureRenders() const { return pictureRenders_; }
    int staticRenders() const { return staticRenders_; }

private:
    struct Layer {
        QPixmap pixmap;
        MapView view;        // the view it was composed for (its widget = the pixmap's logical size)
        QPointF origin;      // widget position of the layer's top-left under that view
        qreal dpr = 0;
        int generation = -1;
    };
    void compose(const LayerInputs& in, bool sharp);
    bool covers(const LayerInputs& in) const;
    QPixmap pictureLevel(const QString& name, int level);
    void drawPicture(QPainter& p, const LayerInputs& in, const MapView& v, double devScale, bool sharp);

    Layer layer_;
    bool sharp_ = false;
    int pictureRenders_ = 0, staticRenders_ = 0;
};

// Grid lines and waypoints drawn for view `v` (also used straight on a widget).
void drawGrid(QPainter& p, const LayerInputs& in, const MapView& v);
void drawWaypoints(QPainter& p, const LayerInputs& in, const MapView& v);

}  // namespace instruments
