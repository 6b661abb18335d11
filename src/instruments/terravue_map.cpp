/*
 * Runs the moving map widget. It keeps the view (centre and radius), the area, picture and grid
 * settings, waypoints and objects, and on each paint hands the static part to MapLayers through
 * layerInputs(). A static change bumps generation_ so the cached layer goes stale, while a view
 * change only repaints. View and size changes start a 150 ms settle timer whose tick asks for a
 * sharp layer once no gesture runs. Mouse gestures work from the view at the press, right clicks
 * run a ten-step eased zoom, and object moves gather into one queued repaint.
 */
#include "instruments/terravue_map.h"

#include "controls/terravue.h"
#include "instruments/draw_kit.h"
#include "instruments/kit/banded_paint.h"
#include "instruments/terravue_art.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::Variant;

namespace {

constexpr double kClickSlop = 3;         // pixels a click may wander before it is a drag
constexpr double kZoomPixelsPerDouble = 120;  // right-drag distance that doubles the zoom
// Ten ticks 16 ms apart make a click zoom last about 160 ms.
constexpr int kAnimationSteps = 10, kAnimationMs = 16;
constexpr int kSettleMs = 150;
constexpr double kCrumbPixels = 2.5;  // least spacing of trail crumbs on screen

}  // namespace

TerravueMap::TerravueMap(QWidget* parent) : Instrument(parent) {
    view_.radius = 1000;
    // The layer pixmap covers the whole view on every paint, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive with no button held, so the pointer's map position is always reported.
    setMouseTracking(true);
    animation_ = std::make_unique<kvs::TickSource>([this] { animationStep(); });
    // The timer stops itself on its tick. During a gesture it does nothing, and the release starts
    // it again.
    settle_ = std::make_unique<kvs::TickSource>([this] {
        settle_->stop();
        if (!layers_.isSharp() && gesture_ == Gesture::None) {
            layers_.sharpen(layerInputs());
            update();
        }
    });
    buildTable();
}

TerravueMap::~TerravueMap() = default;

// ---- state ----------------------------------------------------------------

MapView TerravueMap::currentView() const {
    MapView v = view_;
    v.widget = QSizeF(size());
    return v;
}

double TerravueMap::minRadius() const {
    // Extents of ±1000 give a span of 2000, so the radius can go from 5 up to 4000 (or the current
    // radius if larger).
    const double span = std::max(std::abs(extentXMax_ - extentXMin_), std::abs(extentYMax_ - extentYMin_));
    return std::max(1e-3, span / 400);
}

double TerravueMap::maxRadius() const {
    const double span = std::max(std::abs(extentXMax_ - extentXMin_), std::abs(extentYMax_ - extentYMin_));
    return std::max({span * 2, view_.radius, 1.0});
}

void TerravueMap::setView(const MapView& v) {
    // An unchanged centre and radius neither repaint nor restart the settle timer. The widget size
    // is not stored; currentView() reads it from the widget.
    if (v.centerX == view_.centerX && v.centerY == view_.centerY && v.radius == view_.radius) return;
    view_.centerX = v.centerX;
    view_.centerY = v.centerY;
    view_.radius = v.radius;
    viewChanged();
}

void TerravueMap::viewChanged() {
    scheduleSettle();
    update();
}

void TerravueMap::staticChanged() {
    // A new generation makes covers() fail, so the next paint composes the layer afresh.
    ++generation_;
    scheduleSettle();
    update();
}

void TerravueMap::scheduleSettle() { settle_->start(kSettleMs); }

// Floating: the view's centre rides on object 0.
void TerravueMap::follow() {
    if (mappingMode_ != 1 || objects_.empty()) {
        update();
        return;
    }
    MapView v = view_;
    v.centerX = objects_[0].x;
    v.centerY = objects_[0].y;
    setView(v);
    update();
}

