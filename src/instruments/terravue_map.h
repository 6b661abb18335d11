#pragma once
// The moving map: a drawn map picture placed on the map area, a grid, labelled
// waypoints and moving objects with heading lines, fields of view and bread
// trails. The left mouse pans and the right mouse zooms around the pointer;
// clicks and moves report map coordinates. The picture is drawn once into a
// cached image that panning and zooming transform.

#include "instruments/kit/binding.h"
#include "instruments/terravue_layers.h"
#include "instruments/terravue_view.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <deque>
#include <memory>
#include <vector>

namespace kvs {
class TickSource;
}
class QPainter;

namespace instruments {

class TerravueMap : public kvs::Instrument {
    Q_OBJECT
public:
    explicit TerravueMap(QWidget* parent = nullptr);
    ~TerravueMap() override;
    QString className() const override { return QStringLiteral("Terravue"); }

    struct Waypoint {
        double x = 0, y = 0;
        QString label;
    };
    struct MapObject {
        double x = 0, y = 0, z = 0;  // z: altitude, shown under the label when not 0
        double heading = 0;          // degrees clockwise from map north (+y)
        double fovHeading = 0;
        QString label;
        kvs::Color color = 0x1C1CD8;
        std::deque<QPointF> trail;   // earlier positions, oldest first
    };
    enum FovStyle { FovNone, FovBounds, FovShaded };
    static constexpr int kMaxItems = 64, kMaxTrail = 5000;

    const MapView& view() const { return view_; }
    const std::vector<Waypoint>& waypoints() const { return waypoints_.items(); }
    const std::vector<MapObject>& objects() const { return objects_.items(); }
    int trailLength() const { return trailLength_; }
    // The widget position of a map point under the current view.
    QPointF toWidget(double x, double y) const { return currentView().toWidget(x, y); }
    QPointF toMap(QPointF widgetPos) const { return currentView().toMap(widgetPos); }
    // Renders so far of the picture and of the static layer (tests, benchmark).
    int pictureRenders() const { return layers_.pictureRenders(); }
    int staticRenders() const { return layers_.staticRenders(); }
    // Drops every cached image (benchmark of cold paints).
    void dropCaches() { layers_.dropAll(); update(); }
    // Moves the zoom animation on to its end at once (tests, benchmark).
    void finishAnimation();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildTable();
    MapView currentView() const;
    void setView(const MapView& v);
    void viewChanged();
    void staticChanged();
    void moveObject(int n, double x, double y, double z);
    void setWaypoints(const std::vector<double>& pairs);
    void follow();
    void raisePosition(kvs::DispId event, QPointF widgetPos);
    void animateZoom(double factor, QPointF anchor);
    void animationStep();
    double minRadius() const;
    double maxRadius() const;
    LayerInputs layerInputs() const;
    QRegion dynamicBounds() const;
    // Objects moved or turned: one repaint after the running handler, where
    // they were last painted and where they are now (and `extra`).
    void objectsMoved(const QRegion& extra = {});
    // Draws the objects; trail crumbs only where they meet `dirty`.
    void paintObjects(QPainter& p, const MapView& v, const QRectF& dirty) const;
    void scheduleSettle();
    // The tag sprite of an object, kept while its text, size and colour stay.
    const QPixmap& tagOf(const MapObject& o, qreal dpr) const;

    // Map area and picture placement, map units.
    double extentXMax_ = 1000, extentXMin_ = -1000, extentYMax_ = 1000, extentYMin_ = -1000;
    int picture_ = 0;  // 0 none, else 1 + index in the drawn pictures
    double pictureLeft_ = -1000, pictureRight_ = 1000, pictureTop_ = 1000, pictureBottom_ = -1000;
    MapView view_;
    double gridRefX_ = 0, gridRefY_ = 0, gridDeltaX_ = 0, gridDeltaY_ = 0;
    int mappingMode_ = 0;  // 0 fixed, 1 floating: the view follows object 0
    bool breadtrails_ = false, showHeading_ = false, panEnabled_ = true, zoomEnabled_ = true;
    FovStyle fovStyle_ = FovNone;
    double fovAngle_ = 60, fovRange_ = 150;  // degrees, map units
    double headingLength_ = 36;              // pixels ahead of the nose
    int trailLength_ = 300;                  // positions kept per object
    kvs::Color seaColor_ = 0xC8A878, offAreaColor_ = 0x9C8C7C, gridColor_ = 0x404040;
    kvs::Color waypointColor_ = 0x1E7800, trailColor_ = 0x1C1CD8, fovColor_ = 0x00A0FF;
    double labelSize_ = 12;  // pixels
    double objectSize_ = 30; // pixels, wing tip to wing tip
    int generation_ = 0;     // of everything static but the view
    qreal dpr_ = 1;          // of the last paint

    kit::ItemSet<Waypoint> waypoints_{0, kMaxItems};
    kit::ItemSet<MapObject> objects_{0, kMaxItems};

    MapLayers layers_;
    QRegion paintedBounds_;  // where the objects were when last painted
    QRegion movedExtra_;
    bool movePending_ = false;
    mutable QHash<QString, QPixmap> tags_;

    // Mouse gestures.
    enum class Gesture { None, Pan, Zoom };
    Gesture gesture_ = Gesture::None;
    QPointF pressPos_;
    MapView pressView_;
    bool dragged_ = false;
    // Zoom animation after a right click.
    std::unique_ptr<kvs::TickSource> animation_;
    std::unique_ptr<kvs::TickSource> settle_;  // sharpens the picture once the view rests
    MapView animFrom_;
    double animFactor_ = 1;
    QPointF animAnchor_;
    int animStep_ = 0;
};

}  // namespace instruments
