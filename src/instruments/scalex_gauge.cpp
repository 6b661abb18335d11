/*
 * Implements the linear gauge's property table, its value setters, the mapping from values to
 * pixels, and how a mouse press takes hold of a pointer. Every stored value is first clamped into
 * its scale by held. Each setter takes the dirty rectangle before and after a change, so one
 * repaint covers both the old and the new place. Geometry starts from faceArea, the widget inside
 * the bezel ring, and alongOf and valueAt convert between values and pixels through each scale's
 * from/to fractions. Drags arrive through the ItemDrag callbacks set in the constructor: pointerAt
 * runs first and sets grip_, which grippedValue and setGrippedValue then read.
 */
#include "instruments/scalex_gauge.h"

#include "controls/scalex.h"
#include "instruments/kit/box_polygon.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/linear_scale.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

using controls::Scalex;
using kit::Redraw;

// drag_ can be handed pointers_ here because pointers_ is declared before drag_ in the class, so
// it is already constructed. The callbacks index pointers_ directly, so each index ItemDrag passes
// must be a valid pointer index.
ScalexGauge::ScalexGauge(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, pointers_,
            {.itemAt = [this](QPointF p) { return pointerAt(p); },
             .valueAt = [this](int i, QPointF p) {
                 // The position is projected onto the long axis (y on a vertical face, x on a
                 // horizontal one) and mapped through the pointer's own scale. It is not clamped
                 // here; the setters that receive it do the clamping.
                 return valueAt(pointers_[i].scale, vertical() ? p.y() : p.x());
             },
             .value = [this](int i) { return grippedValue(i); },
             .setValue = [this](int i, double v) { setGrippedValue(i, v); },
             .draggable = [this](int i) { return pointers_[i].drag && pointers_[i].visible; },
             .event = Scalex::SlideEvent,
             .keepGrabOffset = true}) {
    setDrag(drag_);
    // paintEvent draws the cached face over every slice of the exposed region, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void ScalexGauge::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    // Writes go through setPointerValueOf, so this property skips non-finite input, clamps, and
    // raises ChangeEvent just as a drag does.
    b.bind("Value", PropType::Number, [this] { return Variant(pointers_.current().value); },
           [this](const Variant& v) { setPointerValueOf(pointers_.selected(), v.toDouble()); },
           {.id = kvs::dispid::Value, .onPages = false});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    // The list order matters: the index is stored in orientation_, and vertical() treats 1, the
    // second entry, as vertical.
    b.choice("Orientation", orientation_, {"Horizontal", "Vertical"});
    b.field("CaptionX", captionX_);
    b.field("CaptionY", captionY_);
    b.field("CaptionSize", captionSize_);
    b.field("BezelWidth", bezelWidth_);
    b.page("Colors");
    b.color("FaceColor", faceColor_);
    b.color("BezelColor", bezelColor_);
    b.color("BackColor", backColor_);
    b.color("CaptionColor", captionColor_);

    b.page("Scales");
    auto s = b.items(scales_, {.count = "ScaleCount", .selector = "ScaleIndex"});
    s.field("ValueMin", &Scale::min, {.id = Scalex::ValueMinId});
    s.field("ValueMax", &Scale::max, {.id = Scalex::ValueMaxId});
    s.field("ScaleFrom", &Scale::from);
    s.field("ScaleTo", &Scale::to);
    s.field("ScalePosition", &Scale::position);
    s.field("ScaleFlip", &Scale::flip);
    s.field("ScaleStep", &Scale::step);
    s.field("ScaleMinor", &Scale::minors);
    s.field("ScaleNumeralStep", &Scale::numeralStep);
    s.field("ScaleTickLength", &Scale::tickLength);
    s.field("ScaleFontSize", &Scale::fontSize);
    s.color("ScaleColor", &Scale::color);
    s.field("ScaleLine", &Scale::line);
    s.field("ScaleNumerals", &Scale::numerals);
    s.field("ScaleVisible", &Scale::visible);

    b.page("Pointers");
    auto p = b.items(pointers_, {.count = "PointerCount", .selector = "PointerIndex",
                                 .selectorId = Scalex::PointerIndexId, .redraw = Redraw::Dynamic});
    // A range pointer's value is its low end: that is what writing it moves.
    p.bind("PointerValue", PropType::Number, [](const Pointer& x) { return Variant(x.style == Range ? x.low : x.value); },
           [this](int i, const Variant& v) { setPointerValueOf(i, v.toDouble()); },
           {.id = Scalex::PointerValueId, .redraw = Redraw::None});
    // Ends read as held within the scale, as writing them would hold them.
    p.bind("RangeLow", PropType::Number, [this](const Pointer& x) { return Variant(held(x.scale, x.low)); },
           [this](int i, const Variant& v) { setRangeOf(i, v.toDouble(), pointers_[i].high); },
           {.id = Scalex::RangeLowId, .redraw = Redraw::None});
    // Writing the high end keeps the current low end, and setRangeOf pulls the low end down if
    // needed. With low 40, writing 30 gives low 30 and high 30.
    p.bind("RangeHigh", PropType::Number, [this](const Pointer& x) { return Variant(held(x.scale, x.high)); },
           [this](int i, const Variant& v) { setRangeOf(i, pointers_[i].low, v.toDouble()); },
           {.id = Scalex::RangeHighId, .redraw = Redraw::None});
    p.field("PointerScale", &Pointer::scale);
    // The labels must stay in the PointerStyle enum's order, because the chosen index is stored in
    // style and compared with those enumerators.
    p.choice("PointerStyle", &Pointer::style, {"Needle", "Bar", "Triangle", "Shape", "Range"});
    p.color("PointerColor", &Pointer::color);
    p.field("PointerPosition", &Pointer::position);
    p.field("PointerSize", &Pointer::size);
    p.field("PointerWidth", &Pointer::width);
    p.bind("PointerShape", PropType::Text, [](const Pointer& x) { return Variant(x.shape); },
           [this](int i, const Variant& v) {
               const QString text = v.toString();
               std::optional<QPolygonF> box;
               // Blank or whitespace-only text leaves box empty, which pointerPath draws as a
               // plain line outward from the value. Other text that parses to fewer than three
               // points goes to refuseValue.
               if (!text.trimmed().isEmpty()) {
                   box = kit::parseBoxPoints(text);
                   if (!box || box->size() < 3) kit::refuseValue(QStringLiteral("PointerShape"));
               }
               pointers_[i].shape = text;
               pointers_[i].box = box;
           });
    // The anchor uses the same 0..1000 box as the shape's points.
    p.field("PointerAnchor", &Pointer::anchor, {.min = 0, .max = 1000});
    p.field("PointerMirror", &Pointer::mirror);
    p.field("PointerDrag", &Pointer::drag, {.redraw = Redraw::None});
    p.field("PointerVisible", &Pointer::visible);

    b.page("Bands");
    auto d = b.items(bands_, {.count = "BandCount", .selector = "BandIndex", .selectorId = Scalex::BandIndexId,
                              .redraw = Redraw::Dynamic});
    d.field("BandStart", &Band::start);
    d.bind("BandValue", PropType::Number, [](const Band& x) { return Variant(x.value); },
           [this](int i, const Variant& v) { setBandValueOf(i, v.toDouble()); },
           {.id = Scalex::BandValueId, .redraw = Redraw::None});
    d.field("BandScale", &Band::scale, {.redraw = Redraw::Face});
    d.choice("BandStyle", &Band::style, {"Strip", "Column"}, {.redraw = Redraw::Face});
    d.color("BandColor", &Band::color);
    d.field("BandPosition", &Band::position, {.redraw = Redraw::Face});
    d.field("BandSize", &Band::size, {.redraw = Redraw::Face});
    d.field("BandVisible", &Band::visible, {.redraw = Redraw::Face});

    b.page("Texts");
    auto t = b.items(texts_, {.count = "TextCount", .selector = "TextIndex"});
    t.field("Text", &Text::text);
    t.field("TextX", &Text::x);
    t.field("TextY", &Text::y);
    t.field("TextSize", &Text::size);
    t.color("TextColor", &Text::color);
    // -1 means no pointer. paintTexts also treats any index at or above the pointer count as a
    // static text.
    t.field("TextPointer", &Text::pointer, {.min = -1});
    // paintTexts clamps to the same 0..6 range as well.
    t.field("TextDecimals", &Text::decimals, {.min = 0, .max = 6});

    b.method("ShowPropertyPages", Scalex::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void ScalexGauge::faceChanged() {
    // The cached face is dropped first, so the next paint redraws it from the current properties.
    face_.invalidate();
    update();
}

void ScalexGauge::dropCaches() { faceChanged(); }

// ---- values -------------------------------------------------------------------

ScalexGauge::Scale& ScalexGauge::scaleOf(int i) {
    // An out-of-range scale index falls to the nearest scale: with two scales, 5 reads scale 1 and
    // -1 reads scale 0. The clamp needs at least one scale.
    return scales_[std::clamp(i, 0, scales_.count() - 1)];
}
const ScalexGauge::Scale& ScalexGauge::scaleOf(int i) const {
    return scales_[std::clamp(i, 0, scales_.count() - 1)];
}

// A value held within its scale, as the pointer's stops would hold it.
double ScalexGauge::held(int scale, double v) const {
    const Scale& s = scaleOf(scale);
    // The bounds are ordered first, so a reversed scale (min 100, max 0) still clamps to 0..100.
    return std::clamp(v, std::min(s.min, s.max), std::max(s.min, s.max));
}

bool ScalexGauge::setPointerValueOf(int i, double v) {
    if (!std::isfinite(v)) return false;  // no real value: the pointer stays
    Pointer& p = pointers_[i];
    // A range moves as a whole and keeps its span, with the low end limited so that the high end
    // fits under the scale's top. On scale 0..100 with low 20 and high 50, writing 90 gives low 70
    // and high 100, and writing -10 gives low 0 and high 30.
    if (p.style == Range) {
        const double span = p.high - p.low;
        const double low = held(p.scale, std::min(v, std::max(scaleOf(p.scale).min, scaleOf(p.scale).max) - span));
        return setRangeOf(i, low, low + span);
    }
    v = held(p.scale, v);
    if (p.value == v) return false;
    // The old outline must be taken before value changes, since pointerPath reads the value. The
    // union then covers both places and any texts bound to this pointer.
    const QRectF before = pointerDirty(i);
    p.value = v;
    repaintArea(before | pointerDirty(i));
    // ChangeEvent is raised only for a real change; the band setter raises none.
    raiseEvent(Scalex::ChangeEvent);
    return true;
}

// A range's ends, each held within the scale, the low end never above the high end.
bool ScalexGauge::setRangeOf(int i, double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) return false;
    Pointer& p = pointers_[i];
    high = held(p.scale, high);
    // The high end is clamped first, then the low end is clamped and kept at or below it.
    low = std::min(held(p.scale, low), high);
    if (p.low == low && p.high == high) return false;
    const QRectF before = pointerDirty(i);
    p.low = low;
    p.high = high;
    // A range pointer's value tracks its low end, so value texts and PointerValue show the low
    // end.
    if (p.style == Range) p.value = low;
    repaintArea(before | pointerDirty(i));
    raiseEvent(Scalex::ChangeEvent);
    return true;
}

void ScalexGauge::setBandValueOf(int i, double v) {
    if (!std::isfinite(v)) return;
    Band& b = bands_[i];
    v = held(b.scale, v);
    if (b.value == v) return;
    const double from = b.value;
    b.value = v;
    // from is the old end, so the repaint covers only the stretch between the old and new ends.
    repaintArea(bandDirty(b, from));
}

// What a moved pointer covers: its outline and the texts that show its value.
QRectF ScalexGauge::pointerDirty(int i) const {
    QRectF r = pointerPath(i).boundingRect();
    for (const Text& t : texts_)
        if (t.pointer == i) r |= textRect(t);
    return r;
}

// What a band covers between its old end and its new one.
QRectF ScalexGauge::bandDirty(const Band& b, double from) const {
    // A strip repaints between its old and new ends; a column repaints that stretch across the
    // full width of its tube.
    if (b.style == Strip) return bandRect(b, std::min(from, b.value), std::max(from, b.value));
    const QRectF tube = tubeRect(b);
    const double a0 = alongOf(b.scale, from), a1 = alongOf(b.scale, b.value);
    return vertical() ? QRectF(QPointF(tube.left(), std::min(a0, a1)), QPointF(tube.right(), std::max(a0, a1)))
                      : QRectF(QPointF(std::min(a0, a1), tube.top()), QPointF(std::max(a0, a1), tube.bottom()));
}

// Schedules a repaint of an area (with room for outlines and antialiasing).
void ScalexGauge::repaintArea(const QRectF& r) { update(r.toAlignedRect().adjusted(-3, -3, 3, 3)); }

// ---- geometry -----------------------------------------------------------------

QRectF ScalexGauge::faceArea() const {
    const QRectF r(rect());
    // The ring is a fraction of the shorter side and at least one pixel. A 200×60 widget with
    // bezelWidth 0.05 gets a 3 px ring and a 194×54 face.
    const double ring = std::max(1.0, bezelWidth_ * std::min(r.width(), r.height()));
    return r.adjusted(ring, ring, -ring, -ring);
}

double ScalexGauge::unit() const {
    const QRectF f = faceArea();
    // Fractional sizes such as tick length, pointer size and fonts are multiplied by this shorter
    // face side, which is never below one pixel.
    return std::max(1.0, std::min(f.width(), f.height()));
}

double ScalexGauge::across(double fraction) const {
    const QRectF f = faceArea();
    // The cross axis is x on a vertical face and y on a horizontal one; fraction 0 is the left or
    // top edge.
    return vertical() ? f.left() + fraction * f.width() : f.top() + fraction * f.height();
}

double ScalexGauge::alongOf(int scale, double value) const {
    const Scale& s = scaleOf(scale);
    const QRectF f = faceArea();
    const double range = s.max - s.min;
    // Values outside the scale stick at its ends, and a scale whose min equals its max puts every
    // value at its start.
    const double frac = range == 0 ? 0 : std::clamp((value - s.min) / range, 0.0, 1.0);
    const double t = s.from + (s.to - s.from) * frac;
    // On the 194-wide face above, starting at x 3, scale 0..100 with from 0.06 and to 0.94 puts 50
    // at t 0.5, which is x 100. Vertical faces count upward from the bottom.
    return vertical() ? f.bottom() - t * f.height() : f.left() + t * f.width();
}

double ScalexGauge::valueAt(int scale, double along) const {
    const Scale& s = scaleOf(scale);
    const QRectF f = faceArea();
    // This inverts alongOf without clamping, so positions beyond the scale's ends give values
    // outside min..max.
    const double t = vertical() ? (f.bottom() - along) / f.height() : (along - f.left()) / f.width();
    const double span = s.to - s.from;
    if (span == 0) return s.min;
    return s.min + (t - s.from) / span * (s.max - s.min);
}

QPointF ScalexGauge::pointAt(int scale, double value, double acrossFraction) const {
    const double a = alongOf(scale, value), c = across(acrossFraction);
    return vertical() ? QPointF(c, a) : QPointF(a, c);
}

double ScalexGauge::fractionOf(int scale, double value) const {
    const Scale& s = scaleOf(scale);
    const double range = s.max - s.min;
    return range == 0 ? 0 : std::clamp((value - s.min) / range, 0.0, 1.0);
}

// The scale's line at `acrossPx` across the face, from the scale's start to its end.
kit::LineTrack ScalexGauge::trackAt(int scale, double acrossPx) const {
    const Scale& s = scaleOf(scale);
    const double a0 = alongOf(scale, s.min), a1 = alongOf(scale, s.max);
    return vertical() ? kit::LineTrack{QPointF(acrossPx, a0), QPointF(acrossPx, a1)}
                      : kit::LineTrack{QPointF(a0, acrossPx), QPointF(a1, acrossPx)};
}

// Where pointer i stands: its track along the near edge of its strip across the
// face (the far edge for a mirrored triangle), the side it reaches towards,
// its length across and its width along.
ScalexGauge::Placement ScalexGauge::placementOf(int i) const {
    const Pointer& p = pointer(i);
    const double u = unit();
    const double c = across(p.position);
    // half is half the pointer's length across and at least one pixel. With size 0.2 and a 54 px
    // unit it is 5.4 px.
    const double half = std::max(1.0, p.size * u / 2);
    // Only a mirrored Triangle flips: its track moves to the strip's far edge and it reaches back
    // the other way.
    const bool back = p.style == Triangle && p.mirror;
    const kit::Side side = vertical() ? (back ? kit::Side::Left : kit::Side::Right)
                                      : (back ? kit::Side::Above : kit::Side::Below);
    return {trackAt(p.scale, back ? c + half : c - half), side, 2 * half, std::max(1.0, p.width * u)};
}

QPainterPath ScalexGauge::pointerPath(int i) const {
    const Pointer& p = pointer(i);
    QPainterPath path;
    if (!p.visible) return path;
    const Placement at = placementOf(i);
    const double f = fractionOf(p.scale, p.value);
    switch (p.style) {
    case Needle:
    case Triangle:
        return kit::pointerOutline(at.track, at.side, f, pointerSpec(i));
    case Bar: {
        // From zero (or the end of the scale nearer to it) to the value.
        const Scale& s = scaleOf(p.scale);
        // The bar starts at zero held within the scale: on scale 20..80 it starts at 20, and on
        // -50..50 it starts at 0.
        const double zero = fractionOf(p.scale, std::clamp(0.0, std::min(s.min, s.max), std::max(s.min, s.max)));
        path.addRect(kit::bandRect(at.track, at.side, std::min(zero, f), std::max(zero, f), 0, at.length));
        return path;
    }
    case Shape: {
        const QPointF tip = at.track.pointAt(f);
        // Without a parsed box, the shape is a single line from the value across the strip.
        if (!p.box) {
            path.moveTo(tip);
            path.lineTo(tip + kit::outward(at.side) * at.length);
            path.closeSubpath();
            return path;
        }
        // Box x runs along the scale towards higher values (turned upwards on a
        // vertical face; mirrored, the other way), box y across the strip.
        const QSizeF size(p.mirror ? -at.width : at.width, at.length);
        // The anchor's x sits at the tip. On a vertical face the box is turned by -90 degrees, so
        // its x runs up the scale.
        path.addPolygon(kit::placePointer(*p.box, tip, size, QPointF(p.anchor, 0), vertical() ? -90 : 0));
        path.closeSubpath();
        return path;
    }
    case Range:
        path.addRect(kit::rangeBody(at.track, at.side, fractionOf(p.scale, p.low), fractionOf(p.scale, p.high),
                                    rangeSpec(i)));
        return path;
    // Style values outside the enum get an empty path, so they draw nothing and cannot be hit.
    default:
        return path;
    }
}

kit::PointerSpec ScalexGauge::pointerSpec(int i) const {
    const Pointer& p = pointer(i);
    const Placement at = placementOf(i);
    kit::PointerSpec s;
    // Needle maps to the kit's bar shape and every other style to a triangle. Shape pointers use
    // this only for their outline colour and width.
    s.shape = p.style == Needle ? kit::PointerShape::Bar : kit::PointerShape::Triangle;
    s.length = at.length;
    s.width = at.width;
    s.color = kvs::toQColor(p.color);
    s.outline = kit::shade(s.color, 0.55);
    s.outlineWidth = std::max(0.8, unit() * 0.01);
    return s;
}

kit::RangeSpec ScalexGauge::rangeSpec(int i) const {
    const QColor c = kvs::toQColor(pointer(i).color);
    const Placement at = placementOf(i);
    kit::RangeSpec s;
    s.thickness = at.length;
    s.endLength = at.length;
    s.endWidth = std::max(1.5, unit() * 0.02);
    s.body = kit::mix(c, Qt::white, 0.35);
    s.ends = kit::shade(c, 0.6);
    return s;
}

// ---- mouse --------------------------------------------------------------------

// The draggable pointer under the mouse: the topmost one whose outline holds
// the point, else the topmost within a few pixels of it. A range is taken by an
// end near the mouse or else by its body.
int ScalexGauge::pointerAt(QPointF pos) {
    constexpr double kReach = 4;
    int hit = -1;
    // The first pass needs the point inside an outline; the second accepts a box grown by kReach.
    // Both passes search from the highest index down, because later pointers are painted over
    // earlier ones.
    for (int pass = 0; pass < 2 && hit < 0; ++pass) {
        for (int i = pointerCount() - 1; i >= 0 && hit < 0; --i) {
            const Pointer& p = pointer(i);
            if (!p.drag || !p.visible) continue;
            const QPainterPath path = pointerPath(i);
            const QRectF r = path.boundingRect().adjusted(-kReach, -kReach, kReach, kReach);
            if (pass == 0 ? path.contains(pos) : r.contains(pos)) hit = i;
        }
    }
    // grip_ is reset on every search, so a Low, High or Body grip from an earlier press never
    // carries over.
    grip_ = Grip::Value;
    if (hit < 0 || pointer(hit).style != Range) return hit;
    const Pointer& p = pointer(hit);
    const double along = vertical() ? pos.y() : pos.x();
    const double a0 = alongOf(p.scale, p.low), a1 = alongOf(p.scale, p.high);
    // The end zones reach the smaller of 6 px and a third of the range's length, so a short range
    // keeps a middle for the body. A 60 px range gets 6 px ends; a 12 px range gets 4 px ends.
    const double ends = std::min(kReach + 2, std::abs(a1 - a0) / 3);
    // Low is tested first, so where the two zones overlap the low end wins.
    grip_ = std::abs(along - a0) <= ends ? Grip::Low : std::abs(along - a1) <= ends ? Grip::High : Grip::Body;
    return hit;
}

double ScalexGauge::grippedValue(int i) const {
    const Pointer& p = pointer(i);
    switch (grip_) {
    case Grip::Low:
    // Body reports the low end because a body drag goes through setPointerValueOf, which moves the
    // low end and carries the high end at the same span.
    case Grip::Body: return p.low;
    case Grip::High: return p.high;
    case Grip::Value: break;
    }
    return p.value;
}

void ScalexGauge::setGrippedValue(int i, double v) {
    const Pointer& p = pointer(i);
    switch (grip_) {
    // Each end is stopped at the other, so dragging the low end past the high end leaves it there
    // instead of swapping the ends.
    case Grip::Low: setRangeOf(i, std::min(v, p.high), p.high); break;
    case Grip::High: setRangeOf(i, p.low, std::max(v, p.low)); break;
    case Grip::Body:
    case Grip::Value: setPointerValueOf(i, v); break;
    }
}

}  // namespace instruments
