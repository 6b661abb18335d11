/*
 * Draws a seven-segment numeric display widget and exposes its settings through a property table
 * built in the constructor. Value and DisplayText setters go through setShown, which repaints only
 * the window and only when the shown characters change. The other settings are written straight
 * into fields. faceChanged, the binder's change callback, clamps the numeric fields and
 * invalidates the cached face. Painting copies the cached face pixmap (border, window and sheen),
 * then draws the digit cells over it, clipped to the window, from shownText, cellsArea and
 * segmentStyle.
 */
#include "instruments/digitel_display.h"

#include "controls/digitel.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/number_fit.h"
#include "instruments/kit/pixels.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace instruments {

using controls::Digitel;
using kvs::Variant;

DigitelDisplay::DigitelDisplay(QWidget* parent) : Instrument(parent) { buildTable(); }

void DigitelDisplay::buildTable() {
    // faceChanged is the change callback handed to the binder. It pulls numeric fields back into
    // range and marks the face pixmap stale, so a setting change is redrawn at the next paint.
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page(QStringLiteral("General"));
    // One getter serves both Value and DefaultValue, so the two properties always report the same
    // number.
    auto value = [this] { return Variant(value_); };
    // The setter goes through setValue, so writing Value also switches the display to Number mode.
    b.bind("Value", kvs::PropType::Number, value, [this](const Variant& v) { setValue(v.toDouble()); },
           {.id = Digitel::ValueId, .min = -1e15, .max = 1e15});
    // DefaultValue is a read-only alias of the value under the standard value id, kept off the
    // property pages.
    b.readOnly("DefaultValue", value, kvs::PropType::Number, {.id = kvs::dispid::Value, .onPages = false});
    b.bind("DisplayText", kvs::PropType::Text, [this] { return Variant(text_); },
           [this](const Variant& v) { setDisplayText(v.toString()); }, {.id = Digitel::DisplayTextId});
    // After the value and the text: restoring saved settings ends with the mode.
    b.choice("DisplayMode", mode_, {QStringLiteral("Number"), QStringLiteral("Text")},
             {.id = Digitel::DisplayModeId, .redraw = kit::Redraw::Dynamic});
    // These ranges match the clamps in faceChanged, so a change to one needs the same change to
    // the other.
    b.field("Digits", digits_, {.min = 1, .max = 24});
    b.field("Decimals", decimals_, {.min = 0, .max = 10});
    b.choice("Align", align_, {QStringLiteral("Right"), QStringLiteral("Center"), QStringLiteral("Left")});
    b.page(QStringLiteral("Look"));
    b.choice("BorderStyle", border_, {QStringLiteral("None"), QStringLiteral("Sunken"), QStringLiteral("Bezel")});
    b.field("Slant", slant_, {.min = -0.3, .max = 0.3});
    b.field("Thickness", thickness_, {.min = 0.04, .max = 0.25});
    b.field("DigitAspect", aspect_, {.min = 0.3, .max = 1.0});
    b.page(QStringLiteral("Colors"));
    b.color("BackColor", backColor_);
    b.color("LitColor", litColor_);
    b.field("UnlitLevel", unlitLevel_, {.min = 0, .max = 1});
    b.color("BezelColor", bezelColor_);
    b.method("ShowPropertyPages", Digitel::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void DigitelDisplay::faceChanged() {
    // The clamps repeat the binder's ranges, so a value that arrives by another path still lands
    // in range. For example, Digits 30 becomes 24 and UnlitLevel -0.2 becomes 0.
    digits_ = std::clamp(digits_, 1, 24);
    decimals_ = std::clamp(decimals_, 0, 10);
    slant_ = std::clamp(slant_, -0.3, 0.3);
    thickness_ = std::clamp(thickness_, 0.04, 0.25);
    aspect_ = std::clamp(aspect_, 0.3, 1.0);
    unlitLevel_ = std::clamp(unlitLevel_, 0.0, 1.0);
    // The face pixmap depends on border, colours and size, so it is rebuilt at the next paint.
    // update() schedules that paint for the whole widget.
    face_.invalidate();
    update();
}

void DigitelDisplay::dropCaches() {
    // After this, the next paint renders the face again from scratch, and the face render counter
    // grows by one.
    face_.invalidate();
    cells_.clear();
}

// Repaints the digits only when what they show changes.
void DigitelDisplay::setShown(Mode m, double v, const QString& t) {
    // The comparison is on the shown characters, not the fields. A new text in Number mode, or a
    // value that formats to the same characters, causes no repaint.
    const QString before = shownText();
    mode_ = m;
    value_ = v;
    text_ = t;
    // Only the window is repainted. The face pixmap does not depend on the value or the text, so
    // it stays valid.
    if (shownText() != before) update(windowArea().toAlignedRect());
}

// setValue keeps the stored text but switches to Number mode. setDisplayText keeps the stored
// value but switches to Text mode.
void DigitelDisplay::setValue(double v) { setShown(Mode::Number, v, text_); }
void DigitelDisplay::setDisplayText(const QString& t) { setShown(Mode::Text, value_, t); }

QString DigitelDisplay::shownText() const {
    // Text mode shows the text as it is. Number mode formats the value with fittedNumberText under
    // the digits and decimals limits.
    if (mode_ == Mode::Text) return text_;
    return kit::fittedNumberText(value_, digits_, decimals_);
}

double DigitelDisplay::borderWidth() const {
    switch (border_) {
    case Border::None: return 0;
    case Border::Sunken: return 2;
    // The bezel is 7% of the shorter side, kept between 3 and 10 pixels. A 60-pixel-high widget
    // gives 4.2; a 200-pixel one is capped at 10.
    case Border::Bezel: return std::clamp(std::min(width(), height()) * 0.07, 3.0, 10.0);
    }
    return 0;
}

QRectF DigitelDisplay::windowArea() const {
    const double b = borderWidth();
    // The window is the widget rect inset by the border width on all four sides. With no border it
    // is the whole widget.
    return QRectF(rect()).adjusted(b, b, -b, -b);
}

// The digit cells sit inside the window with a little room at the sides.
QRectF DigitelDisplay::cellsArea(const QString& text) const {
    const QRectF w = windowArea();
    // The side room is 4% of the window width, but no more than 18% of its height. A 200x40 window
    // gives min(8, 7.2) = 7.2 pixels on each side.
    const double side = std::min(w.width() * 0.04, w.height() * 0.18);
    QRectF area = w.adjusted(side, 0, -side, 0);
    // Right alignment needs no measuring, since the cells are already laid out against the right
    // edge.
    if (align_ == Alignment::Right) return area;
    // Cells are laid out from the right; a narrower area moves them left.
    const kit::SegmentStyle style = segmentStyle();
    const auto rects = kit::segmentCellRects(area, kit::segmentCells(text, style.digits), style);
    // A text that yields no cells leaves the area unchanged.
    if (!rects.empty()) {
        // Slack is the empty room left of the first cell. Center trims half of it off the right
        // edge; Left trims all of it. For example, with area 0..200 and the first cell at 80,
        // Center moves the right edge to 160 and the cells shift left by 40.
        const double slack = rects.front().left() - area.left();
        area.setRight(area.right() - (align_ == Alignment::Center ? slack / 2 : slack));
    }
    return area;
}

kit::SegmentStyle DigitelDisplay::segmentStyle() const {
    kit::SegmentStyle s;
    const QColor back = kvs::toQColor(backColor_);
    s.lit = kvs::toQColor(litColor_);
    // Unlit segments are drawn only for a level above zero. Their colour is the back colour moved
    // towards the lit colour by the level, so 0.14 gives a colour 14% of the way to the lit one.
    s.showUnlit = unlitLevel_ > 0;
    s.unlit = kit::mix(back, s.lit, unlitLevel_);
    s.digits = digits_;
    s.aspect = aspect_;
    s.thickness = thickness_;
    s.slant = slant_;
    s.margin = 0.14;
    return s;
}

// Window, border and the sheen of the glass; the digits go over it.
void DigitelDisplay::paintFace(QPainter& p) const {
    const QRectF all = QRectF(rect());
    const QColor back = kvs::toQColor(backColor_);
    const QRectF win = windowArea();
    switch (border_) {
    case Border::None: break;
    case Border::Sunken: {
        // Two-pixel inset edge: shadow above and left, light below and right.
        const QColor dark = kit::shade(back, 0.55), darker = kit::shade(back, 0.3);
        const QColor light = kit::mix(back, Qt::white, 0.7);
        // The whole widget is filled light first. One-pixel lines are then drawn: an outer dark
        // and an inner darker line on the top and left, and a half-light line on the bottom and
        // right. The window fill later covers the middle, leaving the 2-pixel edge that
        // borderWidth reports.
        p.fillRect(all, light);
        p.fillRect(QRectF(0, 0, all.width(), 1), dark);
        p.fillRect(QRectF(0, 0, 1, all.height()), dark);
        p.fillRect(QRectF(1, 1, all.width() - 2, 1), darker);
        p.fillRect(QRectF(1, 1, 1, all.height() - 2), darker);
        p.fillRect(QRectF(1, all.height() - 2, all.width() - 2, 1), kit::mix(back, Qt::white, 0.35));
        p.fillRect(QRectF(all.width() - 2, 1, 1, all.height() - 2), kit::mix(back, Qt::white, 0.35));
        break;
    }
    case Border::Bezel: {
        // A moulded frame: lighter at the top edge, darker at the bottom.
        const QColor bezel = kvs::toQColor(bezelColor_);
        // The corner radius is slightly under the border width, so the rounding stays inside the
        // frame.
        const double radius = borderWidth() * 0.9;
        QLinearGradient g(all.topLeft(), all.bottomLeft());
        g.setColorAt(0, kit::mix(bezel, Qt::white, 0.28));
        g.setColorAt(0.5, bezel);
        g.setColorAt(1, kit::shade(bezel, 0.55));
        p.setPen(QPen(kit::shade(bezel, 0.4), 1));
        p.setBrush(g);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so the outline stays inside
        // the widget.
        p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        // The window's sunk edge.
        p.setPen(QPen(QColor(0, 0, 0, 150), 1));
        p.setBrush(Qt::NoBrush);
        // The rectangle is grown by half a pixel, so the 1-pixel line falls on the ring of pixels
        // just outside the window. The window fill that follows therefore does not cover it.
        p.drawRect(win.adjusted(-0.5, -0.5, 0.5, 0.5));
        break;
    }
    }
    // The window behind the glass: a faint sheen across its upper half.
    p.fillRect(win, back);
    QLinearGradient sheen(win.topLeft(), win.bottomLeft());
    // Light backs (lightness above 0.6) get a stronger sheen, 25% towards white; darker ones get
    // 7%.
    QColor top = kit::mix(back, Qt::white, back.lightnessF() > 0.6 ? 0.25 : 0.07);
    sheen.setColorAt(0, top);
    // The same colour with zero alpha at 55% fades the sheen out just past the middle, so the
    // lower part of the window gets none.
    top.setAlphaF(0);
    sheen.setColorAt(0.55, top);
    p.fillRect(win, sheen);
}

void DigitelDisplay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // effectiveDpr rounds to quarter steps, so the cached face is rebuilt only when the size or
    // that rounded ratio changes, not on every tiny scale difference.
    const qreal dpr = kit::effectiveDpr(p);
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));

    const QString text = shownText();
    // The clip keeps digits that overflow their area off the border.
    p.setClipRect(windowArea());
    // cellsArea is recomputed from the current text on each paint, so the alignment follows the
    // number of cells the text needs.
    cells_.draw(p, cellsArea(text), text, segmentStyle());
}

}  // namespace instruments
