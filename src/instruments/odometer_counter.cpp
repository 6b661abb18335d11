/*
 * Shows a value on digit drums that roll from the old value to the new one over RollTime. The
 * plate, caption and drum window are painted once into a face cache and blitted per dirty
 * rectangle. The drums are drawn over them on each paint from the roll's current shown value. Each
 * roll frame compares every wheel's window row with the rows last repainted and asks only for the
 * wheels that moved. faceChanged must follow any setting, size or container change, since it
 * rebuilds the drum style, the backdrop colour and the row list that frames compare against.
 */
#include "instruments/odometer_counter.h"

#include "controls/odometer.h"
#include "instruments/kit/banded_paint.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/pixels.h"
#include "platform/fonts.h"
#include "platform/picture_cache.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace instruments {

using controls::Odometer;

OdometerCounter::OdometerCounter(QWidget* parent) : Instrument(parent) {
    // The roll gets its duration before any value is written.
    roll_.setDuration(rollTime_);
    buildTable();
    faceChanged();
    // The frame callback is connected last, after faceChanged has filled rows_, so the first frame
    // has rows to compare against.
    roll_.setOnFrame([this] { rollFrame(); });
}

void OdometerCounter::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page(QStringLiteral("General"));
    auto value = [this] { return kvs::Variant(value_); };
    auto setValue = [this](const kvs::Variant& v) { this->setValue(v.toDouble()); };
    b.bind("Value", kvs::PropType::Number, value, setValue, {.id = Odometer::ValueId});
    // DefaultValue shares Value's getter and setter under the standard value id, and is kept off
    // the property pages.
    b.bind("DefaultValue", kvs::PropType::Number, value, setValue, {.id = kvs::dispid::Value, .onPages = false});
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.field("Wheels", wheels_, {.min = 1, .max = 18});
    b.field("Decimals", decimals_, {.min = 0, .max = 17});
    b.bind("RollTime", kvs::PropType::Integer, [this] { return kvs::Variant(static_cast<int16_t>(rollTime_)); },
           [this](const kvs::Variant& v) {
               // Out-of-range roll times are clamped to 0..5000 ms and passed on to the running
               // roll.
               rollTime_ = std::clamp(static_cast<int>(v.toInteger()), 0, 5000);
               roll_.setDuration(rollTime_);
           },
           {.min = 0, .max = 5000});
    b.page(QStringLiteral("Font"));
    b.field("FontName", fontName_);
    b.field("FontSize", fontSize_, {.min = 4, .max = 72});
    b.field("FontBold", fontBold_);
    b.page(QStringLiteral("Colors"));
    b.color("PlateColor", plateColor_);
    b.color("CaptionColor", captionColor_);
    b.color("WheelColor", wheelColor_);
    b.color("DigitColor", digitColor_);
    b.color("FractionWheelColor", fractionWheelColor_);
    b.color("FractionDigitColor", fractionDigitColor_);
    b.method("ShowPropertyPages", Odometer::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void OdometerCounter::faceChanged() {
    // At least one wheel stays whole. Example: 6 wheels with Decimals 17 keep 5 decimals.
    decimals_ = std::min(decimals_, wheels_ - 1);
    // The style is rebuilt before windowRows, which reads it.
    style_ = makeDrumStyle();
    backdrop_ = containerColor();
    // Only with a known solid backdrop does the counter paint every pixel, so only then is the
    // paint marked opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.has_value());
    face_.invalidate();
    rows_ = windowRows();
    update();
}

std::optional<QColor> OdometerCounter::containerColor() const {
    const QWidget* c = parentWidget();
    // Only a container that fills its own background with a solid, fully opaque brush gives a
    // colour. Any other container leaves the corners see-through.
    if (!c || !c->autoFillBackground()) return std::nullopt;
    const QBrush b = c->palette().brush(c->backgroundRole());
    if (b.style() != Qt::SolidPattern || b.color().alpha() != 255) return std::nullopt;
    return b.color();
}

void OdometerCounter::changeEvent(QEvent* e) {
    Instrument::changeEvent(e);
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange) {
        const std::optional<QColor> c = containerColor();
        // A palette or parent change re-faces the counter only when the backdrop colour actually
        // differs.
        if (c != backdrop_) faceChanged();
    }
}

void OdometerCounter::dropCaches() {
    face_.invalidate();
    // The shared cache is cleared whole, which drops pictures held for other instruments too.
    kvs::PictureCache::shared().clear();
}

void OdometerCounter::resizeEvent(QResizeEvent* e) {
    Instrument::resizeEvent(e);
    faceChanged();
}

std::vector<int> OdometerCounter::windowRows() const {
    return kit::drumWindowRows(drumArea(), kit::drumPositions(roll_.shown(), wheels_, decimals_), style_,
                               devicePixelRatioF());
}

