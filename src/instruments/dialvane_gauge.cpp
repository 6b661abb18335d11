/*
 * Draws an angular gauge whose face holds several scales, each with its own centre, radius and
 * angles, plus needles, markers and caption texts. buildTable binds every property; writes to face
 * fields reach faceChanged, which drops the cached face and turning-scale layers and repaints the
 * whole widget. Needle and marker values go through moveValue, and scale offsets through their own
 * setter; these gather the old and new areas into dirty_ through repaintArea, so a moving part
 * repaints only where it was and is. paintEvent clears dirty_, blits the cached face, draws the
 * turning scales as cached layers rotated by their offset, then markers, needles and hubs. One
 * geometry chain, outerArea, ringWidth, faceArea and arcOf, places scales for painting, repaint
 * regions and mouse hits alike.
 */
#include "instruments/dialvane_gauge.h"

#include "controls/dialvane.h"
#include "instruments/kit/banded_paint.h"
#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "platform/errors.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

using controls::Dialvane;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

// The drag helper works through this gauge's own lookups: itemAt finds a needle under the mouse,
// valueAt turns a point into a value, and setValue goes through setNeedleValueOf, so a drag
// repaints and raises ChangeEvent just as a property write does. Dragging is allowed only while
// MouseTurn is set, for any needle.
DialvaneGauge::DialvaneGauge(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, needles_,
            {.itemAt = [this](QPointF p) { return needleAt(p); },
             .valueAt = [this](int i, QPointF p) { return valueAtPoint(i, p); },
             .value = [this](int i) { return needles_[i].value; },
             .setValue = [this](int i, double v) { setNeedleValueOf(i, v); },
             .draggable = [this](int) { return mouseTurn_; },
             .event = Dialvane::TurnEvent}) {
    setDrag(drag_);
    // One layer slot to start; faceChanged and paintTurningScales resize layers_ to the scale
    // count later.
    layers_.resize(1);
    // The cached face covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void DialvaneGauge::buildTable() {
    // The callback given to the binder is how face fields reach faceChanged. Entries marked
    // Redraw::None either draw nothing (MouseTurn) or repaint their own area in their setters
    // (Value, ScaleOffset, NeedleValue, MarkerValue).
    kit::Binder b(*this, [this] { faceChanged(); });
    // Gauge-wide properties; every one of them is part of the static face.
    b.page("General");
    // Reads the current needle but writes the selected one, through setNeedleValueOf so only that
    // needle's area repaints.
    b.bind("Value", PropType::Number, [this] { return Variant(needles_.current().value); },
           [this](const Variant& v) { setNeedleValueOf(needles_.selected(), v.toDouble()); },
           {.id = kvs::dispid::Value, .onPages = false});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.field("Units", units_);
    b.choice("FaceShape", faceShape_, {"Round", "Rectangle"});
    b.field("MouseTurn", mouseTurn_, {.redraw = Redraw::None});
    b.field("CaptionX", captionX_);
    b.field("CaptionY", captionY_);
    b.field("CaptionSize", captionSize_);
    b.field("UnitsX", unitsX_);
    b.field("UnitsY", unitsY_);
    b.field("UnitsSize", unitsSize_);
    b.field("BezelWidth", bezelWidth_);
    b.field("HubSize", hubSize_);
    b.page("Colors");
    b.color("FaceColor", faceColor_);
    b.color("BezelColor", bezelColor_);
    b.color("BackColor", backColor_);
    b.color("CaptionColor", captionColor_);
    b.color("HubColor", hubColor_);

    b.page("Scales");
    // ScaleCount sets how many scales exist and ScaleIndex picks the one that the Scale fields
    // below read and write.
    auto s = b.items(scales_, {.count = "ScaleCount", .selector = "ScaleIndex", .selectorId = Dialvane::ScaleIndexId});
    s.field("ScaleMin", &Scale::min);
    s.field("ScaleMax", &Scale::max);
    s.field("ScaleStart", &Scale::start);
    s.field("ScaleSweep", &Scale::sweep);
    s.field("ScaleCenterX", &Scale::centreX);
    s.field("ScaleCenterY", &Scale::centreY);
    s.field("ScaleRadius", &Scale::radius);
    s.field("ScaleMajor", &Scale::majors);
    s.field("ScaleMinor", &Scale::minors);
    s.field("ScaleNumeralStep", &Scale::numeralStep);
    s.field("ScaleTickLength", &Scale::tickLength);
    s.field("ScaleFontSize", &Scale::fontSize);
    s.color("ScaleColor", &Scale::color);
    s.field("ScaleArc", &Scale::arc);
    s.field("ScaleNumerals", &Scale::numerals);
    s.field("ScaleShowMax", &Scale::showMax);
    s.field("ScaleVisible", &Scale::visible);
    s.field("ScaleTurns", &Scale::turns);
    s.field("ScaleSubFace", &Scale::subFace);
    s.color("ScaleSubFaceColor", &Scale::subFaceColor);
    s.field("ScaleLabels", &Scale::labels);
    s.field("ScaleCaption", &Scale::caption);
    s.field("ScaleBandFrom", &Scale::bandFrom);
    s.field("ScaleBandTo", &Scale::bandTo);
    s.color("ScaleBandColor", &Scale::bandColor);
    // A turning scale only repaints; a fixed one is part of the face.
    s.bind("ScaleOffset", PropType::Number, [](const Scale& x) { return Variant(x.offset); },
           [this](int i, const Variant& v) {
               Scale& x = scales_[i];
               const double o = v.toDouble();
               // An unchanged offset asks for no repaint at all.
               if (o == x.offset) return;
               // A fixed scale's ticks and numerals are painted into the cached face, so the whole
               // face must be rebuilt.
               if (!x.turns) {
                   x.offset = o;
                   faceChanged();
                   return;
               }
               // Its ink, and its needles and markers where they were and where they are.
               const QRect before = turningArea() | movingOn(i);
               x.offset = o;
               // The needles and markers are measured again after the write because mapOf shifts
               // the range by the offset, which moves them; the layer square is taken only before,
               // since a turn leaves its reach about the centre unchanged.
               repaintArea(before | movingOn(i));
           },
           {.id = Dialvane::ScaleOffsetId, .redraw = Redraw::None});

    b.page("Needles");
    auto n = b.items(needles_, {.count = "NeedleCount", .selector = "NeedleIndex",
                                .selectorId = Dialvane::NeedleIndexId, .redraw = Redraw::Dynamic});
    // Writes needle i through setNeedleValueOf, so only that needle repaints and ChangeEvent is
    // raised on a real change.
    n.bind("NeedleValue", PropType::Number, [](const Needle& x) { return Variant(x.value); },
           [this](int i, const Variant& v) { setNeedleValueOf(i, v.toDouble()); },
           {.id = Dialvane::NeedleValueId, .redraw = Redraw::None});
    n.field("NeedleScale", &Needle::scale);
    n.choice("NeedleStyle", &Needle::style, {"Lance", "Bar", "Sweep", "Pointer"});
    n.color("NeedleColor", &Needle::color);
    n.field("NeedleLength", &Needle::length);
    n.field("NeedleWidth", &Needle::width);
    n.field("NeedleTail", &Needle::tail);
    n.field("NeedleVisible", &Needle::visible);

    b.page("Markers");
    auto m = b.items(markers_, {.count = "MarkerCount", .selector = "MarkerIndex",
                                .selectorId = Dialvane::MarkerIndexId, .redraw = Redraw::Dynamic});
    m.bind("MarkerValue", PropType::Number, [](const Marker& x) { return Variant(x.value); },
           [this](int i, const Variant& v) { setMarkerValueOf(i, v.toDouble()); },
           {.id = Dialvane::MarkerValueId, .redraw = Redraw::None});
    m.field("MarkerScale", &Marker::scale);
    m.choice("MarkerStyle", &Marker::style, {"Triangle", "Dot", "Bar"});
    m.color("MarkerColor", &Marker::color);
    m.field("MarkerRadius", &Marker::radius);
    m.field("MarkerSize", &Marker::size);
    m.field("MarkerVisible", &Marker::visible);

    b.method("ShowPropertyPages", Dialvane::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

// Layers are indexed by the first scale of each group, so layers_ needs a slot per scale. The
// plain update() repaints the whole widget, not only dirty_.
void DialvaneGauge::faceChanged() {
    face_.invalidate();
    layers_.resize(scales_.size());
    for (auto& l : layers_) l.invalidate();
    update();
}

void DialvaneGauge::dropCaches() { faceChanged(); }

// where() is called once before the write and once after, so both positions are covered. Values
// are compared exactly; an equal value returns false and repaints nothing.
template <class Where> bool DialvaneGauge::moveValue(double& value, double v, Where where) {
    if (value == v) return false;
    // Only the item moves: repaint where it was and where it is now.
    const QRect before = where();
    value = v;
    repaintArea(before.united(where()));
    return true;
}

void DialvaneGauge::setNeedleValueOf(int i, double v) {
    // ChangeEvent is raised only when the value really changed; marker moves raise no event.
    if (moveValue(needles_[static_cast<size_t>(i)].value, v, [this, i] { return needleRegion(i); }))
        raiseEvent(Dialvane::ChangeEvent);
}

// Each layer holding a group adds the square of its picture's reach about its centre. A group
// whose layer has no turned picture yet makes the answer the whole widget, and so does having no
// groups at all; when every group is empty the result is empty.
QRect DialvaneGauge::turningArea() const {
    QRect area;
    for (size_t i = 0; i < layerGroups_.size(); ++i) {
        if (layerGroups_[i].empty()) continue;
        if (i >= turned_.size() || turned_[i].picture.key() == 0) return rect();
        const TurnedLayer& t = turned_[i];
        const QPointF reach(t.picture.reach(), t.picture.reach());
        area |= QRectF(t.centre - reach, t.centre + reach).toAlignedRect();
    }
    return layerGroups_.empty() ? rect() : area;
}

void DialvaneGauge::setMarkerValueOf(int i, double v) {
    moveValue(markers_[static_cast<size_t>(i)].value, v, [this, i] { return markerRegion(i); });
}

// Scale indices are clamped as in arcOf, so a needle set to scale 5 on a gauge with three scales
// counts as being on scale 2.
QRect DialvaneGauge::movingOn(int scale) const {
    QRect r;
    const int last = static_cast<int>(scales_.size()) - 1;
    for (int k = 0; k < needleCount(); ++k)
        if (std::clamp(needles_[static_cast<size_t>(k)].scale, 0, last) == scale) r |= needleRegion(k);
    for (int k = 0; k < static_cast<int>(markers_.size()); ++k)
        if (std::clamp(markers_[static_cast<size_t>(k)].scale, 0, last) == scale) r |= markerRegion(k);
    return r;
}

// dirty_ is cleared at the start of paintEvent. Uniting gives the bounding rectangle: 20x20 areas
// at (10,10) and (100,100) become one 110x110 rectangle.
void DialvaneGauge::repaintArea(const QRect& r) {
    // One rectangle however many needles moved: the face is then one plain blit.
    // What lies within what is already waiting needs no further request.
    if (r.isEmpty() || dirty_.contains(r)) return;
    dirty_ = dirty_.united(r);
    update(dirty_);
}

// ---- geometry -------------------------------------------------------------

QRectF DialvaneGauge::outerArea() const {
    // A round face uses a square of the shorter side, centred; a rectangular face uses the whole
    // widget.
    QRectF outer(rect());
    if (faceShape_ == 0) {
        const double side = std::min(outer.width(), outer.height());
        outer = QRectF(outer.center().x() - side / 2, outer.center().y() - side / 2, side, side);
    }
    return outer;
}

double DialvaneGauge::ringWidth() const {
    const QRectF o = outerArea();
    // The bezel ring is a fraction of the shorter side, at least 2 px: 0.06 of 200 px gives 12 px.
    return std::max(2.0, bezelWidth_ * std::min(o.width(), o.height()));
}

QRectF DialvaneGauge::faceArea() const {
    const double ring = ringWidth();
    // Inset by the ring and half a pixel on each side: on a 200 px round face with a 12 px ring
    // the face runs from 12.5 to 187.5, 175 px across.
    return outerArea().adjusted(0.5 + ring, 0.5 + ring, -0.5 - ring, -0.5 - ring);
}

kit::ArcTrack DialvaneGauge::arcOf(int index) const {
    // The index is clamped to an existing scale, so out-of-range needle and marker scales use the
    // nearest end.
    const Scale& s = scales_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(scales_.size()) - 1))];
    const QRectF f = faceArea();
    kit::ArcTrack a;
    // Centre fractions are of the face area and radius is of half its shorter side: 0.9 on a 175
    // px face gives 78.75 px. Sweep is kept between 1 and 360 degrees.
    a.centre = QPointF(f.left() + s.centreX * f.width(), f.top() + s.centreY * f.height());
    a.radius = s.radius * std::min(f.width(), f.height()) / 2;
    a.start = s.start;
    a.sweep = std::clamp(s.sweep, 1.0, 360.0);
    return a;
}

