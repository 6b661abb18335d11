/*
 * Implements the rotary knob widget: its property table, its value kept within the range and
 * rounded to the resolution, its geometry, its painting and its mouse turning. Painting is split
 * in two. paintFace draws everything that does not follow the value, through the face_ cache.
 * paintMoving then draws the lit arc, the cap top and the focus ring over it on every paint. The
 * Binder is given faceChanged, so that bound properties drop the cached face; Value and
 * SmallChange are bound with Redraw::None. A change of value repaints only movingRect. Mouse drags
 * go through drag_: knobAt decides whether a press grabs, the grabbed hook records a starting
 * angle and value, and valueAtPoint accumulates angle changes into a value that setValue then
 * bounds.
 */
#include "instruments/knob_rotary.h"

#include "controls/knob.h"
#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/round_scale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace instruments {

using controls::Knob;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

KnobRotary::KnobRotary(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, value_,
            {.itemAt = [this](QPointF p) { return knobAt(p); },
             .valueAt = [this](int, QPointF p) { return valueAtPoint(p); },
             .value = [this](int) { return value(); },
             .setValue = [this](int, double v) { setValue(v); },
             .step = [this](int) { return smallChange_; },
             .grabbed =
                 [this](int, QPointF p) {
                     // The press angle and the unrounded value at the press are where valueAtPoint
                     // starts counting turns from.
                     lastAngle_ = kit::angleOf(centre(), p);
                     dragRaw_ = value();
                 },
             .event = Knob::TurnEvent}) {
    setDrag(drag_);
    // paintEvent covers the whole widget with the face, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    buildTable();
}

void KnobRotary::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    // The range first, so that restoring saved values bounds the value by the range it had.
    b.bind("Min", PropType::Number, [this] { return Variant(min_); },
           [this](const Variant& v) { setRange(v.toDouble(), max_); });
    b.bind("Max", PropType::Number, [this] { return Variant(max_); },
           [this](const Variant& v) { setRange(min_, v.toDouble()); });
    b.bind("Resolution", PropType::Number, [this] { return Variant(resolution_); },
           [this](const Variant& v) {
               const double r = v.toDouble();
               // A NaN fails r >= 0 as well, so this test refuses negative, NaN and infinite
               // resolutions.
               if (!(r >= 0) || !std::isfinite(r)) kit::refuseValue(QStringLiteral("Resolution"));
               resolution_ = r;
               // The current value is rounded again to the new step, e.g. 37 with min 0 and
               // resolution 5 becomes 35.
               value_[0] = bounded(value());
               update();
           },
           {.min = 0});
    b.bind("Value", PropType::Number, [this] { return Variant(value()); },
           [this](const Variant& v) { setValue(v.toDouble()); }, {.id = kvs::dispid::Value, .redraw = Redraw::None});
    b.bind("SmallChange", PropType::Number, [this] { return Variant(smallChange_); },
           [this](const Variant& v) {
               const double s = v.toDouble();
               if (!std::isfinite(s)) kit::refuseValue(QStringLiteral("SmallChange"));
               smallChange_ = s;
           },
           {.redraw = Redraw::None});
    b.choice("Style", style_, {"Plain", "Knurled", "Skirted", "Pointer", "Soft"});
    b.field("KnobSize", knobSize_, {.min = 0.05, .max = 1.2});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.choice("CaptionPosition", captionPlace_, {"None", "Top", "Bottom"});
    b.field("CaptionSize", captionSize_, {.min = 0, .max = 0.5});

    b.page("Scale");
    b.field("StartAngle", startAngle_, {.min = -360, .max = 360});
    b.field("SweepAngle", sweepAngle_, {.min = -360, .max = 360});
    b.field("ScaleRadius", scaleRadius_, {.min = 0, .max = 1.2});
    b.field("TickCount", majors_, {.min = 0, .max = 100});
    b.field("MinorTicks", minors_, {.min = 1, .max = 20});
    b.field("TickLength", tickLength_, {.min = 0, .max = 1});
    b.field("Numerals", numerals_);
    b.field("NumeralStep", numeralStep_, {.min = 1, .max = 100});
    b.field("NumeralSize", numeralSize_, {.min = 0, .max = 1});
    b.field("Labels", labels_);
    b.field("ScaleArc", scaleArcLine_);
    b.field("PlateRadius", plateRadius_, {.min = 0, .max = 1.2});

    b.page("Value Arc");
    b.field("ArcWidth", arcWidth_, {.min = 0, .max = 1});
    b.field("ArcRadius", arcRadius_, {.min = 0, .max = 1.2});
    b.field("ArcFrom", arcFrom_);
    b.field("ArcSegments", arcSegments_, {.min = 0, .max = 100});

    b.page("Colors");
    b.color("BackColor", backColor_, {.id = kvs::dispid::BackColor});
    b.color("KnobColor", knobColor_);
    b.color("CapColor", capColor_);
    b.color("IndicatorColor", indicatorColor_);
    b.color("ScaleColor", scaleColor_);
    b.color("CaptionColor", captionColor_);
    b.color("PlateColor", plateColor_);
    b.color("ArcColor", arcColor_);

    b.method("ShowPropertyPages", Knob::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void KnobRotary::faceChanged() {
    face_.invalidate();
    update();
}

// ---- value ----------------------------------------------------------------

double KnobRotary::bounded(double v) const {
    // min_ may exceed max_, so the clamp uses the ordered pair.
    const double lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // Steps count from min_, and the result is clamped again because rounding can step past the
    // far end: with min 0, max 10 and resolution 4, 10 gives round(2.5) = 3 steps = 12, clamped to
    // 10.
    if (resolution_ > 0) v = std::clamp(min_ + std::round((v - min_) / resolution_) * resolution_, lo, hi);
    return v;
}

void KnobRotary::setValue(double v) {
    if (!std::isfinite(v)) kit::refuseValue(QStringLiteral("Value"));
    const double b = bounded(v);
    // An unchanged value triggers no repaint.
    if (b == value_[0]) return;
    value_[0] = b;
    // Only the moving part depends on the value, so the cached face stays valid.
    update(movingRect());
}

void KnobRotary::setRange(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) kit::refuseValue(QStringLiteral("range"));
    min_ = min;
    max_ = max;
    // The value is bounded by the new range first; the face changes too, since the numerals come
    // from the range.
    value_[0] = bounded(value());
    faceChanged();
}

