#pragma once
// Colours and fonts of control widgets.

#include "platform/color.h"
#include "platform/design.h"

#include <QWidget>

namespace kvs {

class Form;

// The control's font, or the form's when it names none.
FontDef effectiveFont(const ControlDef& def, const FormDef& form);
void setForeground(QWidget* w, Color c);
void setBackground(QWidget* w, Color c, bool opaque);

}  // namespace kvs