kit::ScaleMap DialvaneGauge::mapOf(const Scale& s) const {
    // The range is shifted by the offset, so a value equal to min plus offset sits at the scale's
    // start. Limits are set only when the sweep is under a full circle.
    kit::ScaleMap m(s.min + s.offset, s.max + s.offset);
    if (s.sweep < 359.999) m.setLimits(-0.02, 1.02);  // pinned at the stops
    return m;
}

double DialvaneGauge::angleOfValue(const Scale& s, double v) const {
    // Angle is start plus the clamped sweep times the map's fraction: with start -135 and sweep
    // 270, a fraction of 0.5 gives 0.
    return s.start + std::clamp(s.sweep, 1.0, 360.0) * mapOf(s).fraction(v);
}

// Length, tail and width are fractions of the scale radius, with width at least 1.2 px; at radius
// 78.75 a length of 0.88 is about 69.3 px. The style is clamped to the four shapes. The shadow is
// the sub-face or face colour mixed 0.22 with black.
kit::NeedleSpec DialvaneGauge::needleSpecOf(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
    const double r = arcOf(si).radius;
    kit::NeedleSpec spec;
    spec.shape = static_cast<kit::NeedleShape>(std::clamp(n.style, 0, 3));
    spec.length = n.length * r;
    spec.tail = n.tail * r;
    spec.width = std::max(1.2, n.width * r);
    spec.color = kvs::toQColor(n.color);
    const Scale& s = scales_[static_cast<size_t>(si)];
    spec.shadowColor = kit::mix(kvs::toQColor(s.subFace ? s.subFaceColor : faceColor_), Qt::black, 0.22);
    return spec;
}

