/*
 * Shows a value as one lamp or a row or column of lamps, lit from the start as the value rises
 * towards Max. Every property write goes through faceChanged, which clears the look key, sets
 * opacity and re-applies the value. setValue works out which lamps now show a different shade and
 * repaints only their slots. Painting never draws lamps one by one: for each run of lamps at one
 * shade it blits the matching slice of a shared cached picture of every lamp at that shade. The
 * picture's key is layerKey plus the shade, so LEDs that look alike share pictures.
 */
#include "instruments/led_indicator.h"

#include "controls/led.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/box_polygon.h"
#include "instruments/kit/pixels.h"
#include "instruments/led_pictures.h"
#include "platform/picture_cache.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace instruments {

using controls::LED;

LedIndicator::LedIndicator(QWidget* parent) : Instrument(parent) { buildTable(); }

void LedIndicator::buildTable() {
    // Every plain field write ends in faceChanged, so cached look and clamped state follow each
    // property change.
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
               // A blank text is accepted and leaves an empty polygon. Text that does not parse as
               // points is reported as a refused value.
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
               // Writing an explicit off colour turns the automatic dark colour off.
               autoOffColor_ = false;
               faceChanged();
           });
    // After OffColor, so that restoring both brings back the automatic dark colour.
    b.field("AutoOffColor", autoOffColor_);
    b.color("OnColor2", onColor2_);
    b.field("Zone2", zone2_, {.min = 0, .max = 1});
    b.color("OnColor3", onColor3_);
    b.field("Zone3", zone3_, {.min = 0, .max = 1});
    b.bind("BackColor", kvs::PropType::Color, [this] { return kvs::Variant::longInt(static_cast<int32_t>(backColor_)); },
           [this](const kvs::Variant& v) {
               backColor_ = static_cast<kvs::Color>(v.toLong());
               // Writing a back colour also makes the LED opaque, so the colour is seen.
               backStyle_ = BackStyle::Opaque;
               faceChanged();
           });
    b.choice("BackStyle", backStyle_, {QStringLiteral("Transparent"), QStringLiteral("Opaque")});
    b.method("ShowPropertyPages", LED::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void LedIndicator::faceChanged() {
    // Max is the divisor in every level calculation, so a zero, negative or non-finite Max is
    // reset to 1 here.
    if (max_ <= 0 || !std::isfinite(max_)) max_ = 1;
    // Emptying the key makes the next layerKey call rebuild it from the new settings.
    lookKey_.clear();
    // An opaque LED covers all of itself: what lies behind is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == BackStyle::Opaque);
    // Re-applying the value clamps it to a new Max and recomputes the decayed level for a new lamp
    // count.
    setValue(value_);
    update();
}

// The value is held within 0..Max; a decaying display falls at most `Decay`
// value units per write. Only the lamps that now show otherwise are repainted.
void LedIndicator::setValue(double v) {
    if (!std::isfinite(v)) v = 0;
    const int litBefore = litCells();
    const double shownBefore = shown_;
    // value_ is stored clamped, so reading back a value above Max gives Max.
    value_ = std::clamp(v, 0.0, max_);
    const double level = value_ / max_ * cells_;
    // With decay the shown level may drop by at most Decay scaled to lamps. Example: Max 100, 10
    // lamps, Decay 5, value from 100 to 0: the level is 0 but shown_ falls from 10 to 10 - 0.5 =
    // 9.5 on this write.
    const double fallen = decay_ > 0 ? std::max(level, shown_ - decay_ / max_ * cells_) : level;
    shown_ = std::clamp(fallen, 0.0, static_cast<double>(cells_));
    const int lit = litCells();
    QRegion changed;
    // A lamp needs repainting when its shade changes. The slot is used rather than the lamp so
    // that the gaps around it are repainted too.
    for (int i = 0; i < cells_; ++i)
        if (shadeOf(i, litBefore, shownBefore) != shadeOf(i, lit, shown_)) changed += slotRect(i).toAlignedRect();
    if (!changed.isEmpty()) update(changed);
}

// Lit lamps follow the real value, not the decayed level.
int LedIndicator::litCells() const { return kit::litSegmentCount(value_ / max_, cells_); }

namespace {
// The drawn faces: these use drawLedPicture rather than the lamp painter, and have no partial
// shades.
bool isPicture(LedIndicator::Shape s) {
    using S = LedIndicator::Shape;
    return s == S::Bulb || s == S::PanelLamp || s == S::Chip;
}
}  // namespace

int LedIndicator::shadeOf(int i, int lit, double shown) const {
    int shade = 0;
    // Lamps below the lit count are fully lit whatever the decay.
    if (i < lit) shade = kLit;
    // Above the value, lamps of a decaying display fade out, in a few shades.
    else if (decay_ > 0 && shown > i) shade = static_cast<int>(std::lround(std::clamp(shown - i, 0.0, 1.0) * 0.6 * kLit));
    // Drawn faces are lit or dark.
    if (isPicture(shape_) && shade > 0 && shade < kLit) shade = shade > kLit / 2 ? kLit : 0;
    return shade;
}

QRectF LedIndicator::cellRect(int i) const {
    const QRectF r = QRectF(rect());
    // A single lamp fills the control, except round and bulb lamps, which are kept square on the
    // shorter side and centred.
    if (cells_ == 1) {
        if (shape_ == Shape::Round || shape_ == Shape::Bulb) {
            const double d = std::min(r.width(), r.height());
            return QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        }
        return r;
    }
    const double along = vertical_ ? r.height() : r.width();
    const double pitch = along / cells_;
    // Each lamp gives 14% of its pitch to gaps, half on each side. Example: width 100, 4 lamps:
    // pitch 25, gap 3.5, lamp 1 runs from 26.75 and is 21.5 wide.
    const double gap = pitch * 0.14;
    if (vertical_) {
        // Columns fill from the bottom.
        const double top = r.bottom() - (i + 1) * pitch + gap / 2;
        // One pixel is left free on each side across the row.
        return QRectF(r.left() + 1, top, r.width() - 2, pitch - gap);
    }
    return QRectF(r.left() + i * pitch + gap / 2, r.top() + 1, pitch - gap, r.height() - 2);
}

QRectF LedIndicator::slotRect(int i) const {
    const QRectF r = QRectF(rect());
    if (cells_ == 1) return r;
    const double along = vertical_ ? r.height() : r.width();
    const double pitch = along / cells_;
    // Slots meet exactly. The first starts at 0 and the last ends at the full length, so rounding
    // leaves no strip uncovered.
    const double from = i == 0 ? 0 : i * pitch, to = i == cells_ - 1 ? along : (i + 1) * pitch;
    // Vertical slots are measured up from the bottom, matching cellRect.
    if (vertical_) return QRectF(r.left(), r.bottom() - to, r.width(), to - from);
    return QRectF(r.left() + from, r.top(), to - from, r.height());
}

QRect LedIndicator::slotPixels(int first, int last, qreal dpr) const {
    const QRectF u = slotRect(first).united(slotRect(last));
    auto px = [dpr](double v) { return static_cast<int>(std::lround(v * dpr)); };
    // QRect built from two points includes its far corner, so one is taken off each rounded edge.
    // Example: dpr 1.5 and a slot 0..25 gives device pixels 0..37.
    return QRect(QPoint(px(u.left()), px(u.top())), QPoint(px(u.right()) - 1, px(u.bottom()) - 1));
}

QColor LedIndicator::cellColor(int i) const {
    // The zone is chosen by the lamp's middle as a fraction of the row. Zone3 is tested first, so
    // it wins where both zones apply, and a zero zone is off. Example: 10 lamps, Zone2 0.6: lamp 6
    // (middle 0.65) takes OnColor2, lamp 5 (0.55) OnColor.
    const double middle = (i + 0.5) / cells_;
    if (zone3_ > 0 && middle >= zone3_) return kvs::toQColor(onColor3_);
    if (zone2_ > 0 && middle >= zone2_) return kvs::toQColor(onColor2_);
    return kvs::toQColor(onColor_);
}

QString LedIndicator::layerKey(int shade) const {
    // The key holds everything paintLayer reads apart from the shade. Size and pixel ratio are
    // passed to the cache separately. It is built once after each faceChanged.
    if (lookKey_.isEmpty()) {
        auto rgb = [](kvs::Color c) { return QString::number(kvs::toQColor(c).rgba(), 16); };
        const QString none = QStringLiteral("-");
        lookKey_ = QStringLiteral("led|%1|%2%3|%4|%5")
                       .arg(static_cast<int>(shape_)).arg(cells_).arg(vertical_ ? 'v' : 'h').arg(glow_ ? 1 : 0).arg(bevel_);
        lookKey_ += QStringLiteral("|%1|%2|%3|%4|%5|%6")
                        .arg(rgb(onColor_), autoOffColor_ ? none : rgb(offColor_), rgb(onColor2_), rgb(onColor3_))
                        .arg(zone2_).arg(zone3_);
        lookKey_ += QLatin1Char('|') + (backStyle_ == BackStyle::Opaque ? rgb(backColor_) : none);
        // The point text only matters for polygon lamps.
        if (shape_ == Shape::Polygon) lookKey_ += QLatin1Char('|') + QString::number(qHash(points_), 36);
    }
    return lookKey_ + QLatin1Char('|') + QString::number(shade);
}

// Every lamp at one shade: a run of lamps of that shade is blitted from it.
void LedIndicator::paintLayer(QPainter& p, int shade) const {
    p.setRenderHint(QPainter::Antialiasing);
    // A transparent layer leaves the area between lamps clear, so the container shows through.
    if (backStyle_ == BackStyle::Opaque) p.fillRect(rect(), kvs::toQColor(backColor_));
    for (int i = 0; i < cells_; ++i) paintCell(p, cellRect(i), i, shade);
}

void LedIndicator::paintCell(QPainter& p, const QRectF& r, int i, int shade) const {
    const QColor on = cellColor(i);
    if (isPicture(shape_)) {
        const auto kind = shape_ == Shape::Bulb ? LedPicture::Bulb : shape_ == Shape::PanelLamp ? LedPicture::PanelLamp : LedPicture::Chip;
        p.save();
        // The clip keeps a face that draws past its box out of the neighbouring slot in the shared
        // layer.
        p.setClipRect(r, Qt::IntersectClip);
        p.translate(r.topLeft());
        drawLedPicture(p, r.size(), kind, on, shade == kLit);
        p.restore();
        return;
    }
    kit::LampStyle s;
    s.shape = shape_ == Shape::Round ? kit::LampShape::Round : shape_ == Shape::Rectangle ? kit::LampShape::Rect : kit::LampShape::Polygon;
    s.boxPoints = boxPoints_;
    // Glow is drawn only for a single lamp.
    s.glow = glow_ && cells_ == 1;
    s.bevel = bevel_;
    if (cells_ > 1) s.highlightOffset = 0;
    const QColor off = autoOffColor_ ? QColor() : kvs::toQColor(offColor_);
    if (shade > 0 && shade < kLit) {
        // A fading lamp: its colour partway between dark and lit.
        const double t = static_cast<double>(shade) / kLit;
        const QColor dark = off.isValid() ? off : s.offColor();
        s.on = QColor::fromRgbF(dark.redF() + (on.redF() - dark.redF()) * t, dark.greenF() + (on.greenF() - dark.greenF()) * t,
                                dark.blueF() + (on.blueF() - dark.blueF()) * t);
        s.onHighlight = s.on.lighter(130);
        kit::paintLamp(p, r, s, true);
        return;
    }
    s.on = on;
    s.off = off;
    kit::paintLamp(p, r, s, shade == kLit);
}

// Runs of lamps that show alike, each blitted from the picture of every lamp
// at that shade.
void LedIndicator::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    const int lit = litCells();
    const QRect dirty = e->rect();
    // Each run is closed when the next lamp's shade differs. At i == cells_ the value -1 closes
    // the last run. Example: 6 lamps, 3 lit, no decay: lamps 0..2 come from the layer at shade 8
    // and lamps 3..5 from the layer at 0.
    int first = 0, shade = shadeOf(0, lit, shown_);
    for (int i = 1; i <= cells_; ++i) {
        const int next = i < cells_ ? shadeOf(i, lit, shown_) : -1;
        if (next == shade) continue;
        const QRect part = slotPixels(first, i - 1, dpr);
        // The run's device rectangle is taken back to logical units to test it against the dirty
        // area, so runs outside the repaint are neither fetched nor blitted.
        if (QRectF(QPointF(part.topLeft()) / dpr, QSizeF(part.size()) / dpr).intersects(dirty)) {
            // The layer is only painted when the cache lacks it for this key, size and pixel
            // ratio.
            const QPixmap layer = kvs::PictureCache::shared().get(layerKey(shade), size(), dpr,
                                                                  [this, shade](QPainter& q, QSizeF) { paintLayer(q, shade); });
            kit::blitDevicePixels(p, layer, part);
        }
        first = i;
        shade = next;
    }
}

void LedIndicator::mousePressEvent(QMouseEvent* e) {
    // Only a left press arms the toggle. Any other button disarms it.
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