void TerravueMap::moveObject(int n, double x, double y, double z) {
    // n counts from 0.
    if (n < 0 || n >= static_cast<int>(objects_.size())) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, QStringLiteral("MoveObject"));
    MapObject& o = objects_[static_cast<size_t>(n)];
    QRegion dropped;
    // A crumb where the object was, unless it would sit on the last one.
    const double spacing = kCrumbPixels / currentView().scale();
    // The crumb records the position before the move, so this must come before o.x and o.y change.
    // At a scale of 0.5, a new crumb needs 5 map units from the last one.
    if (breadtrails_ && (o.trail.empty() || std::hypot(o.x - o.trail.back().x(), o.y - o.trail.back().y()) >= spacing)) {
        o.trail.emplace_back(o.x, o.y);
        // Each dropped crumb adds a 9 x 9 pixel square around its widget spot, so the repaint
        // clears it.
        while (static_cast<int>(o.trail.size()) > trailLength_) {
            const QPointF w = toWidget(o.trail.front().x(), o.trail.front().y());
            dropped += QRect(w.toPoint(), QSize(1, 1)).adjusted(-4, -4, 4, 4);
            o.trail.pop_front();
        }
    }
    o.x = x;
    o.y = y;
    o.z = z;
    // follow() moves the view and repaints everything, so no region is needed.
    if (mappingMode_ == 1 && n == 0) {
        follow();
        return;
    }
    objectsMoved(dropped);
}

void TerravueMap::objectsMoved(const QRegion& extra) {
    movedExtra_ += extra;
    // Moves within one handler share a single queued repaint; later calls only add their regions.
    if (movePending_) return;
    movePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            movePending_ = false;
            // Old positions, new positions and dropped crumbs are repainted together.
            update(paintedBounds_ + dynamicBounds() + movedExtra_);
            movedExtra_ = QRegion();
        },
        Qt::QueuedConnection);
}

void TerravueMap::setWaypoints(const std::vector<double>& pairs) {
    // The numbers are x, y pairs. Each waypoint's label is left empty.
    if (pairs.size() % 2 != 0) kit::refuseValue(QStringLiteral("SetWaypoints: %1 numbers").arg(pairs.size()));
    const int n = static_cast<int>(pairs.size() / 2);
    waypoints_.resize(n);
    for (int i = 0; i < n; ++i) waypoints_[i] = {pairs[2 * i], pairs[2 * i + 1], QString()};
    if (n > 0) waypoints_.select(0);
    staticChanged();
}

LayerInputs TerravueMap::layerInputs() const {
    LayerInputs in;
    in.view = currentView();
    in.dpr = dpr_;
    in.generation = generation_;
    // Extents and picture edges may come in either order; min and max put them in order.
    in.area = QRectF(QPointF(std::min(extentXMin_, extentXMax_), std::min(extentYMin_, extentYMax_)),
                     QPointF(std::max(extentXMin_, extentXMax_), std::max(extentYMin_, extentYMax_)));
    // picture_ counts from 1, and an index past the list gives an empty name, the same as no
    // picture.
    in.picture = picture_ > 0 ? mapPictureNames().value(picture_ - 1) : QString();
    in.picturePlace = QRectF(QPointF(std::min(pictureLeft_, pictureRight_), std::min(pictureBottom_, pictureTop_)),
                             QPointF(std::max(pictureLeft_, pictureRight_), std::max(pictureBottom_, pictureTop_)));
    in.sea = kvs::toQColor(seaColor_);
    in.offArea = kvs::toQColor(offAreaColor_);
    QColor g = kvs::toQColor(gridColor_);
    // The grid is drawn at alpha 80 of 255 whatever its colour's own alpha.
    g.setAlpha(80);
    in.grid = g;
    in.waypoint = kvs::toQColor(waypointColor_);
    in.gridRefX = gridRefX_;
    in.gridRefY = gridRefY_;
    in.gridDeltaX = gridDeltaX_;
    in.gridDeltaY = gridDeltaY_;
    for (const auto& w : waypoints_) in.waypoints.push_back({w.x, w.y, w.label});
    in.labelSize = labelSize_;
    return in;
}

// ---- painting ---------------------------------------------------------------

void TerravueMap::resizeEvent(QResizeEvent* e) {
    Instrument::resizeEvent(e);
    // After a resize the layer may no longer cover the view and is composed unsharpened; the timer
    // sharpens it once resizing stops.
    scheduleSettle();
}

// In bands of a few rows: the layer and the objects' fills stay on this thread.
void TerravueMap::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // layerInputs() carries the pixel ratio, so it is read from this painter first.
    dpr_ = kit::effectiveDpr(p);
    const LayerInputs in = layerInputs();
    // While a gesture or zoom animation runs, the layers may stretch a layer of nearby scale
    // instead of composing one.
    const bool interacting = gesture_ != Gesture::None || animation_->isRunning();
    const MapView v = currentView();
    kit::paintInBands(p, e->region(), dpr_, [&](const QRect& band) {
        p.setRenderHint(QPainter::Antialiasing, false);
        layers_.paint(p, in, interacting);
        p.setRenderHint(QPainter::Antialiasing);
        paintObjects(p, v, band);
    });
    // This lets the next objectsMoved() repaint clear where the objects were drawn.
    paintedBounds_ = dynamicBounds();
}

