/*
 * Implements a selector switch whose knob turns between a list of labelled positions. The static
 * face (background, panel or machine plate, well, marks, labels, captions and the knob base) is
 * painted into the cached pixmap face_, and faceChanged invalidates it whenever a bound property
 * is set. Only the turning cap top is drawn on every paint, through a picture cache shared by key.
 * Dragging goes through drag_, which maps a point to a position with positionAt and applies it
 * with turnTo. turnTo repaints only the knob region.
 */
#include "instruments/selector_switch.h"

#include "controls/selector.h"
#include "instruments/kit/angles.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/symbol_glyphs.h"
#include "instruments/selector_plate.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using controls::Selector;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

namespace {
// The difference of two directions, in [0, 180].
double angleBetween(double a, double b) {
    // fmod folds the absolute difference into [0, 360), and anything past 180 is measured the
    // other way round. For example, 350 and 10 give 340, which becomes 20.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}
}  // namespace

// The drag helper treats the whole switch as item 0. Its value is the position number, and it
// steps one position at a time.
SelectorSwitch::SelectorSwitch(QWidget* parent)
    : DragInstrument(parent),
      drag_(*this, knob_,
            {.itemAt = [](QPointF) { return 0; },
             .valueAt = [this](int, QPointF p) { return static_cast<double>(positionAt(p)); },
             .value = [this](int) { return static_cast<double>(position_); },
             .setValue = [this](int, double v) { turnTo(v); },
             .step = [](int) { return 1.0; },
             .event = Selector::ChangeEvent,
             .valueOnPress = true}) {
    setDrag(drag_);
    // A new switch starts with two positions, Off and On.
    items_.resize(2);
    items_[0].text = QStringLiteral("Off");
    items_[1].text = QStringLiteral("On");
    setFocusPolicy(Qt::StrongFocus);
    // The cached face covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void SelectorSwitch::buildTable() {
    // Every binding made through b is given faceChanged as its change callback.
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    b.field("Caption", caption_, {.id = kvs::dispid::Caption});
    b.field("Caption2", caption2_);
    b.field("CaptionX", captionX_);
    b.field("CaptionY", captionY_);
    b.field("Caption2X", caption2X_);
    b.field("Caption2Y", caption2Y_);
    b.choice("FaceStyle", faceStyle_, {"Plain", "Panel", "Bitmap"});
    b.choice("Bitmap", bitmap_, {"Machine"});
    b.choice("KnobStyle", knobStyle_, {"Bar", "Round", "Pointer", "Handle"});
    b.field("KnobX", knobX_, {.min = 0, .max = 1});
    b.field("KnobY", knobY_, {.min = 0, .max = 1});
    b.field("KnobSize", knobSize_, {.min = 0.05, .max = 1});
    b.field("StartAngle", startAngle_, {.min = -360, .max = 360});
    b.field("Sweep", sweep_, {.min = 0, .max = 360});
    b.field("LabelRadiusX", labelRadiusX_, {.min = 0, .max = 2});
    b.field("LabelRadiusY", labelRadiusY_, {.min = 0, .max = 2});
    b.choice("MarkStyle", markStyle_, {"Dot", "Tick", "None"});
    b.field("MarkRadius", markRadius_, {.min = 0, .max = 3});

    // The positions before the value, so saved settings give the count first.
    auto it = b.items(items_, {.count = "ItemCount", .selector = "ItemIndex", .selectorId = Selector::ItemIndexId,
                               .page = "Items"});
    it.field("ItemText", &Item::text);
    it.color("ItemColor", &Item::color, {.id = Selector::ItemColorId});
    it.field("ItemAttribute", &Item::attribute, {.id = Selector::ItemAttributeId, .min = 0, .max = 7});

    auto f = b.items(fonts_, {.count = "FontCount", .selector = "FontIndex", .page = "Fonts"});
    f.field("FontName", &Font::name);
    f.field("FontSize", &Font::size, {.min = 4, .max = 72});
    f.field("FontBold", &Font::bold);
    f.field("FontItalic", &Font::italic);
    f.field("FontCharset", &Font::charset, {.min = 0, .max = 255});

    b.page("General");
    // An out-of-range integer goes to kit::refuseValue before turnTo. The change event is raised
    // only when turnTo reports a move, so setting the current position raises nothing. The repaint
    // comes from turnTo's knob-region update, not from the binding.
    b.bind("Value", PropType::Integer, [this] { return Variant(static_cast<int16_t>(position_)); },
           [this](const Variant& v) {
               const int p = v.toInteger();
               if (p < 0 || p >= items_.count()) kit::refuseValue(QStringLiteral("position %1").arg(p));
               if (turnTo(p)) raiseEvent(Selector::ChangeEvent);
           },
           {.id = Selector::ValueId, .redraw = Redraw::None, .min = 0, .max = 31});
    b.page("Colors");
    b.color("BackColor", backColor_);
    b.color("FaceColor", faceColor_);
    b.color("KnobColor", knobColor_);
    b.color("MarkColor", markColor_);
    b.color("AppliedColor", appliedColor_, {.id = Selector::AppliedColorId});
    b.color("AppliedColor2", appliedColor2_, {.id = Selector::AppliedColor2Id, .redraw = Redraw::Dynamic});
    b.page("Fonts");
    b.field("AppliedAttribute", appliedAttribute_, {.id = Selector::AppliedAttributeId, .min = 0, .max = 7});
    b.method("ShowPropertyPages", Selector::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

Variant SelectorSwitch::defaultValue() { return Variant(static_cast<int16_t>(position_)); }

void SelectorSwitch::faceChanged() {
    // A shorter list of positions takes the switch to its last one.
    position_ = std::clamp(position_, 0, items_.count() - 1);
    // Dropping the cached face makes the next paint rebuild it through paintFace.
    face_.invalidate();
    update();
}

void SelectorSwitch::dropCaches() { faceChanged(); }

bool SelectorSwitch::turnTo(double v) {
    // Rounds to the nearest position and clamps it to the list. With three items, 2.6 rounds to 3
    // and clamps to 2. A NaN or infinite value keeps the current position, so nothing changes and
    // the result is false.
    const int p = std::isfinite(v) ? static_cast<int>(std::clamp(std::round(v), 0.0, items_.count() - 1.0)) : position_;
    if (p == position_) return false;
    position_ = p;
    // The face pixmap is unaffected by the position, so only the knob needs repainting.
    update(knobRegion());
    return true;
}

// ---- geometry -------------------------------------------------------------

QPointF SelectorSwitch::knobCentre() const { return QPointF(knobX_ * width(), knobY_ * height()); }

// The radius is knobSize_ times half the smaller side, at least 3. A 200 by 100 widget with size
// 0.5 gives 25.
double SelectorSwitch::knobRadius() const { return std::max(3.0, knobSize_ * std::min(width(), height()) / 2); }

kit::CapSpec SelectorSwitch::capSpec() const {
    // The knob styles in the order of KnobStyle; the round knob has a turned metal top.
    static constexpr kit::CapStyle kStyles[] = {kit::CapStyle::Bar, kit::CapStyle::Knurled, kit::CapStyle::Pointer,
                                                kit::CapStyle::Handle};
    kit::CapSpec s;
    // Clamping knobStyle_ keeps the index within the four entries of kStyles.
    s.style = kStyles[std::clamp(knobStyle_, 0, 3)];
    s.radius = knobRadius();
    s.body = kvs::toQColor(knobColor_);
    if (s.style == kit::CapStyle::Knurled) s.top = QColor(196, 200, 206);
    s.indicator = kvs::toQColor(appliedColor2_);
    return s;
}

QRect SelectorSwitch::knobRegion() const {
    // The cap bounds are aligned to whole pixels and grown by 2 on each side, so the update covers
    // antialiased edges.
    return kit::capBounds(knobCentre(), capSpec()).toAlignedRect().adjusted(-2, -2, 2, 2);
}

double SelectorSwitch::sweepAngle(int i) const {
    // Spread evenly over the sweep; a full circle does not repeat its first position.
    const int n = items_.count();
    const bool full = sweep_ >= 359.999;
    // With start -90, sweep 180 and three items, the angles are -90, 0 and 90. A full 360 sweep
    // with four items divides by 4, giving -90, 0, 90 and 180. With one item the angle is
    // startAngle_.
    return n <= 1 ? startAngle_ : startAngle_ + sweep_ * i / (full ? n : n - 1);
}

double SelectorSwitch::positionAngle(int i) const { return kit::wrapDegrees(sweepAngle(i)); }

const SelectorSwitch::Font& SelectorSwitch::fontOf(int number) const {
    return fonts_[std::clamp(number, 0, fonts_.count() - 1)];
}

QFont SelectorSwitch::qFontOf(int number) const {
    const Font& f = fontOf(number);
    return kvs::toQFont(kvs::FontDef{f.name, f.size, f.bold, f.italic, false});
}

QSizeF SelectorSwitch::textSize(int font, const QString& text) const {
    const QFont f = qFontOf(font);
    // Symbol fonts are measured by the glyph helper, with a height of 1.15 times the pixel size.
    if (kit::isSymbolFont(fontOf(font).name)) return QSizeF(kit::symbolTextWidth(text, f.pixelSize()), f.pixelSize() * 1.15);
    const QFontMetricsF fm(f);
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

void SelectorSwitch::drawTextIn(QPainter& p, const QRectF& r, int font, const QString& text, const QColor& color) const {
    const QFont f = qFontOf(font);
    if (kit::isSymbolFont(fontOf(font).name)) {
        kit::drawSymbolText(p, r, text, f.pixelSize(), color);
        return;
    }
    p.setFont(f);
    p.setPen(color);
    // The text as it is, its blanks included.
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
}

QRectF SelectorSwitch::labelRect(int i) const {
    const Item& item = items_[i];
    const QSizeF s = textSize(item.attribute, item.text);
    // The labels sit on an ellipse around the knob, each where its position's
    // direction crosses it, so that the pointer points at the label.
    const double a = positionAngle(i) * M_PI / 180.0;
    const double rx = std::max(1.0, labelRadiusX_ * width() / 2), ry = std::max(1.0, labelRadiusY_ * height() / 2);
    // t is the distance from the centre to the ellipse along direction a. It is solved from (t sin
    // a / rx)² + (t cos a / ry)² = 1. At a = 90 it equals rx.
    const double t = 1.0 / std::hypot(std::sin(a) / rx, std::cos(a) / ry);
    const QPointF at = knobCentre() + QPointF(t * std::sin(a), -t * std::cos(a));
    // The label's near side touches the ellipse.
    const QPointF mid = at + QPointF(std::sin(a) * s.width() / 2, -std::cos(a) * s.height() / 2);
    return QRectF(mid - QPointF(s.width() / 2, s.height() / 2), s);
}

int SelectorSwitch::positionAt(QPointF p) const {
    const int n = items_.count();
    for (int i = 0; i < n; ++i)
        if (!items_[i].text.trimmed().isEmpty() && labelRect(i).adjusted(-2, -2, 2, 2).contains(p)) return i;
    const QPointF c = knobCentre();
    // A press within a fifth of the radius of the centre keeps the current position, since the
    // direction there is unreliable.
    if (std::hypot(p.x() - c.x(), p.y() - c.y()) < knobRadius() * 0.2) return position_;
    const double a = kit::angleOf(c, p);
    int best = position_;
    double bestDiff = 1e9;
    for (int i = 0; i < n; ++i) {
        const double d = angleBetween(a, positionAngle(i));
        // The strict comparison keeps the lower index when two positions are equally near.
        if (d < bestDiff) {
            bestDiff = d;
            best = i;
        }
    }
    return best;
}

// ---- painting -------------------------------------------------------------

void SelectorSwitch::paintCaption(QPainter& p, const QString& text, double x, double y) const {
    if (text.isEmpty()) return;
    const QSizeF s = textSize(appliedAttribute_, text);
    // The caption is centred on (x, y) given as fractions of the widget's width and height.
    const QRectF r(QPointF(x * width() - s.width() / 2, y * height() - s.height() / 2), s);
    drawTextIn(p, r, appliedAttribute_, text, kvs::toQColor(appliedColor_));
}

void SelectorSwitch::paintLabels(QPainter& p) const {
    for (int i = 0; i < items_.count(); ++i) {
        const Item& item = items_[i];
        if (!item.text.isEmpty()) drawTextIn(p, labelRect(i), item.attribute, item.text, kvs::toQColor(item.color));
    }
}

void SelectorSwitch::paintFace(QPainter& p) const {
    const QRectF all(rect());
    p.fillRect(all, kvs::toQColor(backColor_));
    const QPointF c = knobCentre();
    const double R = knobRadius();
    const QColor face = kvs::toQColor(faceColor_);
    // FaceStyle 0 (Plain) leaves only the back colour, 1 (Panel) adds a bevelled panel and 2
    // (Bitmap) draws the machine plate.
    if (faceStyle_ == 1) {
        // A raised panel with a two-pixel bevel.
        const QRectF r = all.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kit::shade(face, 1.35), 1));
        // The light edge runs along the left and top, and the dark edge along the right and
        // bottom.
        p.drawPolyline(QPolygonF{r.bottomLeft(), r.topLeft(), r.topRight()});
        p.setPen(QPen(kit::shade(face, 0.55), 1));
        p.drawPolyline(QPolygonF{r.topRight(), r.bottomRight(), r.bottomLeft()});
    } else if (faceStyle_ == 2) {
        std::vector<PlateZone> zones;
        const int n = items_.count();
        for (int i = 0; i < n; ++i) {
            // Each zone runs halfway to its neighbours, and the end zones reach out by one step.
            // Angles -90, 0 and 90 give zones -135 to -45, -45 to 45 and 45 to 135. Unwrapped
            // sweep angles keep the boundaries from jumping across 0. A single item gets a
            // 60-degree zone.
            const double a = sweepAngle(i), step = n > 1 ? sweepAngle(1) - sweepAngle(0) : 60;
            const double prev = i > 0 ? sweepAngle(i - 1) : a - step;
            const double next = i + 1 < n ? sweepAngle(i + 1) : a + step;
            zones.push_back({(a + prev) / 2, (a + next) / 2, kvs::toQColor(items_[i].color)});
        }
        drawMachinePlate(p, all, c, R, zones);
    }
    if (faceStyle_ != 2) {
        // The knob sits in a shallow well.
        QRadialGradient well(c, R * 1.14);
        // The well darkens toward the knob from the colour of the surface it sits in.
        const QColor base = faceStyle_ == 1 ? face : kvs::toQColor(backColor_);
        well.setColorAt(0.8, kit::shade(base, 0.62));
        well.setColorAt(1.0, base);
        p.setPen(Qt::NoPen);
        p.setBrush(well);
        p.drawEllipse(c, R * 1.14, R * 1.14);
    }
    const QColor mark = kvs::toQColor(markColor_);
    // MarkStyle 2 (None) ends the loop at once. Style 0 draws a dot at markRadius_ times R.
    // Otherwise a tick runs from 0.1 inside to 0.12 outside that radius.
    for (int i = 0; i < items_.count() && markStyle_ != 2; ++i) {
        const double a = positionAngle(i);
        if (markStyle_ == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawEllipse(kit::polar(c, R * markRadius_, a), std::max(1.6, R * 0.07), std::max(1.6, R * 0.07));
        } else {
            p.setPen(QPen(mark, std::max(1.0, R * 0.06), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(kit::polar(c, R * (markRadius_ - 0.1), a), kit::polar(c, R * (markRadius_ + 0.12), a));
        }
    }
    paintLabels(p);
    paintCaption(p, caption_, captionX_, captionY_);
    paintCaption(p, caption2_, caption2X_, caption2Y_);
    // The cap base is drawn into the cached face, so only the cap top depends on the position.
    kit::drawCapBase(p, c, capSpec());
}

void SelectorSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    // face_.get receives the size, the device pixel ratio and paintFace as the painter it uses to
    // build the pixmap.
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));
    // The turning part of the knob, one picture per look and position: equal switches share them.
    const kit::CapSpec cap = capSpec();
    const double angle = positionAngle(position_);
    // The key holds style, body and indicator colours, radius and angle to two decimals. Switches
    // alike in all of these draw the same picture.
    const QString key = QStringLiteral("selector-knob|%1|%2|%3|%4|%5")
                            .arg(static_cast<int>(cap.style)).arg(cap.body.rgba()).arg(cap.indicator.rgba())
                            .arg(cap.radius, 0, 'f', 2).arg(angle, 0, 'f', 2);
    kit::drawCached(p, key, kit::capBounds(knobCentre(), cap),
                    [&](QPainter& cp, const QRectF& r) { kit::drawCapTop(cp, r.center(), angle, cap); });
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The dotted focus rectangle is inset so its right and bottom lines stay inside the
        // widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5));
    }
}

}  // namespace instruments
