#include "instruments/glidex_slider.h"

#include "controls/glidex.h"
#include "instruments/kit/lamp.h"

#include <algorithm>
#include <cmath>

namespace instruments {

using controls::Glidex;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

GlidexSlider::GlidexSlider(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, thumbs_,
            {.itemAt = [this](QPointF p) { return onTrack(p) ? 0 : -1; },
             .valueAt = [this](int, QPointF p) { return valueAt(p); },
             .value = [this](int) { return value_; },
             .setValue = [this](int, double v) { setValueOf(v); },
             .step = [this](int) { return keyStep(); },
             .grabbed = [this](int, QPointF p) { jumpTo(p); },
             .event = Glidex::SlideEvent,
             .keepGrabOffset = true}) {
    setDrag(drag_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    buildTable();
}

void GlidexSlider::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    // The range comes before the value, so that settings and the pages' Cancel
    // give the value back within the range it was held in.
    b.bind("Min", PropType::Number, [this] { return Variant(min_); },
           [this](const Variant& v) {
               min_ = v.toDouble();
               rangeChanged();
           });
    b.bind("Max", PropType::Number, [this] { return Variant(max_); },
           [this](const Variant& v) {
               max_ = v.toDouble();
               rangeChanged();
           });
    const auto get = [this] { return Variant(value_); };
    const auto set = [this](const Variant& v) { setValueOf(v.toDouble()); };
    b.bind("Value", PropType::Number, get, set, {.id = Glidex::ValueId});
    b.bind("Value", PropType::Number, get, set, {.id = kvs::dispid::Value, .onPages = false});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.field("Label", label_);
    b.choice("Style", style_, {"Groove", "Tank", "Thermometer", "Ellipse", "Lamps"});
    b.choice("Orientation", orientation_, {"Horizontal", "Vertical"});
    b.field("Reverse", reverse_);
    b.field("CaptionY", captionY_, {.min = 0, .max = 1});
    b.field("LabelY", labelY_, {.min = 0, .max = 1});
    b.field("TextSize", textSize_, {.min = 0.01, .max = 1});

    b.page("Scale");
    b.field("TickStep", tickStep_, {.min = 0});
    b.field("MinorTicks", minorTicks_, {.min = 1, .max = 50});
    b.field("NumeralStep", numeralStep_, {.min = 1, .max = 100});
    b.field("Numerals", numerals_);
    b.choice("TickSide", tickSide_, {"Before", "After", "Both"});
    b.field("TickLength", tickLength_, {.min = 0, .max = 1});
    b.field("NumeralSize", numeralSize_, {.min = 0.01, .max = 1});
    b.field("TrackFrom", trackFrom_, {.min = 0, .max = 1});
    b.field("TrackTo", trackTo_, {.min = 0, .max = 1});
    b.field("TrackPosition", trackPosition_, {.min = 0, .max = 1});
    b.field("TrackWidth", trackWidth_, {.min = 0, .max = 1});
    b.field("ArcStart", arcStart_, {.min = -360, .max = 360});
    b.field("ArcSweep", arcSweep_, {.min = -360, .max = 360});
    b.field("ArcRadius", arcRadius_, {.min = 0.1, .max = 1});
    b.field("Fill", fill_);
    b.field("Lamps", lamps_, {.min = 1, .max = 64});

    b.page("Readout");
    b.field("ShowValue", showValue_);
    b.field("ValueDigits", valueDigits_, {.min = 1, .max = 12});
    b.field("ValueDecimals", valueDecimals_, {.min = 0, .max = 6});
    b.field("ValueY", valueY_, {.min = 0, .max = 1});
    b.field("ValueSize", valueSize_, {.min = 0.02, .max = 1});

    b.page("Pictures");
    b.choice("BackPicture", backPicture_, {"None", "Steel", "Wood", "Slate"});
    b.field("Bevel", bevel_);
    b.choice("ThumbPicture", thumbPicture_, {"None", "Block", "Fader", "Knob", "Gem", "Pointer"});
    b.field("ThumbLength", thumbLength_, {.min = 0.02, .max = 2});
    b.field("ThumbWidth", thumbWidth_, {.min = 0.02, .max = 2});

    b.page("Colors");
    b.color("BackColor", backColor_, {.id = kvs::dispid::BackColor});
    b.color("FaceColor", faceColor_);
    b.color("TrackColor", trackColor_);
    b.color("FillColor", fillColor_);
    b.color("TextColor", textColor_);
    b.color("ThumbColor", thumbColor_);

    b.method("ShowPropertyPages", Glidex::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void GlidexSlider::faceChanged() {
    face_.invalidate();
    layer_.invalidate();
    boxed_ = QPixmap();
    levels_.clear();
    beads_.clear();
    update();
}

void GlidexSlider::dropCaches() { faceChanged(); }

// ---- value --------------------------------------------------------------------

// A slider holds its value within its range: what is written beyond an end
// stops at that end, as the thumb would.
void GlidexSlider::setValueOf(double v) {
    if (!std::isfinite(v)) return;  // no real value: the thumb stays
    v = std::clamp(v, low(), high());
    if (v == value_) return;
    const double before = value_;
    value_ = v;
    // A column of lamps shows the same until another lamp lights or goes out.
    if (style_ == Lamps && !showValue_ && thumbPicture_ == ThumbPicture::None && litLamps(before) == litLamps(v)) return;
    update(changedArea(before, v).toAlignedRect());
}

int GlidexSlider::litLamps(double v) const {
    const double span = high() - low();
    return kit::litSegmentCount(span > 0 ? (v - low()) / span : 0, lamps_);
}

void GlidexSlider::rangeChanged() {
    value_ = std::clamp(value_, low(), high());
    faceChanged();
}

// An arrow key or a wheel notch moves a hundredth of the range; on a reversed
// horizontal slider the thumb still goes the way of the key.
double GlidexSlider::keyStep() const {
    const double step = (high() - low()) / 100;
    return reverse_ && !vertical() && style_ != Ellipse ? -step : step;
}

kit::ScaleMap GlidexSlider::map() const {
    kit::ScaleMap m(reverse_ ? max_ : min_, reverse_ ? min_ : max_);
    m.setLimits(0, 1);
    return m;
}

// ---- geometry -----------------------------------------------------------------

double GlidexSlider::cross() const { return std::max(1, vertical() ? width() : height()); }

double GlidexSlider::unit() const { return std::max(1, std::min(width(), height())); }

double GlidexSlider::trackAcross() const { return trackPosition_ * cross(); }

// The straight track from its start (the bottom or the left) to its end.
kit::LineTrack GlidexSlider::track() const {
    const double w = width(), h = height(), c = trackAcross();
    if (vertical()) return {QPointF(c, h * (1 - trackFrom_)), QPointF(c, h * (1 - trackTo_))};
    return {QPointF(w * trackFrom_, c), QPointF(w * trackTo_, c)};
}

double GlidexSlider::bodyHalf() const {
    const double body = trackWidth_ * cross() / 2;
    if (style_ != Groove || thumbPicture_ == ThumbPicture::None) return body;
    return std::max(body, thumbWidth_ * cross() / 2);
}

QRectF GlidexSlider::bodyRect(double fromValue, double toValue) const {
    const QPointF a = pointOf(fromValue), b = pointOf(toValue);
    const double half = trackWidth_ * cross() / 2;
    if (vertical()) return QRectF(QPointF(a.x() - half, std::min(a.y(), b.y())), QPointF(a.x() + half, std::max(a.y(), b.y())));
    return QRectF(QPointF(std::min(a.x(), b.x()), a.y() - half), QPointF(std::max(a.x(), b.x()), a.y() + half));
}

QPointF GlidexSlider::ellipseCentre() const { return QRectF(rect()).center(); }

QSizeF GlidexSlider::ellipseRadii() const { return {width() / 2.0 * arcRadius_, height() / 2.0 * arcRadius_}; }

// The point at a fraction of the arc, on the ellipse scaled by `k`.
QPointF GlidexSlider::ellipsePoint(double fraction, double k) const {
    const double a = (arcStart_ + arcSweep_ * fraction) * M_PI / 180.0;
    const QSizeF r = ellipseRadii();
    return ellipseCentre() + QPointF(k * r.width() * std::sin(a), -k * r.height() * std::cos(a));
}

QPointF GlidexSlider::pointOf(double v) const {
    const double f = map().fraction(v);
    return style_ == Ellipse ? ellipsePoint(f, 1) : track().pointAt(f);
}

double GlidexSlider::valueAt(QPointF p) const {
    const kit::ScaleMap m = map();
    if (style_ != Ellipse) return m.value(track().fractionAt(p));
    // On the circle the ellipse is squeezed from, angles are the arc's own.
    const QSizeF r = ellipseRadii();
    const QPointF d = p - ellipseCentre();
    const kit::ArcTrack unitArc{QPointF(0, 0), 1, arcStart_, arcSweep_};
    return m.value(unitArc.fractionAt(QPointF(d.x() / std::max(1.0, r.width()), d.y() / std::max(1.0, r.height()))));
}

QRectF GlidexSlider::thumbRect(double v) const {
    if (thumbPicture_ == ThumbPicture::None) return {};
    const QPointF at = pointOf(v);
    if (style_ == Ellipse) {
        const double s = thumbWidth_ * unit();
        return {at.x() - s / 2, at.y() - s / 2, s, s};
    }
    const double along = thumbLength_ * cross(), across = thumbWidth_ * cross();
    const QSizeF size = vertical() ? QSizeF(across, along) : QSizeF(along, across);
    return {at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()};
}

bool GlidexSlider::onTrack(QPointF p) const {
    if (style_ != Ellipse) return rect().contains(p.toPoint());
    const QSizeF r = ellipseRadii();
    const QPointF d = p - ellipseCentre();
    const double k = std::hypot(d.x() / std::max(1.0, r.width()), d.y() / std::max(1.0, r.height()));
    return k >= 0.55 && k <= 1.45;
}

QRectF GlidexSlider::readoutRect() const {
    if (!showValue_) return {};
    const double h = std::max(8.0, valueSize_ * unit());
    const double w = std::min(width() - 4.0, h * (0.62 * valueDigits_ + 0.4));
    return {width() / 2.0 - w / 2, valueY_ * height() - h / 2, w, h};
}

// What a change of value repaints: the thumb where it was and is, the fill
// between the two values, and the readout.
QRectF GlidexSlider::changedArea(double before, double after) const {
    QRectF r = thumbRect(before) | thumbRect(after);
    if (style_ == Ellipse) {
        if (fill_) {
            const double f0 = map().fraction(before), f1 = map().fraction(after);
            for (int k = 0; k <= 16; ++k) {
                const QPointF q = ellipsePoint(f0 + (f1 - f0) * k / 16.0, 1);
                r |= QRectF(q, QSizeF(0.1, 0.1));
            }
            const double pad = trackWidth_ * unit();
            r.adjust(-pad, -pad, pad, pad);
        }
    } else if (fill_ || style_ != Groove) {
        QRectF body = bodyRect(before, after);
        // The liquid's surface and the bulb's glint reach a little beyond the level.
        const double pad = trackWidth_ * cross() * 0.35 + 1;
        body = vertical() ? body.adjusted(-1, -pad, 1, pad) : body.adjusted(-pad, -1, pad, 1);
        r |= body;
    }
    r |= readoutRect();
    return r.adjusted(-3, -3, 3, 3);
}

// ---- mouse ----------------------------------------------------------------

// A press on the thumb takes hold of it where it was grabbed; a press elsewhere
// on the track moves the thumb there first.
void GlidexSlider::jumpTo(QPointF at) {
    if (thumbRect(value_).adjusted(-2, -2, 2, 2).contains(at)) return;
    const double before = value_;
    setValueOf(valueAt(at));
    if (value_ != before) raiseEvent(Glidex::SlideEvent);
}

}  // namespace instruments
