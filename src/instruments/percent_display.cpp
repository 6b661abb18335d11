/*
 * Shows one or more portions of a total as a bar or a pie, with optional labels and a caption, and
 * lets the mouse set a portion's amount. Every amount write goes through setAmountOf, which clamps
 * to the total and repaints only the area between the old and new shown state. Positions map to a
 * fraction of the display through fractionAt, and fractions map to a portion's amount through
 * scale and the amounts before it. Presses and drags reach portionAt, amountAt and setAmountOf
 * through the drag helper built in the constructor. faceChanged drops the cached faces, fills,
 * label font and caption height after any setting or size change.
 */
#include "instruments/percent_display.h"

#include "controls/percent.h"
#include "instruments/kit/geometry.h"
#include "platform/errors.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace instruments {

using controls::Percent;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

PercentDisplay::PercentDisplay(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, portions_,
            {.itemAt = [this](QPointF p) { return portionAt(p); },
             .valueAt = [this](int i, QPointF p) { return amountAt(i, p); },
             .value = [this](int i) { return amountOf(i); },
             .setValue = [this](int i, double v) { setAmountOf(i, v); },
             .draggable = [this](int) { return mouseInput_; },
             .event = Percent::ChangeEvent,
             .valueOnPress = true}) {
    setDrag(drag_);
    buildTable();
}

void PercentDisplay::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    // Value reads and writes only the selected portion.
    b.bind("Value", PropType::Number, [this] { return Variant(portions_.current().amount); },
           [this](const Variant& v) { setAmountOf(portions_.selected(), v.toDouble()); },
           {.id = kvs::dispid::Value, .onPages = false});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.choice("Style", style_, {"Bar", "Pie"});
    b.choice("Orientation", orientation_, {"Horizontal", "Vertical"});
    b.bind("Total", PropType::Number, [this] { return Variant(total_); },
           [this](const Variant& v) {
               const double t = v.toDouble();
               // Total must be positive and finite. A zero, negative or non-finite total is
               // reported as refused.
               if (!(t > 0) || !std::isfinite(t)) kit::refuseValue(QStringLiteral("total %1").arg(t));
               total_ = t;
               // Amounts above the new total are cut down to it.
               for (Portion& x : portions_) x.amount = std::min(x.amount, t);
               update();
           },
           {.min = 0.001});
    b.bind("MouseInput", PropType::Boolean, [this] { return Variant(mouseInput_); }, [this](const Variant& v) {
        mouseInput_ = v.toBool();
        // Turning mouse input off also ends a drag in progress.
        if (!mouseInput_) drag_.cancel();
        updateCursor();
    });
    b.field("Blocks", blocks_, {.min = 0, .max = 100});
    b.choice("Bevel", bevel_, {"None", "Inset", "Raised"});
    b.field("HoleSize", holeSize_, {.min = 0, .max = 0.85});

    b.page("Label");
    b.bind("LabelFormat", PropType::Text, [this] { return Variant(labelFormatText_); },
           [this](const Variant& v) {
               labelFormatText_ = v.toString();
               labelFormat_ = kvs::NumberFormat(labelFormatText_);
               // Cached label texts were formatted with the old format, so they are dropped.
               labelTexts_.clear();
               faceChanged();
           });
    b.field("ShowLabels", showLabels_);
    b.choice("LabelPlace", labelPlace_, {"Center", "Below"});
    b.field("FontName", fontName_);
    b.field("FontSize", fontSize_, {.min = 4, .max = 72});
    b.field("FontBold", fontBold_);

    b.page("Colors");
    // Without a colour of its own the display shows its container around the face.
    b.bind("BackColor", PropType::Color, [this] { return Variant::longInt(static_cast<int32_t>(backColor_)); },
           [this](const Variant& v) {
               backColor_ = static_cast<kvs::Color>(v.toLong());
               backStyle_ = BackStyle::Opaque;
               faceChanged();
           });
    // After BackColor, so that restoring both brings back a see-through display.
    b.choice("BackStyle", backStyle_, {QStringLiteral("Transparent"), QStringLiteral("Opaque")});
    b.color("TrackColor", trackColor_);
    b.color("LabelColor", labelColor_);
    b.color("LabelFillColor", labelFillColor_);
    b.color("CaptionColor", captionColor_);

    b.page("Portions");
    auto n = b.items(portions_, {.count = "PortionCount", .selector = "PortionIndex",
                                 .selectorId = Percent::PortionIndexId});
    n.bind("PortionAmount", PropType::Number, [](const Portion& x) { return Variant(x.amount); },
           [this](int i, const Variant& v) { setAmountOf(i, v.toDouble()); },
           {.id = Percent::PortionAmountId, .redraw = Redraw::None});
    n.color("PortionColor", &Portion::color);

    b.method("ShowPropertyPages", Percent::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void PercentDisplay::faceChanged() {
    labelsFresh_ = false;
    // -1 marks the caption height as stale, so captionHeight measures it again.
    captionHeight_ = -1;
    face_.invalidate();
    pie_.invalidate();
    overlay_.invalidate();
    // One fill cache is kept per portion, matching the portion count after any change to it.
    fills_.resize(portions_.size());
    for (auto& f : fills_) f.invalidate();
    // An opaque display covers all of itself: what lies behind is not painted
    // first (nor behind a bar's face found opaque when it is painted).
    setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == BackStyle::Opaque);
    updateCursor();
    update();
}

