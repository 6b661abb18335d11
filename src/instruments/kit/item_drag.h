#pragma once
// The mouse, wheel and keys of instruments whose items the user turns or slides
// (needles, knobs, pointers, slider thumbs). The class says which item is at a
// point and what value a point means; this piece selects the item through its
// indexed set (so the selector reads the dragged item), writes the value through
// the class (which bounds it) and raises the class's event after each change, none
// when the value stays the same.
//
//   // in the class:  kit::ItemSet<Needle> needles_{1, 8};  kit::ItemDrag drag_;
//   drag_(*this, needles_, {
//       .itemAt = [this](QPointF p) { return needleAt(p); },               // -1: none
//       .valueAt = [this](int i, QPointF p) { return valueAtPoint(i, p); },
//       .value = [this](int i) { return needles_[i].value; },
//       .setValue = [this](int i, double v) { setNeedleValueOf(i, v); },  // bounds, raises Change
//       .draggable = [this](int i) { return mouseTurn_; },                 // optional
//       .step = [this](int) { return 1.0; },                               // optional: wheel and keys
//       .event = Dialvane::TurnEvent})
//   void mousePressEvent(QMouseEvent* e) override { Instrument::mousePressEvent(e); drag_.press(e); }
//   void mouseMoveEvent(QMouseEvent* e) override { Instrument::mouseMoveEvent(e); drag_.move(e); }
//   void mouseReleaseEvent(QMouseEvent* e) override { Instrument::mouseReleaseEvent(e); drag_.release(e); }
//   void wheelEvent(QWheelEvent* e) override { if (!drag_.wheel(e)) Instrument::wheelEvent(e); }
//   void keyPressEvent(QKeyEvent* e) override { if (!drag_.key(e)) Instrument::keyPressEvent(e); }
//
// Press (left button) on a draggable item selects it; moving with the button held
// sets the value under the mouse (with keepGrabOffset, the value keeps the offset
// between the press point and the item; with valueOnPress, the press already sets
// the value; `grabbed` hears of it first). Release ends the drag. The wheel steps the item under the mouse
// (one step a notch, up is more); Up/Right and Down/Left step the selected item,
// PageUp and PageDown by ten steps. Without `step` there is no wheel or key use.

#include "instruments/kit/binding.h"

#include <QPointF>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace instruments::kit {

struct DragHooks {
    std::function<int(QPointF)> itemAt;              // the item at a point, -1 for none
    std::function<double(int, QPointF)> valueAt;     // the value a point means for an item
    std::function<double(int)> value;                // an item's value now
    std::function<void(int, double)> setValue;       // writes it; the class bounds it
    std::function<bool(int)> draggable = {};         // empty: every item
    std::function<double(int)> step = {};            // wheel notch and arrow key; empty: none
    std::function<void(int, QPointF)> grabbed = {};  // told when a drag of an item starts, before any value
    DispId event = kvs::kNoDispId;                   // raised after a changed value
    bool keepGrabOffset = false;
    bool valueOnPress = false;
};

class ItemDrag {
public:
    ItemDrag(kvs::Instrument& owner, ItemSelection& selection, DragHooks hooks);

    // Each returns true when it used the event.
    bool press(QMouseEvent* e);
    bool move(QMouseEvent* e);
    bool release(QMouseEvent* e);
    bool wheel(QWheelEvent* e);
    bool key(QKeyEvent* e);

    bool dragging() const { return item_ >= 0; }
    int item() const { return item_; }  // the dragged item, -1 when none
    // Ends a drag without a release (the set shrank, the class turned dragging off).
    void cancel() { item_ = -1; }

private:
    bool canDrag(int i) const;
    // Writes the value of item i and raises the event when it changed.
    void change(int i, double v);
    kvs::Instrument& owner_;
    ItemSelection& sel_;
    DragHooks h_;
    int item_ = -1;
    double offset_ = 0;
};

}  // namespace instruments::kit