kit::ScaleMap KnobRotary::map() const { return kit::ScaleMap(min_, max_); }

double KnobRotary::fractionOf(double v) const {
    const kit::ScaleMap m = map();
    // A degenerate map puts every value at the scale's start; values outside the range are pinned
    // to its ends.
    return m.degenerate() ? 0.0 : std::clamp(m.fraction(v), 0.0, 1.0);
}

// ---- geometry -------------------------------------------------------------

QRectF KnobRotary::dialArea() const {
    QRectF r(rect());
    if (caption_.isEmpty() || captionPlace_ == CaptionPlace::None) return r;
    // The caption band is a fraction of the whole height: 200 px high with CaptionSize 0.14 takes
    // 28 px off the top or bottom.
    const double band = captionSize_ * r.height();
    if (captionPlace_ == CaptionPlace::Top) r.setTop(r.top() + band);
    else r.setBottom(r.bottom() - band);
    return r;
}

QPointF KnobRotary::centre() const { return dialArea().center(); }

double KnobRotary::unit() const {
    const QRectF a = dialArea();
    // Half the dial's smaller side, less half a pixel, and never below 1: a 120 by 100 dial area
    // gives 49.5.
    return std::max(1.0, std::min(a.width(), a.height()) / 2 - 0.5);
}

kit::ArcTrack KnobRotary::scaleArc() const {
    kit::ArcTrack a;
    a.centre = centre();
    a.radius = scaleRadius_ * unit();
    a.start = startAngle_;
    const double sweep = std::clamp(sweepAngle_, -360.0, 360.0);
    // Sweeps under one degree become ±1 (0 becomes +1), so fractions still spread over the arc and
    // valueAtPoint never divides by zero.
    a.sweep = std::abs(sweep) < 1 ? (sweep < 0 ? -1.0 : 1.0) : sweep;
    return a;
}

kit::CapSpec KnobRotary::capSpec() const {
    kit::CapSpec s;
    s.style = style_;
    s.radius = knobSize_ * unit();
    s.body = kvs::toQColor(knobColor_);
    s.top = kvs::toQColor(capColor_);
    s.indicator = kvs::toQColor(indicatorColor_);
    return s;
}

double KnobRotary::pointerAngle() const { return scaleArc().angleAt(fractionOf(value())); }

