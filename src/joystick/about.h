#pragma once
// The About window of the joystick program: the control's description, the
// maker's contact details and the way to the demonstration.

#include "platform/form.h"

namespace joystick {

class About : public kvs::Form {
    Q_OBJECT
public:
    About();
    kvs::FormDef design() override;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
};

}  // namespace joystick
