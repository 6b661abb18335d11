/*
 * Implements a two-state switch widget that flips when a left click is released over it or when
 * the space bar is pressed, and paints either a text key with a lamp strip or a drawn bitmap
 * picture. buildTable registers every property with a Binder that is given faceChanged as its
 * callback, and the BackColor setter also calls faceChanged directly. faceChanged clears both
 * cached face keys, matches opaque painting to BackStyle and schedules a repaint. paintEvent takes
 * a pixmap from the shared picture cache under faceKey(), which is built lazily from contentKey()
 * for the current state and reused until faceChanged clears it. setOn stores the state, repaints,
 * and plays the sound for the new state.
 */
#include "instruments/toggle_switch.h"

#include "controls/toggle.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/lamp.h"
#include "instruments/kit/pixels.h"
#include "instruments/toggle_faces.h"
#include "platform/fonts.h"
#include "platform/picture_cache.h"
#include "platform/sound.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace instruments {

using controls::Toggle;

ToggleSwitch::ToggleSwitch(QWidget* parent) : Instrument(parent) {
    // Strong focus lets the widget take keyboard focus by tab or click, which keyPressEvent needs
    // before the space bar reaches it.
    setFocusPolicy(Qt::StrongFocus);
    buildTable();
}

void ToggleSwitch::buildTable() {
    // Every binding below is registered on this widget, and faceChanged is handed to the binder as
    // the callback for changes.
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page(QStringLiteral("General"));
    // Value uses its own getter and setter so that writes go through setOn, with its partial
    // repaint and sound, and onPages false keeps it off the property pages.
    b.bind("Value", kvs::PropType::Boolean, [this] { return kvs::Variant(on_); },
           [this](const kvs::Variant& v) { setOn(v.toBool()); }, {.id = kvs::dispid::Value, .onPages = false});
    // The names are listed in the same order as the values of the Style enum, and the next choice
    // follows the Bitmap enum in the same way.
    b.choice("Style", style_, {QStringLiteral("Text"), QStringLiteral("Bitmap")});
    b.choice("Bitmap", bitmap_,
             {QStringLiteral("Rocker"), QStringLiteral("Lever"), QStringLiteral("Slide"), QStringLiteral("PushButton")});
    // These two sizes become the picture size in bitmapRect, so the 4 to 256 limits bound the
    // picture that the cache draws.
    b.field("BitmapWidth", bitmapWidth_, {.min = 4, .max = 256});
    b.field("BitmapHeight", bitmapHeight_, {.min = 4, .max = 256});
    b.page(QStringLiteral("Text"));
    b.field("OffText", offText_);
    b.field("OnText", onText_);
    b.field("FontName", fontName_);
    b.field("FontSize", fontSize_, {.min = 4, .max = 72});
    b.field("FontBold", fontBold_);
    b.page(QStringLiteral("Colors"));
    b.color("TextColor", textColor_);
    b.color("FaceColor", faceColor_);
    b.color("OnColor", onColor_);
    b.color("Accent", accent_);
    // BackColor is bound by hand because a write must also switch BackStyle to Opaque and refresh
    // the face. The colour travels as a 32-bit long.
    b.bind("BackColor", kvs::PropType::Color, [this] { return kvs::Variant::longInt(static_cast<int32_t>(backColor_)); },
           [this](const kvs::Variant& v) {
               backColor_ = static_cast<kvs::Color>(v.toLong());
               backStyle_ = BackStyle::Opaque;
               faceChanged();
           });
    // After BackColor, so that restoring both brings back a see-through switch.
    b.choice("BackStyle", backStyle_, {QStringLiteral("Transparent"), QStringLiteral("Opaque")});
    b.page(QStringLiteral("Sound"));
    // The sound fields use Redraw::None because they never change what the face shows, and
    // SoundEnabled reuses Toggle's dispatch id.
    b.field("SoundEnabled", soundEnabled_, {.id = Toggle::SoundEnabledId, .redraw = kit::Redraw::None});
    b.field("OffSound", offSound_, {.redraw = kit::Redraw::None});
    b.field("OnSound", onSound_, {.redraw = kit::Redraw::None});
    b.method("ShowPropertyPages", Toggle::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void ToggleSwitch::faceChanged() {
    // Each state keeps its own key, and clearing both makes faceKey rebuild them from contentKey
    // on the next paint.
    keys_[0].clear();
    keys_[1].clear();
    // An opaque switch covers all of itself: what lies behind is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == BackStyle::Opaque);
    update();
}

QString ToggleSwitch::soundFor(bool on) const {
    // An empty result tells setOn to play nothing, both when sounds are off and when no file is
    // set for that state.
    if (!soundEnabled_) return {};
    return on ? onSound_ : offSound_;
}

void ToggleSwitch::setOn(bool on) {
    // Writing the state it already has returns here, so it neither repaints nor plays a sound.
    if (on == on_) return;
    on_ = on;
    // A transparent bitmap face changes only inside the picture, so just that rectangle, widened
    // to whole pixels, is repainted. Any other face fills the whole widget and needs a full
    // update.
    if (style_ == Style::Bitmap && backStyle_ == BackStyle::Transparent) update(bitmapRect(kit::effectiveDpr(*this)).toAlignedRect());
    else update();
    const QString sound = soundFor(on_);
    if (!sound.isEmpty()) kvs::playSound(sound);
}

// Faces are cached by what they show, so that switches that look alike share
// one picture per size and ratio.
const QString& ToggleSwitch::faceKey() const {
    // The key for the on state sits in slot 1 and the key for the off state in slot 0, so flipping
    // the switch never needs a new key. keys_ is mutable so that this const method can fill it.
    QString& key = keys_[on_ ? 1 : 0];
    if (key.isEmpty()) key = contentKey();
    return key;
}

QString ToggleSwitch::contentKey() const {
    // Each colour is written as the hexadecimal of its QColor rgba value.
    auto rgb = [](kvs::Color c) { return QString::number(kvs::toQColor(c).rgba(), 16); };
    const QChar sep = QLatin1Char('|');
    // A bitmap key holds only what the picture uses: kind, size, accent and state. For example, a
    // Rocker at 34x34 in the on state gives "toggle|bitmap|0|34x34|<accent>|1".
    if (style_ == Style::Bitmap)
        return QStringLiteral("toggle|bitmap|%1|%2x%3|%4|%5")
            .arg(static_cast<int>(bitmap_)).arg(bitmapWidth_).arg(bitmapHeight_).arg(rgb(accent_)).arg(on_ ? 1 : 0);
    // A text key lists every value paintTextFace reads. Size and pixel ratio are not part of it
    // because the cache is also given those.
    return QStringLiteral("toggle|text|") + (on_ ? QLatin1Char('1') : QLatin1Char('0')) + sep + fontName_ + sep +
           QString::number(fontSize_) + sep + (fontBold_ ? QLatin1Char('b') : QLatin1Char('n')) + sep + rgb(textColor_) +
           sep + rgb(faceColor_) + sep + rgb(onColor_) + sep + (on_ ? onText_ : offText_);
}

QRectF ToggleSwitch::bitmapRect(qreal dpr) const {
    // Centred on whole device pixels, so that the picture is blitted as it is.
    const QSizeF px(bitmapWidth_, bitmapHeight_);
    // Each offset is rounded in device pixels and then divided back. For example, with a width of
    // 100, a bitmap of 34 and a ratio of 1.5: 33 × 1.5 = 49.5, which rounds to 50, giving 33.33
    // logical, exactly 50 device pixels.
    const double x = std::round((width() - px.width()) / 2 * dpr) / dpr, y = std::round((height() - px.height()) / 2 * dpr) / dpr;
    return QRectF(QPointF(x, y), px);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The ratio comes from the painter, so the cached picture is drawn for the device actually
    // being painted.
    const qreal dpr = kit::effectiveDpr(p);
    // Without a colour of its own the switch shows its container around the face.
    if (backStyle_ == BackStyle::Opaque) p.fillRect(rect(), kvs::toQColor(backColor_));
    if (style_ == Style::Bitmap) {
        // The bitmap at its own pixel size, drawn at the screen's ratio so it stays crisp.
        const QRectF r = bitmapRect(dpr);
        // The kind, state and accent are copied into locals so that the drawing lambda captures
        // plain values and not this.
        const auto kind = static_cast<SwitchPicture>(bitmap_);
        const QColor accent = kvs::toQColor(accent_);
        const bool on = on_;
        // The header comment says faces are shared by look, size and ratio; the lambda only draws,
        // from the captured values.
        const QPixmap pm = kvs::PictureCache::shared().get(faceKey(), r.size(), dpr, [kind, on, accent](QPainter& q, QSizeF s) {
            drawSwitchPicture(q, s, kind, on, accent);
        });
        p.drawPixmap(r.topLeft(), pm);
        // The bitmap face replaces the text face completely, so the text path below is skipped.
        return;
    }
    // The text face is drawn at the full widget size, so the pixmap is placed at the origin.
    const QPixmap pm = kvs::PictureCache::shared().get(faceKey(), size(), dpr,
                                                       [this](QPainter& q, QSizeF s) { paintTextFace(q, QRectF(QPointF(), s)); });
    p.drawPixmap(0, 0, pm);
}

// A key with a lamp strip: raised when off, pressed in with the lamp lit when on.
void ToggleSwitch::paintTextFace(QPainter& p, const QRectF& area) const {
    p.setRenderHint(QPainter::Antialiasing);
    // The face is inset by one pixel, and the half-pixel adjustment on the next lines puts the
    // 1-pixel outline on pixel centres.
    const QRectF r = area.adjusted(1, 1, -1, -1);
    const QColor face = kvs::toQColor(faceColor_);
    const QColor light = face.lighter(150), dark = face.darker(220);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(on_ ? face.darker(112) : face);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The bevel is 7% of the shorter side, clamped to 1.5 to 4. For a 100x40 widget, r is 98x38
    // and the bevel is 38 × 0.07 = 2.66.
    const double bevel = std::clamp(std::min(r.width(), r.height()) * 0.07, 1.5, 4.0);
    const QRectF in = r.adjusted(bevel, bevel, -bevel, -bevel);
    // Two L-shaped polygons fill the band between the outer and inner rectangles: one along the
    // top and left, one along the bottom and right.
    auto edge = [&](const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(Qt::NoPen);
        p.setBrush(topLeft);
        p.drawPolygon(QPolygonF{r.topLeft(), r.topRight(), in.topRight(), in.topLeft(), in.bottomLeft(), r.bottomLeft()});
        p.setBrush(bottomRight);
        p.drawPolygon(QPolygonF{r.bottomRight(), r.bottomLeft(), in.bottomLeft(), in.bottomRight(), in.topRight(), r.topRight()});
    };
    // Swapping light and dark makes the key look pressed in when on.
    if (on_) edge(dark, light); else edge(light, dark);

    // The lamp strip on the left of the key.
    const double lampW = std::clamp(in.height() * 0.22, 4.0, 10.0);
    const QRectF lamp(in.left() + lampW * 0.7, in.top() + in.height() * 0.22, lampW, in.height() * 0.56);
    kit::LampStyle ls;
    ls.shape = kit::LampShape::Rect;
    ls.on = kvs::toQColor(onColor_);
    ls.glow = false;
    ls.corner = 0.3;
    kit::paintLamp(p, lamp, ls, on_);

    // The text starts 0.4 lamp widths right of the lamp and stops 0.4 lamp widths short of the
    // inner edge.
    QRectF textArea = in.adjusted(lamp.right() - in.left() + lampW * 0.4, 0, -lampW * 0.4, 0);
    // The text is nudged down and right to match the pressed-in bevel.
    if (on_) textArea.translate(0.8, 0.8);
    QFont f = kvs::toQFont(kvs::FontDef{fontName_, fontSize_, fontBold_, false, false});
    p.setFont(f);
    // Long texts (addresses) shrink until they fit the key.
    const QString text = on_ ? onText_ : offText_;
    // The loop shrinks the font one pixel at a time and stops at 7 pixels even if the text is
    // still too wide.
    while (f.pixelSize() > 7 && p.fontMetrics().horizontalAdvance(text) > textArea.width()) {
        f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
    }
    p.setPen(kvs::toQColor(textColor_));
    p.drawText(textArea, Qt::AlignCenter, text);
}

void ToggleSwitch::mousePressEvent(QMouseEvent* e) {
    // A press is remembered only for the left button. Any other button clears it, so a later left
    // release cannot flip the switch.
    pressed_ = e->button() == Qt::LeftButton;
    Instrument::mousePressEvent(e);
}

// A click flips the switch before the page hears of it.
void ToggleSwitch::mouseReleaseEvent(QMouseEvent* e) {
    // A flip needs a left press and a left release still inside the widget, so dragging out before
    // releasing cancels it.
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) setOn(!on_);
    pressed_ = false;
    Instrument::mouseReleaseEvent(e);
}

void ToggleSwitch::keyPressEvent(QKeyEvent* e) {
    // Auto-repeat is ignored so that holding space flips the switch once. Because the base handler
    // is skipped, Click is raised here for the keyboard path.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        setOn(!on_);
        raiseEvent(kvs::dispid::Click);
        return;
    }
    Instrument::keyPressEvent(e);
}

}  // namespace instruments
