#pragma once
// The LED page: LEDs of several shapes and bitmap faces, four bars that pulse,
// two LEDs that copy each other's state when clicked and one that shows a
// random level.

#include "platform/form.h"

#include <array>

namespace demos {

class LED : public kvs::Form {
    Q_OBJECT
public:
    LED();
    kvs::FormDef design() override;

    std::array<float, 6> Phase{};
    std::array<float, 6> PhaseStep{};

    void Timer1_Timer();
    void Timer2_Timer();
    void LED2_Click();
    void LED4_Click();

protected:
    void Form_Load() override;
};

}  // namespace demos