QRect DialvaneGauge::needleRegion(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    // An invisible needle has an empty region, which repaintArea ignores.
    if (!n.visible) return {};
    const Scale& s = scales_[static_cast<size_t>(std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1))];
    if (regionMemo_.size() < needles_.size()) regionMemo_.resize(needles_.size());
    RegionMemo& m = regionMemo_[static_cast<size_t>(i)];
    // The look is worked out again only when something other than the value changed.
    Needle look = n;
    // Taking the value from the memo means a change of value alone never counts as a change of
    // look.
    look.value = m.needle.value;
    if (!(m.needle == look && m.scale == s && m.size == size() && m.faceShape == faceShape_ &&
          m.bezelWidth == bezelWidth_ && m.hubSize == hubSize_)) {
        const kit::ArcTrack a = arcOf(n.scale);
        // The memo keeps everything arcOf and the spec depend on. Its angle starts as not a
        // number, which compares unequal to any angle, so the region below is always worked out
        // again after a look change.
        m = {n, s, size(), faceShape_, bezelWidth_, hubSize_, a.centre, needleSpecOf(i),
             kit::hubBounds(a.centre, std::max(2.5, hubSize_ * a.radius)), std::nan(""), {}};
    }
    const double angle = needleAngle(i);
    if (angle != m.angle) {
        m.angle = angle;
        // The needle's bounds are united with the hub's and grown by a pixel on each side for
        // rounding.
        m.region = kit::needleBounds(m.centre, angle, m.spec).united(m.hub).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return m.region;
}

