#pragma once
// An instrument the user works with one kit::ItemDrag (a knob, a selector
// switch, the pointers of a linear gauge). The mouse goes to the stock mouse events and to the drag: on a press
// or a move the stock event first, on a release the drag first, so that the drag
// has ended when MouseUp and Click are raised. The wheel and the keys go to the
// drag, and on as usual when it does not use them. Focus coming or going
// repaints where the class draws its focus mark.
//
//   class Knob : public kit::DragInstrument {
//   public:
//       explicit Knob(QWidget* parent) : DragInstrument(parent), drag_(*this, values_, {...}) { setDrag(drag_); }
//   protected:
//       QRect focusArea() const override { return movingRect(); }  // default: the whole instrument
//   private:
//       kit::ItemDrag drag_;
//   };

#include "platform/instrument.h"

namespace instruments::kit {

class ItemDrag;

class DragInstrument : public kvs::Instrument {
    Q_OBJECT
public:
    using kvs::Instrument::Instrument;

protected:
    // The drag the events go to; the class owns it.
    void setDrag(ItemDrag& drag) { drag_ = &drag; }
    // What a change of focus repaints.
    virtual QRect focusArea() const { return rect(); }

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    ItemDrag* drag_ = nullptr;
};

}  // namespace instruments::kit
