/*
 * Passes an instrument's mouse, wheel and key events to its optional item drag, and repaints the
 * focus area when focus comes or goes.
 */
#include "instruments/kit/drag_instrument.h"

#include "instruments/kit/item_drag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace instruments::kit {

void DragInstrument::mousePressEvent(QMouseEvent* e) {
    // The base runs first on press and move. On release, the drag finishes before the base
    // handler.
    Instrument::mousePressEvent(e);
    if (drag_) drag_->press(e);
}

void DragInstrument::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    if (drag_) drag_->move(e);
}

void DragInstrument::mouseReleaseEvent(QMouseEvent* e) {
    if (drag_) drag_->release(e);
    Instrument::mouseReleaseEvent(e);
}

void DragInstrument::wheelEvent(QWheelEvent* e) {
    // The base handler gets the wheel only when there is no drag or the drag returns false. Keys
    // below work the same way.
    if (!drag_ || !drag_->wheel(e)) Instrument::wheelEvent(e);
}

void DragInstrument::keyPressEvent(QKeyEvent* e) {
    if (!drag_ || !drag_->key(e)) Instrument::keyPressEvent(e);
}

void DragInstrument::focusInEvent(QFocusEvent* e) {
    Instrument::focusInEvent(e);
    // The focus area is repainted so its look follows the focus.
    update(focusArea());
}

void DragInstrument::focusOutEvent(QFocusEvent* e) {
    Instrument::focusOutEvent(e);
    update(focusArea());
}

}  // namespace instruments::kit