// Unlike needles, marker regions are not memoised; each call works them out again, with a size of
// at least 3 px.
QRect DialvaneGauge::markerRegion(int i) const {
    const Marker& m = markers_.at(static_cast<size_t>(i));
    if (!m.visible) return {};
    const int si = std::clamp(m.scale, 0, static_cast<int>(scales_.size()) - 1);
    const kit::ArcTrack a = arcOf(si);
    return kit::markerBounds(a.centre, m.radius * a.radius, angleOfValue(scales_[static_cast<size_t>(si)], m.value),
                             std::max(3.0, m.size * a.radius))
        .toAlignedRect();
}

double DialvaneGauge::needleAngle(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
    return angleOfValue(scales_[static_cast<size_t>(si)], n.value);
}

QPointF DialvaneGauge::needleTip(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    const kit::ArcTrack a = arcOf(n.scale);
    // The tip lies at the needle's length times the scale radius from the centre, along its
    // current angle.
    return kit::polar(a.centre, n.length * a.radius, needleAngle(i));
}

// ---- painting -------------------------------------------------------------

void DialvaneGauge::paintScale(QPainter& p, const Scale& s, const kit::ArcTrack& a) const {
    // Ticks, band and numerals for one scale on track a, used for both the cached face and the
    // turning layers. Minor counts are at least 1 and minor ticks are 55% of the major length.
    const double R = a.radius;
    kit::TickSpec t;
    t.majors = std::max(0, s.majors);
    t.minors = std::max(1, s.minors);
    t.majorLength = std::max(2.5, s.tickLength * R);
    t.minorLength = t.majorLength * 0.55;
    t.majorWidth = std::max(1.0, R * 0.024);
    t.minorWidth = std::max(0.6, R * 0.011);
    t.color = kvs::toQColor(s.color);
    // Band and numerals use the unshifted min and max; a turning scale shows its offset by
    // rotating the whole layer instead.
    const kit::ScaleMap values(s.min, s.max);
    // A band is drawn only when it runs forward and the range is not degenerate.
    if (s.bandTo > s.bandFrom && !values.degenerate())
        kit::drawBand(p, a, values.fraction(s.bandFrom), values.fraction(s.bandTo), R - t.majorLength * 0.6, R,
                      kvs::toQColor(s.bandColor));
    if (s.arc) kit::drawArc(p, a, t.color, std::max(0.8, t.majorWidth * 0.6));
    kit::drawTicks(p, a, t);
    if (!s.numerals || t.majors == 0) return;
    QStringList texts;
    if (!s.labels.isEmpty()) {
        const QStringList labels = s.labels.split(QLatin1Char(','));
        // Labels fill the majors plus one tick positions in order; missing ones stay blank and
        // extra ones are ignored, so "E,1/4,1/2,3/4,F" with four majors fills all five.
        for (int i = 0; i <= t.majors; ++i) texts << (i < labels.size() ? labels[i].trimmed() : QString());
    } else {
        texts = kit::numeralTexts(values, t.majors, s.numeralStep);
        // On a full circle the first and last ticks coincide, so showMax puts the maximum in the
        // first place: 0 to 100 shows "100" at the start.
        if (a.fullCircle() && s.showMax) texts[0] = kit::numeralText(s.max);
    }
    const QFont f = kit::faceFont(std::max(6.0, s.fontSize * R), R < 40);
    // Numerals sit inside the ticks, by the major tick length plus a gap of 4% of the radius (at
    // least 1 px).
    kit::drawNumerals(p, a, R - t.majorLength - std::max(1.0, R * 0.04), t.majors, texts, f, t.color);
}