QRect KnobRotary::movingRect() const {
    const QPointF c = centre();
    // The focus ring is drawn on the cap bounds, so 2 px beyond them keeps it inside the repaint;
    // a value arc widens the area to its outer radius plus 1.
    double r = kit::capBounds(c, capSpec()).width() / 2 + 2;  // the focus ring
    if (arcWidth_ > 0) r = std::max(r, arcRadius_ * unit() + 1);
    // The rectangle is aligned outward to whole pixels and widened by one more pixel on every
    // side.
    return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// ---- painting -------------------------------------------------------------

void KnobRotary::paintScale(QPainter& p, const kit::ArcTrack& a) const {
    const double u = unit();
    const QColor color = kvs::toQColor(scaleColor_);
    kit::TickSpec t;
    t.majors = std::max(0, majors_);
    t.minors = std::max(1, minors_);
    // The floors keep small knobs legible: at u = 40 the major tick is 4.8 px long and 1.28 px
    // wide, and the minor tick is 2.88 px long.
    t.majorLength = std::max(2.0, tickLength_ * u);
    t.minorLength = t.majorLength * 0.6;
    t.majorWidth = std::max(1.0, u * 0.032);
    t.minorWidth = std::max(0.7, u * 0.018);
    t.color = color;
    if (scaleArcLine_) kit::drawArc(p, a, color, std::max(0.8, t.minorWidth));
    if (t.majors > 0 && tickLength_ > 0) kit::drawTicks(p, a, t);
    if (!numerals_ || t.majors == 0 || numeralSize_ <= 0) return;
    QStringList texts;
    if (!labels_.isEmpty()) {
        const QStringList parts = labels_.split(QLatin1Char(','));
        // The labels are comma separated, one for each major position (majors + 1 of them);
        // missing entries stay empty and are skipped, so "Lo,Hi" with 10 majors labels only
        // fractions 0 and 0.1.
        for (int i = 0; i <= t.majors; ++i) texts << (i < parts.size() ? parts[i].trimmed() : QString());
    } else {
        texts = kit::numeralTexts(map(), t.majors, numeralStep_);
    }
    // Each numeral just outside the ticks, however wide it is.
    const QFont f = kit::faceFont(std::max(5.5, numeralSize_ * u), u < 45);
    const QFontMetricsF fm(f);
    const double outside = a.radius + std::max(1.0, u * 0.04);
    // On a full circle the last position lands on the first, so it is left out.
    const int count = a.fullCircle() ? t.majors : t.majors + 1;
    for (int i = 0; i < count && i < texts.size(); ++i) {
        if (texts[i].isEmpty()) continue;
        // majors is above zero here, because of the return above.
        const double fraction = static_cast<double>(i) / t.majors;
        const double rad = a.angleAt(fraction) * std::numbers::pi / 180;
        // The text's half extent along the radius: its half width counts in full at 3 and 9
        // o'clock, where |sin| is 1, and 0.36 of its ascent counts at 12 and 6. A 20 px wide
        // numeral at 90 degrees is pushed 20 px beyond outside.
        const double reach = std::abs(std::sin(rad)) * fm.horizontalAdvance(texts[i]) / 2 +
                             std::abs(std::cos(rad)) * fm.ascent() * 0.36;
        kit::drawLabel(p, a, fraction, outside + 2 * reach, texts[i], f, color);
    }
}

// The value arc: its unlit track goes with the face, the lit part with the value.
void KnobRotary::paintArc(QPainter& p, bool lit) const {
    if (!(arcWidth_ > 0)) return;
    kit::ArcTrack a = scaleArc();
    // The band's outer radius comes from ArcRadius and its inner one is ArcWidth units further in,
    // no lower than the centre.
    const double r1 = arcRadius_ * unit(), r0 = std::max(0.0, r1 - arcWidth_ * unit());
    a.radius = r1;
    const QColor on = kvs::toQColor(arcColor_);
    const QColor off = kit::mix(on, kvs::toQColor(backColor_), 0.72);
    // The lit span runs between arcFrom_ (bounded like a value) and the value, in either order:
    // with range 0 to 100, arcFrom_ 50 and value 20 it covers fractions 0.2 to 0.5.
    double lo = fractionOf(bounded(arcFrom_)), hi = fractionOf(value());
    if (lo > hi) std::swap(lo, hi);
    // Bands run with the sweep; a counter-clockwise scale is drawn as its mirror.
    auto band = [&](double f0, double f1, const QColor& c) {
        if (a.sweep > 0) kit::drawBand(p, a, f0, f1, r0, r1, c);
        else kit::drawBand(p, kit::ArcTrack{a.centre, r1, a.start + a.sweep, -a.sweep}, 1 - f1, 1 - f0, r0, r1, c);
    };
    if (arcSegments_ <= 0) {
        // The unlit pass draws the whole track into the face; the lit pass draws only the span,
        // over the face on each paint.
        if (!lit) band(0, 1, off);
        else band(lo, hi, on);
        return;
    }
    // Each segment is one step wide, with 28% of that step left as a gap split between its ends:
    // 10 segments give step 0.1, and the first covers 0.014 to 0.086.
    const double step = 1.0 / arcSegments_, gap = step * 0.28;
    for (int k = 0; k < arcSegments_; ++k) {
        const double f0 = k * step, mid = f0 + step / 2;
        // A segment counts as lit when its middle lies within the span; the 1e-9 slack keeps a
        // middle that sits exactly on an end lit despite rounding.
        const bool on_ = mid >= lo - 1e-9 && mid <= hi + 1e-9;
        if (lit && !on_) continue;
        band(f0 + gap / 2, f0 + step - gap / 2, lit ? on : off);
    }
}

void KnobRotary::paintFace(QPainter& p) const {
    // The fill covers the whole widget, since the paint event is declared opaque.
    p.fillRect(rect(), kvs::toQColor(backColor_));
    const QPointF c = centre();
    const double u = unit();
    if (plateRadius_ > 0) {
        const QColor plate = kvs::toQColor(plateColor_);
        kit::drawSubFace(p, c, plateRadius_ * u, plate, kit::shade(plate, 0.55));
    }
    paintArc(p, false);
    paintScale(p, scaleArc());
    if (!caption_.isEmpty() && captionPlace_ != CaptionPlace::None) {
        const QRectF all(rect()), dial = dialArea();
        const double band = all.height() - dial.height();
        const double y = captionPlace_ == CaptionPlace::Top ? band / 2 : dial.bottom() + band / 2;
        kit::drawText(p, QPointF(all.center().x(), y), caption_, kit::faceFont(std::max(6.0, band * 0.8), true),
                      kvs::toQColor(captionColor_));
    }
    // Only the cap's base belongs to the face; its top and indicator follow the value and are
    // drawn in paintMoving.
    kit::drawCapBase(p, c, capSpec());
}

void KnobRotary::paintMoving(QPainter& p) const {
    paintArc(p, true);
    const kit::CapSpec cap = capSpec();
    kit::drawCapTop(p, centre(), pointerAngle(), cap);
    if (hasFocus()) {
        QPen pen(kvs::toQColor(scaleColor_), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double r = kit::capBounds(centre(), cap).width() / 2;
        p.drawEllipse(centre(), r, r);
    }
}

void KnobRotary::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    // The face is asked for at the widget's size and the painter's ratio, with paintFace passed as
    // the way to draw it.
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));
    // Antialiasing is set only after the face blit, so it applies to the moving part alone.
    p.setRenderHint(QPainter::Antialiasing);
    paintMoving(p);
}