void PercentDisplay::dropCaches() { faceChanged(); }

void PercentDisplay::updateCursor() {
    if (!mouseInput_) unsetCursor();
    else if (!isBar()) setCursor(Qt::PointingHandCursor);
    else setCursor(vertical() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void PercentDisplay::setAmountOf(int i, double v) {
    // NaN is refused. An infinite amount is clamped to the total like any other.
    if (std::isnan(v)) kit::refuseValue(QStringLiteral("amount NaN"));
    Portion& x = portions_[i];
    v = std::clamp(v, 0.0, total_);
    // Writing the same amount repaints nothing.
    if (v == x.amount) return;
    const Shown before = shown(i);
    x.amount = v;
    update(changedArea(i, before, shown(i)));
}

PercentDisplay::Shown PercentDisplay::shown(int i) const {
    Shown s;
    // All spans are recorded, because a changed amount moves every portion after it.
    for (int k = 0; k < portionCount(); ++k) s.spans.push_back(spanOf(k));
    if (showLabels_) s.label = labelOf(i);
    return s;
}

QString PercentDisplay::labelOf(int i) const {
    // Each portion's text is kept for its percentage: a change, its repaint and
    // its paint format it once.
    const double percent = 100.0 * amountOf(i) / total_;
    // A change in portion count resets the cache, so an index never points past its end.
    if (labelTexts_.size() != static_cast<size_t>(portionCount())) labelTexts_.assign(static_cast<size_t>(portionCount()), {});
    LabelText& t = labelTexts_[static_cast<size_t>(i)];
    if (!(t.percent == percent)) {
        t.percent = percent;
        t.text = labelFormat_.text(percent);
    }
    return t.text;
}

double PercentDisplay::scale() const {
    double sum = 0;
    for (const Portion& x : portions_) sum += x.amount;
    // When amounts add up to more than the total they are scaled to their sum, so all still fit.
    // Example: total 100 with 60 and 70 gives scale 130, and the first portion spans 0 to about
    // 0.46.
    return std::max(total_, sum);
}

std::pair<double, double> PercentDisplay::spanOf(int i) const {
    const double s = scale();
    double before = 0;
    for (int j = 0; j < i; ++j) before += amountOf(j);
    const double from = std::clamp(before / s, 0.0, 1.0);
    // Both ends are held within 0..1 and the end never precedes the start.
    return {from, std::clamp((before + amountOf(i)) / s, from, 1.0)};
}

// ---- geometry ---------------------------------------------------------------

kit::TextCache& PercentDisplay::labels() const {
    // The font is given to the text cache once after each faceChanged.
    if (!labelsFresh_) {
        labels_.setFont(kvs::toQFont(kvs::FontDef{fontName_, fontSize_, fontBold_}));
        labelsFresh_ = true;
    }
    return labels_;
}

double PercentDisplay::captionHeight() const {
    if (caption_.isEmpty()) return 0;
    if (captionHeight_ < 0) {
        QFont f = labelFont();
        f.setBold(true);
        // The caption is measured in the bold label font, plus 4 pixels, rounded up.
        captionHeight_ = std::ceil(QFontMetricsF(f).height() + 4);
    }
    return captionHeight_;
}

double PercentDisplay::belowHeight() const {
    // Only a pie with labels placed below reserves a line under itself.
    if (isBar() || labelPlace_ != LabelPlace::Below || !showLabels_) return 0;
    return std::ceil(labels().lineHeight() + 2);
}

QRectF PercentDisplay::trackRect() const {
    // A bevel takes 2 pixels on every side.
    const double edge = bevel_ == Bevel::None ? 0 : 2;
    return QRectF(rect()).adjusted(edge, captionHeight() + edge, -edge, -edge);
}

QRectF PercentDisplay::pieRect() const {
    const QRectF area = QRectF(rect()).adjusted(2, 2 + captionHeight(), -3, -3 - belowHeight());
    // The pie is the largest centred square in the area, but never smaller than 4 pixels.
    const double side = std::max(4.0, std::min(area.width(), area.height()));
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

double PercentDisplay::fractionAt(QPointF p) const {
    if (!isBar()) return kit::angleOf(pieRect().center(), p) / 360.0;
    const QRectF t = trackRect();
    // A vertical bar fills from the bottom. Points beyond the track count as 0 or 1.
    const double f = vertical() ? (t.bottom() - p.y()) / t.height() : (p.x() - t.left()) / t.width();
    return std::clamp(f, 0.0, 1.0);
}

QPointF PercentDisplay::pointAt(double f) const {
    if (!isBar()) {
        const QRectF r = pieRect();
        // Pie points lie at 40% of the pie's width from the centre.
        return kit::polar(r.center(), r.width() * 0.4, 360.0 * f);
    }
    const QRectF t = trackRect();
    return vertical() ? QPointF(t.center().x(), t.bottom() - f * t.height())
                      : QPointF(t.left() + f * t.width(), t.center().y());
}

void PercentDisplay::resizeEvent(QResizeEvent* e) {
    Instrument::resizeEvent(e);
    faceChanged();
}

// ---- mouse --------------------------------------------------------------------

int PercentDisplay::portionAt(QPointF p) const {
    if (!isBar()) {
        const QRectF r = pieRect();
        const QPointF d = p - r.center();
        // A press more than 4 pixels beyond the pie's edge hits no portion.
        if (std::hypot(d.x(), d.y()) > r.width() / 2 + 4) return -1;
    }
    const double f = fractionAt(p);
    for (int i = 0; i < portionCount(); ++i)
        if (f < spanOf(i).second) return i;
    return portionCount() - 1;  // the empty rest of the display belongs to the last portion
}

double PercentDisplay::amountAt(int i, QPointF p) const {
    double f = fractionAt(p);
    if (!isBar() && dragWraps_) {
        // Dragged across the top, a pie stops full or empty rather than jumping.
        const double end = spanOf(i).second;
        // Near the top a pie wraps from 1 to 0. When the portion's end was in the last quarter and
        // the point jumps to the first, it stops full, and the other way round it stops empty.
        if (end > 0.75 && f < 0.25) f = 1;
        else if (end < 0.25 && f > 0.75) f = 0;
    }
    double before = 0;
    for (int j = 0; j < i; ++j) before += amountOf(j);
    // The amount is the point's share of the scale less the portions before. Example: scale 100,
    // 30 before, f 0.5 gives 20, which setAmountOf then clamps.
    return f * scale() - before;
}

// A press sets the value at the point, across the top or not; a drag from there stops at the top.
void PercentDisplay::mousePressEvent(QMouseEvent* e) {
    // During the press wrapping is off, so the press sets the amount at the point itself. It is
    // turned back on for the drag that follows.
    dragWraps_ = false;
    DragInstrument::mousePressEvent(e);
    dragWraps_ = true;
}

}  // namespace instruments