// Everything static: background, bezel, sub-faces, fixed scales and captions. Turning scales are
// left out here because they are drawn rotated on each paint.
void DialvaneGauge::paintFace(QPainter& p) const {
    const QRectF r(rect());
    p.fillRect(r, kvs::toQColor(backColor_));
    const QRectF face = faceArea();
    kit::drawBezel(p, outerArea(),
                   faceShape_ == 0 ? kit::FaceShape::Round : kit::FaceShape::Rect, kvs::toQColor(bezelColor_),
                   kvs::toQColor(faceColor_), ringWidth());
    const QFont capFont = kit::faceFont(std::max(7.0, captionSize_ * std::min(face.width(), face.height())), true);
    for (size_t i = 0; i < scales_.size(); ++i) {
        const Scale& s = scales_[i];
        if (!s.visible) continue;
        const kit::ArcTrack a = arcOf(static_cast<int>(i));
        // A sub-face reaches 5% past its scale's radius.
        if (s.subFace) kit::drawSubFace(p, a.centre, a.radius * 1.05, kvs::toQColor(s.subFaceColor),
                                        kvs::toQColor(bezelColor_));
        if (!s.turns) paintScale(p, s, a);
        if (!s.caption.isEmpty())
            kit::drawText(p, a.centre + QPointF(0, a.radius * 0.7), s.caption,
                          kit::faceFont(std::max(7.0, a.radius * 0.16), true), kvs::toQColor(captionColor_));
    }
    const QColor cc = kvs::toQColor(captionColor_);
    // Caption and units are placed by fractions of the face area.
    kit::drawText(p, QPointF(face.left() + captionX_ * face.width(), face.top() + captionY_ * face.height()), caption_,
                  capFont, cc);
    kit::drawText(p, QPointF(face.left() + unitsX_ * face.width(), face.top() + unitsY_ * face.height()), units_,
                  kit::faceFont(std::max(6.5, unitsSize_ * std::min(face.width(), face.height()))), cc);
}