// ---- mouse ----------------------------------------------------------------

int KnobRotary::knobAt(QPointF pos) const {
    const QPointF d = pos - centre();
    // A press anywhere within the unit radius grabs, not only on the cap.
    return std::hypot(d.x(), d.y()) <= unit() ? 0 : -1;
}

double KnobRotary::valueAtPoint(QPointF pos) {
    const QPointF c = centre();
    const QPointF d = pos - c;
    // Near the centre the direction swings wildly: hold the value there.
    if (std::hypot(d.x(), d.y()) < std::max(3.0, unit() * 0.12)) return dragRaw_;
    const double angle = kit::angleOf(c, pos);
    double delta = angle - lastAngle_;
    while (delta > 180) delta -= 360;
    while (delta <= -180) delta += 360;
    lastAngle_ = angle;
    const double lo = std::min(min_, max_), hi = std::max(min_, max_);
    // The turn is scaled by range per sweep: 0 to 100 over 300 degrees makes each degree worth
    // 1/3. Dividing by the signed sweep makes counter-clockwise scales follow the mouse. dragRaw_
    // is clamped but not rounded, so small moves add up across resolution steps.
    dragRaw_ = std::clamp(dragRaw_ + delta * (max_ - min_) / scaleArc().sweep, lo, hi);
    return dragRaw_;
}

}  // namespace instruments