void OdometerCounter::rollFrame() {
    const std::vector<int> rows = windowRows();
    if (rows.size() != rows_.size()) {
        // A different number of wheels means the drum row was rebuilt, so the whole drum area is
        // repainted.
        update(drumArea().toAlignedRect());
    } else {
        const std::vector<QRectF> wheels = kit::drumWheelRects(drumArea(), style_, devicePixelRatioF());
        // Otherwise only the wheels whose window row moved are repainted.
        for (size_t i = 0; i < rows.size() && i < wheels.size(); ++i)
            if (rows[i] != rows_[i]) update(wheels[i].toAlignedRect());
    }
    rows_ = rows;
}

// Any finite number is held as written; the drums roll to it.
void OdometerCounter::setValue(double v) {
    // A non-finite value is reported as refused.
    if (!std::isfinite(v)) kit::refuseValue(QStringLiteral("Value"));
    value_ = v;
    // A hidden counter jumps straight to the value rather than rolling where no one sees it.
    if (isVisible()) roll_.rollTo(v);
    else roll_.jumpTo(v);
}

QRectF OdometerCounter::captionArea() const {
    if (caption_.isEmpty()) return {};
    // A caption takes the top 34% of the control. With no caption the drums get the full height.
    return QRectF(0, 0, width(), height() * 0.34);
}

// The drums keep the proportions of real wheels and sit centred below the caption.
QRectF OdometerCounter::drumArea() const {
    const QRectF plate = QRectF(rect()).adjusted(3, 3, -3, -3);
    const QRectF cap = captionArea();
    QRectF room = cap.isEmpty() ? plate : QRectF(plate.left(), cap.bottom(), plate.width(), plate.bottom() - cap.bottom());
    // The room keeps a 3% margin at the sides and 8% at the top and bottom.
    room = room.adjusted(room.width() * 0.03, room.height() * 0.08, -room.width() * 0.03, -room.height() * 0.08);
    // Wheel width is limited by the room's width shared among the wheels and by 72% of its height.
    // Height is at most 1.5 wheel widths. Example: a 200 by 60 room with 6 wheels gives wheels
    // 33.3 wide and a row 200 by 50.
    const double wheelW = std::min(room.width() / wheels_, room.height() * 0.72);
    const double w = wheelW * wheels_, h = std::min(room.height(), wheelW * 1.5);
    return QRectF(room.center().x() - w / 2, room.center().y() - h / 2, w, h);
}

kit::DrumStyle OdometerCounter::makeDrumStyle() const {
    kit::DrumStyle s;
    s.wheels = wheels_;
    s.decimals = decimals_;
    s.whole = {kvs::toQColor(wheelColor_), kvs::toQColor(digitColor_)};
    s.fraction = {kvs::toQColor(fractionWheelColor_), kvs::toQColor(fractionDigitColor_)};
    s.font = kvs::toQFont(kvs::FontDef{fontName_, fontSize_, fontBold_, false, false});
    return s;
}

// The plate with a bevelled edge, the caption and the window the drums turn behind.
void OdometerCounter::paintFace(QPainter& p) const {
    // The backdrop goes down first, so the rounded corners are covered when the paint is marked
    // opaque.
    if (backdrop_) p.fillRect(rect(), *backdrop_);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor plate = kvs::toQColor(plateColor_);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, plate.lighter(150));
    g.setColorAt(0.5, plate);
    g.setColorAt(1, plate.darker(140));
    p.setPen(QPen(plate.darker(250), 1));
    p.setBrush(g);
    const double radius = std::min(width(), height()) * 0.08;
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(plate.lighter(190), 1));
    p.setBrush(Qt::NoBrush);
    // The inner light line gives the plate's bevelled edge.
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius * 0.8, radius * 0.8);

    if (const QRectF cap = captionArea(); !cap.isEmpty()) {
        p.setFont(kvs::toQFont(kvs::FontDef{fontName_, fontSize_, fontBold_, false, false}));
        p.setPen(kvs::toQColor(captionColor_));
        p.drawText(cap, Qt::AlignCenter, caption_);
    }
    const QRectF drums = drumArea();
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(QColor(10, 10, 10));
    // The dark window is 2 pixels larger on each side than the drums.
    p.drawRoundedRect(drums.adjusted(-2, -2, 2, 2), 2, 2);
    kit::drawDrumFrame(p, drums, style_);
}

void OdometerCounter::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The face is rendered only when the cache lacks it for this size and pixel ratio.
    const QPixmap& face = face_.get(size(), kit::effectiveDpr(p), [this](QPainter& fp) { paintFace(fp); });
    for (const QRect& r : e->region()) kit::drawFaceSlice(p, face, r);
    // The drums are drawn on top of the face for the region's bounding box, from the value shown
    // at this moment of the roll.
    kit::drawDrumWheels(p, drumArea(), kit::drumPositions(roll_.shown(), wheels_, decimals_), style_,
                        e->region().boundingRect());
}

}  // namespace instruments