// Degrees of turn per unit of offset: on 0 to 100 over 270 degrees an offset of 10 turns the layer
// by 27 degrees, back to where the label 10 meets the start. A zero range gives no turn.
double DialvaneGauge::turnOf(const Scale& s) const {
    const double range = s.max - s.min;
    return range != 0 ? std::clamp(s.sweep, 1.0, 360.0) * s.offset / range : 0.0;
}

void DialvaneGauge::paintTurningScales(kit::WidgetPaint& paint, const QRectF& clip) {
    const qreal dpr = paint.dpr();
    // Turning scales that share a centre and a turn go into one layer, turned
    // once; the layer holds only what turns (ticks, numerals, bands).
    layers_.resize(scales_.size());
    // layerGroups_ runs parallel to layers_, one entry per scale index.
    layerGroups_.resize(scales_.size());
    std::vector<bool> done(scales_.size(), false);
    for (size_t i = 0; i < scales_.size(); ++i) {
        const Scale& s = scales_[i];
        if (!s.turns || !s.visible || done[i]) continue;
        const kit::ArcTrack a = arcOf(static_cast<int>(i));
        const double turn = turnOf(s);
        std::vector<int> group;
        double radius = 0;
        // The inner search starts at i, so the first scale of each group owns the layer at its
        // index and done keeps every scale in at most one group.
        for (size_t j = i; j < scales_.size(); ++j) {
            const Scale& o = scales_[j];
            if (!o.turns || !o.visible || done[j]) continue;
            const kit::ArcTrack b = arcOf(static_cast<int>(j));
            // Scales share a layer only when centre and turn are exactly equal.
            if (b.centre != a.centre || turnOf(o) != turn) continue;
            group.push_back(static_cast<int>(j));
            done[j] = true;
            radius = std::max(radius, b.radius);
        }
        kit::FaceCache& layer = layers_[i];
        // A changed membership invalidates the layer, since its picture holds the old scales.
        if (layerGroups_[i] != group) {
            layerGroups_[i] = group;
            layer.invalidate();
        }
        // The layer is a square about the largest radius plus 4 px, rounded up: radius 78.75 gives
        // half 83 and a 166 px box.
        const double half = std::ceil(radius + 4);
        const QSize box(static_cast<int>(2 * half), static_cast<int>(2 * half));
        const QPixmap& pm = layer.get(box, dpr, [&](QPainter& lp) {
            for (int j : group) {
                kit::ArcTrack local = arcOf(j);
                // Each scale is painted about the layer's centre, ready to be turned about the
                // real one.
                local.centre = QPointF(half, half);
                paintScale(lp, scales_[static_cast<size_t>(j)], local);
            }
        });
        if (turned_.size() < layers_.size()) turned_.resize(layers_.size());
        TurnedLayer& t = turned_[i];
        // The turned picture is reloaded only when the layer's pixmap changed.
        if (t.picture.key() != pm.cacheKey()) t.picture.setPicture(pm, QPointF(half, half));
        t.centre = a.centre;
        // The device canvas is tried first, then the painter; each draw returns false when it
        // cannot draw there, leaving the fallback below.
        if (const kit::DeviceCanvas* c = paint.canvas(); c && t.picture.draw(*c, a.centre, -turn, clip)) continue;
        QPainter& p = paint.painter();
        if (t.picture.draw(p, a.centre, -turn, clip)) continue;
        // A painter our sampling cannot draw on: Qt's smooth turn, in bands of
        // rows that keep it off the raster engine's thread pool, and without
        // antialiased edges (the layer's edges are clear), which would hand
        // it to the pool whatever the band.
        kit::paintInBands(p, QRegion(clip.toAlignedRect()), dpr, [&](const QRect&) {
            p.setClipRect(clip, Qt::IntersectClip);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(a.centre);
            p.rotate(-turn);
            p.drawPixmap(QRectF(-half, -half, 2 * half, 2 * half), pm, QRectF(QPointF(0, 0), pm.size()));
        }, kit::kPlainBandRows);
    }
}

