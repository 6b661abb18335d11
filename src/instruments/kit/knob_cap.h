#pragma once
// Caps of rotary controls (knobs, selector switches), lit from the top left.
// A cap has a part that stays as it is whatever its angle (shadow, body and
// lighting: cache it with the face) and a part that turns with it (the
// indicator, and the whole pointer of a pointer knob).
//
//   kit::CapSpec cap{.style = kit::CapStyle::Knurled, .radius = 30, .body = QColor(190, 190, 190)};
//   kit::drawCapBase(facePainter, centre, cap);           // into the cached face
//   kit::drawCapTop(p, centre, degrees, cap);             // on every paint
//   update(kit::capBounds(centre, cap).toAlignedRect());  // what a turn repaints

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace instruments::kit {

enum class CapStyle {
    Plain,    // a round cap with a lighter top disc and a line
    Knurled,  // turned aluminium with a knurled rim and an engraved line
    Skirted,  // a domed cap on a wide skirt, a line across both
    Pointer,  // a bar-shaped pointer knob on a round hub
    Soft,     // a matt rubber cap with a dot
    Bar,      // a dished skirt with a pointed bar across it, a line along the bar
    Handle,   // a T-handle on a round boss, its marked end pointing
};

struct CapSpec {
    CapStyle style = CapStyle::Plain;
    double radius = 20;                    // of the whole cap (a pointer, bar or handle: of its tip)
    QColor body = QColor(48, 48, 48);
    QColor top;                            // the top disc or dome; invalid: from body
    QColor indicator = QColor(245, 245, 245);
};

void drawCapBase(QPainter& p, QPointF centre, const CapSpec& s);
// The turning part, pointing at `degrees` clockwise from 12 o'clock.
void drawCapTop(QPainter& p, QPointF centre, double degrees, const CapSpec& s);
// What the turning part covers at any angle (with its shadow).
QRectF capBounds(QPointF centre, const CapSpec& s);
// The outline of the pointer of a pointer knob at `degrees` (hits, tests).
QPainterPath pointerKnobOutline(QPointF centre, double degrees, double radius);

}  // namespace instruments::kit
