/*
 * Wraps the Qt push button, check box and radio button as form controls. Each constructor creates
 * its Qt widget under `parent` from the control definition, connects a Qt signal to the form's
 * "Click" event and hands the widget to Control through setWidget. CheckBox keeps its own 0/1/2
 * value, while OptionButton reads its state from the radio button.
 */
#include "platform/control_look.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace kvs {

CommandButton::CommandButton(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def) {
    button_ = new QPushButton(def.captionText, parent);
    // Keeps the button from becoming the default when it takes focus.
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, [this] { raise(QStringLiteral("Click")); });
    setWidget(button_);
}

QString CommandButton::caption() const { return button_->text(); }
void CommandButton::setCaption(const QString& text) { button_->setText(text); }
void CommandButton::click() {
    // A disabled or hidden button ignores a click made from code.
    if (enabled_ && visible_) raise(QStringLiteral("Click"));
}

CheckBox::CheckBox(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def), value_(def.value) {
    box_ = new QCheckBox(def.captionText, parent);
    // The grey third state is allowed only when the start value is 2.
    box_->setTristate(value_ == 2);
    box_->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    setForeground(box_, def.foreColor.value_or(sys::ButtonText));
    // Without a colour of its own it shows its container's background.
    if (def.backColor) setBackground(box_, *def.backColor, true);
    // `clicked` comes only from the user, and the value becomes 1 or 0.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        value_ = checked ? 1 : 0;
        raise(QStringLiteral("Click"));
    });
    setWidget(box_);
}

void CheckBox::setValue(int v) {
    // Values outside 0 to 2 are an error. Setting the current value raises no Click.
    if (v < 0 || v > 2) kvs::raise(ErrorCode::InvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    // Blocking signals stops any Qt signal while the state changes, so only the explicit Click
    // below runs. Once value 2 is set, tristate stays on.
    QSignalBlocker block(box_);
    if (v == 2) box_->setTristate(true);
    box_->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    raise(QStringLiteral("Click"));
}

OptionButton::OptionButton(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def) {
    radio_ = new QRadioButton(def.captionText, parent);
    radio_->setChecked(def.value != 0);
    setForeground(radio_, def.foreColor.value_or(sys::ButtonText));
    // Without a colour of its own it shows its container's background.
    if (def.backColor) setBackground(radio_, *def.backColor, true);
    connect(radio_, &QRadioButton::toggled, this, [this](bool on) {
        // `toggled` fires for both the button turning on and the one turning off, and only the one
        // turning on raises Click.
        if (on) raise(QStringLiteral("Click"));
    });
    setWidget(radio_);
}

bool OptionButton::value() const { return radio_->isChecked(); }

void OptionButton::setValue(bool on) {
    if (on == radio_->isChecked()) return;
    if (on) {
        radio_->setChecked(true);  // the others of its container clear; Click runs
    } else {
        // An auto-exclusive radio button cannot be cleared directly, so exclusivity is turned off
        // around the change. No Click is raised.
        radio_->setAutoExclusive(false);
        radio_->setChecked(false);
        radio_->setAutoExclusive(true);
    }
}

}  // namespace kvs
