/*
 * Turns mouse, wheel and key events into value changes of items in an indexed set, through the
 * instrument's hooks. press picks a draggable item and stores it in item_. move keeps setting that
 * item's value while the left button is held, and release clears item_. Every write goes through
 * change(), which selects the item around the write and raises the hook's event only when the
 * value read back differs from the one before.
 */
#include "instruments/kit/item_drag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace instruments::kit {

ItemDrag::ItemDrag(kvs::Instrument& owner, ItemSelection& selection, DragHooks hooks)
    : owner_(owner), sel_(selection), h_(std::move(hooks)) {}

bool ItemDrag::canDrag(int i) const {
    // An index outside the set is never draggable, so the -1 that itemAt returns for no item is
    // refused here.
    return i >= 0 && i < sel_.count() && (!h_.draggable || h_.draggable(i));
}

void ItemDrag::change(int i, double v) {
    const double before = h_.value(i);
    sel_.select(i);
    h_.setValue(i, v);
    if (i < sel_.count()) sel_.select(i);  // a handler of the class's change event may select another
    // The comparison uses the value read back after the class bounded it, so a write clamped to
    // the old value raises nothing.
    if (h_.value(i) == before) return;
    owner_.raiseEvent(h_.event);
    if (i < sel_.count()) sel_.select(i);
}

bool ItemDrag::press(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return false;
    const int i = h_.itemAt(e->position());
    if (!canDrag(i)) return false;
    item_ = i;
    sel_.select(i);
    if (h_.grabbed) h_.grabbed(i, e->position());
    // With keepGrabOffset the value follows the grab point. A value of 40 with the press meaning
    // 35 gives an offset of 5, so a move meaning 50 sets 55.
    offset_ = h_.keepGrabOffset ? h_.value(i) - h_.valueAt(i, e->position()) : 0.0;
    if (h_.valueOnPress) change(i, h_.valueAt(i, e->position()));
    return true;
}

bool ItemDrag::move(QMouseEvent* e) {
    if (item_ < 0) return false;
    // A move without the left button held, or after the item stopped being draggable, ends the
    // drag without changing anything.
    if (!(e->buttons() & Qt::LeftButton) || !canDrag(item_)) {
        item_ = -1;
        return false;
    }
    change(item_, h_.valueAt(item_, e->position()) + offset_);
    return true;
}

bool ItemDrag::release(QMouseEvent* e) {
    if (item_ < 0 || e->button() != Qt::LeftButton) return false;
    item_ = -1;
    return true;
}

bool ItemDrag::wheel(QWheelEvent* e) {
    if (!h_.step) return false;
    const QPoint d = e->angleDelta();
    // The vertical wheel is read first, and the horizontal one only when there is no vertical
    // delta. 120 units make one notch, so a delta of 240 with step 0.5 adds 1.0.
    const int raw = d.y() != 0 ? d.y() : d.x();
    const int i = h_.itemAt(e->position());
    if (raw == 0 || !canDrag(i)) return false;
    change(i, h_.value(i) + h_.step(i) * raw / 120.0);
    e->accept();
    return true;
}

bool ItemDrag::key(QKeyEvent* e) {
    if (!h_.step || sel_.count() == 0) return false;
    double steps = 0;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: steps = 1; break;
    case Qt::Key_Down:
    case Qt::Key_Left: steps = -1; break;
    case Qt::Key_PageUp: steps = 10; break;
    case Qt::Key_PageDown: steps = -10; break;
    default: return false;
    }
    // Keys act on the selected item, not on the item under the mouse.
    const int i = sel_.selected();
    if (!canDrag(i)) return false;
    change(i, h_.value(i) + h_.step(i) * steps);
    e->accept();
    return true;
}

}  // namespace instruments::kit
