/*
 * Wraps a QScrollBar as a control whose value, range and steps come from the definition, and turns
 * the bar's signals into Scroll and Change events; fromCode_ marks values set by code so they
 * always count as a Change.
 */
#include "platform/form.h"
#include "platform/intrinsic_controls.h"

#include <QScrollBar>

namespace kvs {

ScrollBar::ScrollBar(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def) {
    bar_ = new QScrollBar(def.kind == ControlKind::VScrollBar ? Qt::Vertical : Qt::Horizontal, parent);
    // A definition with min above max still gets a valid range: min 10 and max 0 give 0..10.
    bar_->setRange(std::min(def.min, def.max), std::max(def.min, def.max));
    bar_->setSingleStep(def.smallChange);
    bar_->setPageStep(def.largeChange);
    bar_->setValue(def.value);
    // With tracking on, each step of a drag reaches onValueChanged as a Scroll, and the
    // slider-released connection below then raises the closing Change.
    bar_->setTracking(true);
    connect(bar_, &QScrollBar::valueChanged, this, &ScrollBar::onValueChanged);
    connect(bar_, &QScrollBar::sliderReleased, this, [this] { raise(QStringLiteral("Change")); });
    setWidget(bar_);
}

int ScrollBar::value() const { return bar_->value(); }

void ScrollBar::setValue(int v) {
    if (v < bar_->minimum() || v > bar_->maximum()) kvs::raise(ErrorCode::InvalidPropertyValue);
    fromCode_ = true;
    bar_->setValue(v);
    fromCode_ = false;
}

int ScrollBar::min() const { return bar_->minimum(); }
int ScrollBar::max() const { return bar_->maximum(); }
void ScrollBar::setMin(int v) {
    // Min and max accept only 16-bit values.
    if (v < -32768 || v > 32767) kvs::raise(ErrorCode::InvalidPropertyValue);
    bar_->setMinimum(v);
}
void ScrollBar::setMax(int v) {
    if (v < -32768 || v > 32767) kvs::raise(ErrorCode::InvalidPropertyValue);
    bar_->setMaximum(v);
}

void ScrollBar::onValueChanged(int) {
    // While the user drags the thumb the bar scrolls; the end of the drag is a change.
    if (!fromCode_ && bar_->isSliderDown()) raise(QStringLiteral("Scroll"));
    else raise(QStringLiteral("Change"));
}

}  // namespace kvs