// ---- mouse -------------------------------------------------------------------

void TerravueMap::raisePosition(kvs::DispId event, QPointF widgetPos) {
    const QPointF m = toMap(widgetPos);
    std::vector<Variant> args{Variant(m.x()), Variant(m.y())};
    raiseEvent(event, args);
}

void TerravueMap::mousePressEvent(QMouseEvent* e) {
    Instrument::mousePressEvent(e);
    if (gesture_ != Gesture::None) return;
    pressPos_ = e->position();
    pressView_ = currentView();
    dragged_ = false;
    // Panning needs the view not to float with object 0. A right press stops any click animation
    // so it cannot move the view under the drag.
    if (e->button() == Qt::LeftButton && panEnabled_ && mappingMode_ != 1) gesture_ = Gesture::Pan;
    else if (e->button() == Qt::RightButton && zoomEnabled_) {
        animation_->stop();
        pressView_ = currentView();
        gesture_ = Gesture::Zoom;
    }
}

void TerravueMap::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    const QPointF d = e->position() - pressPos_;
    // Once the pointer is more than 3 pixels from the press, the gesture stays a drag even if the
    // pointer comes back.
    if (gesture_ != Gesture::None && !dragged_ && std::hypot(d.x(), d.y()) > kClickSlop) dragged_ = true;
    if (gesture_ == Gesture::Pan && dragged_) {
        // Each move applies the whole offset to the view at the press, so steps do not add up.
        setView(pressView_.panned(d));
    } else if (gesture_ == Gesture::Zoom && dragged_) {
        // Dragging up zooms in, around the point where the button went down
        // (around the object while the view floats with it).
        const double factor = std::exp2(-d.y() / kZoomPixelsPerDouble);
        const QPointF anchor = mappingMode_ == 1 ? QPointF(width() / 2.0, height() / 2.0) : pressPos_;
        // A 120-pixel drag up gives factor 2 and the same drag down 0.5, bounded by minRadius and
        // maxRadius.
        setView(pressView_.zoomed(factor, anchor, minRadius(), maxRadius()));
    }
    raisePosition(controls::Terravue::MovePositionEvent, e->position());
}

void TerravueMap::mouseReleaseEvent(QMouseEvent* e) {
    Instrument::mouseReleaseEvent(e);
    const Gesture g = gesture_;
    const bool wasDrag = dragged_;
    const bool ours = (g == Gesture::Pan && e->button() == Qt::LeftButton) ||
                      (g == Gesture::Zoom && e->button() == Qt::RightButton);
    if (g != Gesture::None && !ours) return;  // another button let go during a gesture
    gesture_ = Gesture::None;
    dragged_ = false;
    // A drag raises no click event.
    if (wasDrag) {
        update();  // composed afresh at the new scale
        scheduleSettle();
        return;
    }
    // Any release that was not a drag reports a click, including the left button when panning is
    // off.
    raisePosition(controls::Terravue::ClickPositionEvent, e->position());
    // A right click zooms in one step around the point, Shift+right click out.
    if (g == Gesture::Zoom) {
        const QPointF anchor = mappingMode_ == 1 ? QPointF(width() / 2.0, height() / 2.0) : e->position();
        animateZoom((e->modifiers() & Qt::ShiftModifier) ? 0.5 : 2.0, anchor);
    }
}

void TerravueMap::animateZoom(double factor, QPointF anchor) {
    animFrom_ = currentView();
    animFactor_ = factor;
    animAnchor_ = anchor;
    animStep_ = 0;
    animation_->start(kAnimationMs);
}

void TerravueMap::animationStep() {
    ++animStep_;
    // The ease is cubic ease-out. At step 5, t = 0.5 and eased = 0.875, so a factor-2 zoom is at
    // 2^0.875, about 1.83. At step 10 it reaches the full factor and stops.
    const double t = std::min(1.0, static_cast<double>(animStep_) / kAnimationSteps);
    const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
    setView(animFrom_.zoomed(std::pow(animFactor_, eased), animAnchor_, minRadius(), maxRadius()));
    if (t >= 1) {
        animation_->stop();
        // This last repaint is not interacting, so it composes the layer at the final scale.
        update();
    }
}

// The remaining steps run at once, so the view ends where the animation would have.
void TerravueMap::finishAnimation() {
    while (animation_->isRunning()) animationStep();
}

}  // namespace instruments