void DialvaneGauge::prepareFirstFrame(std::vector<std::function<void()>>& jobs) {
    // A job is queued only when prepare hands one back.
    if (auto job = face_.prepare(size(), kit::effectiveDpr(*this), [this](QPainter& fp) { paintFace(fp); }))
        jobs.push_back(std::move(job));
}

void DialvaneGauge::paintEvent(QPaintEvent* e) {
    // Cleared first, so any change from here on starts a new rectangle.
    dirty_ = {};
    // Straight into the pixels painted where it can: a small repaint then
    // costs no painter.
    QPoint offset;
    // Pixels are written directly only without a shared painter; offset is where the widget lies
    // in the redirected device.
    QPaintDevice* device = sharedPainter() ? nullptr : redirected(&offset);
    kit::WidgetPaint paint(*this, *e, device, offset);
    const qreal dpr = paint.dpr();
    const QRect area = e->rect() & rect();
    // The face is painted again only when the cache has no valid pixmap for this size and scale.
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    // An opaque face (the usual case) replaces what it covers: a copy, not a blend.
    kit::drawFace(paint, face, area, faceOpacity_.of(face, face.rect()));
    // Moving parts stay on the face; a repaint that lies within it needs no clip of its own.
    const QRectF onFace = faceArea().adjusted(-1, -1, 1, 1);
    if (!onFace.contains(QRectF(area))) paint.clipTo(onFace);
    // Turning scales, then markers and needles over them.
    const bool turning = std::any_of(scales_.begin(), scales_.end(), [](const Scale& s) { return s.turns && s.visible; });
    if (turning) paintTurningScales(paint, QRectF(area) & onFace);
    paintMoving(paint, area);
}

