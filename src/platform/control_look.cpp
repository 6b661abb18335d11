/*
 * Chooses a control's font and applies its colours through the widget's palette.
 */
#include "platform/control_look.h"

#include <QPalette>

namespace kvs {

FontDef effectiveFont(const ControlDef& def, const FormDef& form) {
    return def.fontDef.isSet() ? def.fontDef : form.font;
}

void setForeground(QWidget* w, Color c) {
    QPalette p = w->palette();
    const QColor q = toQColor(c);
    // The Active and Inactive groups both get the colour, so text keeps it when the window loses
    // focus; the Disabled group is left unchanged.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, q);
        p.setColor(QPalette::Inactive, role, q);
    }
    w->setPalette(p);
}

void setBackground(QWidget* w, Color c, bool opaque) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    p.setColor(QPalette::Base, toQColor(c));
    w->setPalette(p);
    // Window and Base are set either way. When opaque is false the widget does not fill its
    // background, so its parent shows through.
    w->setAutoFillBackground(opaque);
}

}  // namespace kvs
