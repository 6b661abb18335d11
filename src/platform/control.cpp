/*
 * Control keeps one control's geometry, visibility, enabled state and font, and copies each change
 * onto its widget when it has one, so the setters also work before or without a widget. A subclass
 * calls setWidget once its widget exists, and the widget then takes on the stored state. raise
 * looks up the form's handler for an event once, caches the answer per event name, and drops the
 * cache when the form's handler version changes. The free functions at the end turn Qt keys,
 * modifiers and mouse buttons into numeric codes.
 */
#include "platform/control.h"

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/geometry.h"

#include <algorithm>

namespace kvs {

Control::Control(Form& form, const ControlDef& def)
    : form_(&form),
      name_(def.name),
      index_(def.index),
      kind_(def.kind),
      left_(def.left),
      top_(def.top),
      width_(def.width),
      height_(def.height),
      visible_(def.visible),
      enabled_(def.enabled),
      font_(def.fontDef) {}

Control::~Control() {
    // widget_ is a QPointer, so a widget already destroyed elsewhere reads as null and is skipped.
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();  // a handler of this control may still be on the stack
    }
}

void Control::setWidget(QWidget* w) {
    widget_ = w;
    if (!w) return;
    // Array members get the object name "Name(index)", for example "Option1(2)", so each widget of
    // an array has its own name.
    w->setObjectName(index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_);
    // Only a font the design set is applied; otherwise the widget keeps the font it has.
    if (font_.isSet()) w->setFont(toQFont(font_));
    // The stored geometry, enabled and visible state are pushed here, so values set before the
    // widget existed take effect, with visibility last.
    applyGeometry();
    w->setEnabled(enabled_);
    w->setVisible(visible_);
}

void Control::applyGeometry() {
    // Nothing happens without a widget; the twip values stay stored for a later setWidget.
    if (widget_) widget_->setGeometry(twipsRect(left_, top_, width_, height_));
}

void Control::setLeft(double v) { move(v, top_, width_, height_); }
void Control::setTop(double v) { move(left_, v, width_, height_); }
// A negative size is refused, as the forms runtime does.
void Control::setWidth(double v) {
    // The check comes before move, so a refused width leaves every stored value unchanged.
    if (v < 0) kvs::raise(ErrorCode::InvalidPropertyValue, QStringLiteral("Width %1").arg(v));
    move(left_, top_, v, height_);
}
void Control::setHeight(double v) {
    if (v < 0) kvs::raise(ErrorCode::InvalidPropertyValue, QStringLiteral("Height %1").arg(v));
    move(left_, top_, width_, v);
}

void Control::move(double left, double top, double width, double height) {
    // All four values are stored even when there is no widget, so setWidget can apply them later.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

void Control::setVisible(bool on) {
    visible_ = on;
    if (widget_) widget_->setVisible(on);
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    if (widget_) widget_->setEnabled(on);
}

void Control::refresh() {
    // Hidden widgets are skipped; repaint paints at once instead of queuing an update.
    if (widget_ && widget_->isVisible()) widget_->repaint();
}

void Control::setFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::raise(const QString& event, std::vector<Variant>& args) {
    // When the version changes, every cached lookup is dropped and looked up again, including the
    // entries that cached a missing handler.
    if (handlersVersion_ != form_->handlersVersion()) {
        handlerSlots_.clear();
        handlersVersion_ = form_->handlersVersion();
    }
    auto slot = std::find_if(handlerSlots_.begin(), handlerSlots_.end(), [&](const HandlerSlot& s) { return s.event == event; });
    // A miss caches the form's answer, null or not, so each event name is resolved once per
    // version. For example, "Timer" on Timer1 asks handlerFor("Timer1", "Timer").
    if (slot == handlerSlots_.end()) slot = handlerSlots_.insert(handlerSlots_.end(), {event, form_->handlerFor(name_, event)});
    if (!slot->handler) return false;
    // A copy: the handler may raise further events of this control.
    const auto handler = slot->handler;
    // index_ is passed along, and it is -1 for a control that is not in an array.
    form_->run(handler, index_, args);
    return true;
}

bool Control::raise(const QString& event) {
    std::vector<Variant> none;
    return raise(event, none);
}

int windowsKeyCode(int k) {
    // Letters and digits keep their Qt values, which already equal the codes (Key_A is 65).
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    // F-keys count up from 112, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    // Tab and Shift+Tab (Backtab) both give 9, and Return and keypad Enter both give 13.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m) {
    // The flags combine, so Ctrl+Alt gives 2 | 4 = 6; Meta and other modifiers add nothing.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int mouseButtonCode(Qt::MouseButtons b) {
    // Buttons other than left, right and middle add nothing, so none of them gives 0.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace kvs