void DialvaneGauge::paintMoving(kit::WidgetPaint& p, const QRect& area) {
    // Markers go first so needles and hubs cover them; every visible marker is drawn whatever the
    // area, leaving the clip to limit it.
    for (const Marker& m : markers_) {
        if (!m.visible) continue;
        const int si = std::clamp(m.scale, 0, static_cast<int>(scales_.size()) - 1);
        const kit::ArcTrack a = arcOf(si);
        kit::drawMarker(p, a.centre, m.radius * a.radius, angleOfValue(scales_[static_cast<size_t>(si)], m.value),
                        std::max(3.0, m.size * a.radius), static_cast<kit::MarkerShape>(std::clamp(m.style, 0, 2)),
                        kvs::toQColor(m.color));
    }
    std::vector<bool> hub(scales_.size(), false);
    for (int i = 0; i < needleCount(); ++i) {
        const Needle& n = needles_[static_cast<size_t>(i)];
        if (!n.visible) continue;
        const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
        const kit::NeedleSpec spec = needleSpecOf(i);
        // A scale gets a hub when any visible needle on it is not a Pointer; this is noted before
        // the area test, so a hub is drawn even when its needle lies outside the repaint.
        if (spec.shape != kit::NeedleShape::Pointer) hub[static_cast<size_t>(si)] = true;
        if (!needleRegion(i).intersects(area)) continue;
        kit::drawNeedle(p, arcOf(si).centre, needleAngle(i), spec);
    }
    for (size_t i = 0; i < scales_.size(); ++i) {
        if (!hub[i]) continue;
        const kit::ArcTrack a = arcOf(static_cast<int>(i));
        const double r = std::max(2.5, hubSize_ * a.radius);
        // Hubs go last, over the needles.
        if (!kit::hubBounds(a.centre, r).intersects(QRectF(area))) continue;
        kit::drawHub(p, a.centre, r, kvs::toQColor(hubColor_));
    }
}

// ---- mouse ----------------------------------------------------------------

int DialvaneGauge::needleAt(QPointF pos) const {
    // Returns -1 when no visible needle is within reach. The search runs from the last needle
    // down, and an earlier needle takes over only when more than half a pixel closer, so near ties
    // go to the needle painted on top.
    int best = -1;
    double bestDist = 1e9;
    for (int i = needleCount() - 1; i >= 0; --i) {
        const Needle& n = needles_[static_cast<size_t>(i)];
        if (!n.visible) continue;
        const kit::ArcTrack a = arcOf(n.scale);
        const double d = kit::distanceToSegment(pos, a.centre, needleTip(i));
        // The hit reach is the needle's width, but never under 6 px.
        const double reach = std::max(6.0, n.width * a.radius);
        if (d <= reach && d < bestDist - 0.5) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

double DialvaneGauge::valueAtPoint(int i, QPointF pos) const {
    const Needle& n = needles_[static_cast<size_t>(i)];
    const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
    const Scale& s = scales_[static_cast<size_t>(si)];
    const kit::ArcTrack a = arcOf(si);
    // Reads the point's fraction along the track through the offset-shifted map.
    const double v = mapOf(s).value(a.fractionAt(pos));
    // A full circle reads values of one turn, whatever the offset.
    const double range = s.max - s.min;
    if (!a.fullCircle() || !(range > 0)) return v;
    // Folds the value into one turn from min: on 0 to 100, 130 gives 30 and -20 gives 80.
    return s.min + std::fmod(std::fmod(v - s.min, range) + range, range);
}

}  // namespace instruments
