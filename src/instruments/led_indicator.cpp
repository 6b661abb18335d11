#include "instruments/led_indicator.h"

#include "controls/led.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/box_polygon.h"
#include "instruments/led_pictures.h"
#include "platform/picture_cache.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace instruments {

using controls::LED;

LedIndicator::LedIndicator(QWidget* parent) : Instrument(parent) { buildTable(); }

void LedIndicator::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page(QStringLiteral("General"));
    b.bind("Value", kvs::PropType::Number, [this] { return kvs::Variant(value_); },
           [this](const kvs::Variant& v) { setValue(v.toDouble()); }, {.id = LED::ValueId});
    b.field("Max", max_, {.min = 1e-9});
    b.choice("Shape", shape_,
             {QStringLiteral("Round"), QStringLiteral("Rectangle"), QStringLiteral("Polygon"), QStringLiteral("Bulb"),
              QStringLiteral("PanelLamp"), QStringLiteral("Chip")});
    b.bind("Points", kvs::PropType::Text, [this] { return kvs::Variant(points_); },
           [this](const kvs::Variant& v) {
               const QString text = v.toString();
               const auto poly = kit::parseBoxPoints(text);
               if (!poly && !text.trimmed().isEmpty()) kit::refuseValue(QStringLiteral("Points"));
               points_ = text;
               boxPoints_ = poly.value_or(QPolygonF());
               faceChanged();
           });
    b.field("Cells", cells_, {.min = 1, .max = 64});
    b.field("Vertical", vertical_);
    b.field("Decay", decay_, {.min = 0});
    b.field("MouseToggle", mouseToggle_, {.redraw = kit::Redraw::None});
    b.field("Glow", glow_);
    b.field("Bevel", bevel_, {.min = 0, .max = 20});
    b.page(QStringLiteral("Colors"));
    b.color("OnColor", onColor_);
    b.bind("OffColor", kvs::PropType::Color, [this] { return kvs::Variant::longInt(static_cast<int32_t>(offColor_)); },
           [this](const kvs::Variant& v) {
               offColor_ = static_cast<kvs::Color>(v.toLong());
               hasOffColor_ = true;
               faceChanged();
           });
    b.color("OnColor2", onColor2_);
    b.field("Zone2", zone2_, {.min = 0, .max = 1});
    b.color("OnColor3", onColor3_);
    b.field("Zone3", zone3_, {.min = 0, .max = 1});
    b.bind("BackColor", kvs::PropType::Color, [this] { return kvs::Variant::longInt(static_cast<int32_t>(backColor_)); },
           [this](const kvs::Variant& v) {
               backColor_ = static_cast<kvs::Color>(v.toLong());
               opaque_ = true;
               faceChanged();
           });
    b.method("ShowPropertyPages", LED::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void LedIndicator::faceChanged() {
    if (max_ <= 0 || !std::isfinite(max_)) max_ = 1;
    setValue(value_);
    update();
}

// The value is held within 0..Max; a decaying display falls at most `Decay`
// value units per write.
void LedIndicator::setValue(double v) {
    if (!std::isfinite(v)) v = 0;
    const int litBefore = litCells();
    const double shownBefore = shown_;
    value_ = std::clamp(v, 0.0, max_);
    const double level = value_ / max_ * cells_;
    const double fallen = decay_ > 0 ? std::max(level, shown_ - decay_ / max_ * cells_) : level;
    shown_ = std::clamp(fallen, 0.0, static_cast<double>(cells_));
    if (litCells() != litBefore || std::abs(shown_ - shownBefore) > 1e-3) update();
}

int LedIndicator::litCells() const { return kit::litSegmentCount(value_ / max_, cells_); }

QRectF LedIndicator::cellRect(int i) const {
    const QRectF r = QRectF(rect());
    if (cells_ == 1) {
        if (shape_ == Shape::Round || shape_ == Shape::Bulb) {
            const double d = std::min(r.width(), r.height());
            return QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        }
        return r;
    }
    const double along = vertical_ ? r.height() : r.width();
    const double pitch = along / cells_;
    const double gap = pitch * 0.14;
    if (vertical_) {
        // Columns fill from the bottom.
        const double top = r.bottom() - (i + 1) * pitch + gap / 2;
        return QRectF(r.left() + 1, top, r.width() - 2, pitch - gap);
    }
    return QRectF(r.left() + i * pitch + gap / 2, r.top() + 1, pitch - gap, r.height() - 2);
}

QColor LedIndicator::cellColor(int i) const {
    const double middle = (i + 0.5) / cells_;
    if (zone3_ > 0 && middle >= zone3_) return kvs::toQColor(onColor3_);
    if (zone2_ > 0 && middle >= zone2_) return kvs::toQColor(onColor2_);
    return kvs::toQColor(onColor_);
}

// `intensity`: 1 lit, 0 dark; between, a lamp still fading after the level fell.
void LedIndicator::paintCell(QPainter& p, const QRectF& r, int i, double intensity) const {
    const QColor on = cellColor(i);
    if (shape_ == Shape::Bulb || shape_ == Shape::PanelLamp || shape_ == Shape::Chip) {
        const auto kind = shape_ == Shape::Bulb ? LedPicture::Bulb : shape_ == Shape::PanelLamp ? LedPicture::PanelLamp : LedPicture::Chip;
        const bool lit = intensity > 0.5;
        const QString key = QStringLiteral("led/%1/%2/%3").arg(static_cast<int>(kind)).arg(on.rgb()).arg(lit ? 1 : 0);
        const QPixmap pm = kvs::PictureCache::shared().get(key, r.size(), p.device()->devicePixelRatioF(),
                                                           [kind, on, lit](QPainter& q, QSizeF s) { drawLedPicture(q, s, kind, on, lit); });
        p.drawPixmap(r.topLeft(), pm);
        return;
    }
    kit::LampStyle s;
    s.shape = shape_ == Shape::Round ? kit::LampShape::Round : shape_ == Shape::Rectangle ? kit::LampShape::Rect : kit::LampShape::Polygon;
    s.boxPoints = boxPoints_;
    s.glow = glow_ && cells_ == 1;
    s.bevel = bevel_;
    if (cells_ > 1) s.highlightOffset = 0;
    QColor off = hasOffColor_ ? kvs::toQColor(offColor_) : QColor();
    if (intensity > 0 && intensity < 1) {
        // A fading lamp: its colour partway between dark and lit.
        intensity = std::round(intensity * 8) / 8;  // a few shades keep the lamp cache small
        const QColor dark = off.isValid() ? off : s.offColor();
        s.on = QColor::fromRgbF(dark.redF() + (on.redF() - dark.redF()) * intensity,
                                dark.greenF() + (on.greenF() - dark.greenF()) * intensity,
                                dark.blueF() + (on.blueF() - dark.blueF()) * intensity);
        s.onHighlight = s.on.lighter(130);
        kit::drawLamp(p, r, s, true);
        return;
    }
    s.on = on;
    s.off = off;
    kit::drawLamp(p, r, s, intensity >= 1);
}

void LedIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (opaque_) p.fillRect(rect(), kvs::toQColor(backColor_));
    const int lit = litCells();
    for (int i = 0; i < cells_; ++i) {
        double intensity = i < lit ? 1.0 : 0.0;
        // Above the value, lamps of a decaying display fade out.
        if (i >= lit && decay_ > 0 && shown_ > i) intensity = std::clamp(shown_ - i, 0.0, 1.0) * 0.6;
        paintCell(p, cellRect(i), i, intensity);
    }
}

void LedIndicator::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    Instrument::mousePressEvent(e);
}

// A click on a switchable LED turns it on or off before the page hears of it.
void LedIndicator::mouseReleaseEvent(QMouseEvent* e) {
    if (mouseToggle_ && pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        setValue(litCells() > 0 ? 0.0 : max_);
    pressed_ = false;
    Instrument::mouseReleaseEvent(e);
}

}  // namespace instruments
