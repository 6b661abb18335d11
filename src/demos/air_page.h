#pragma once
// The aircraft cockpit page: ten instruments, a random walk of bank and pitch
// and a small flight model that derives climb, altitude, speed and heading.

#include "platform/form.h"

namespace demos {

class Air : public kvs::Form {
    Q_OBJECT
public:
    Air();
    kvs::FormDef design() override;

    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void Form_Load() override;
};

}  // namespace demos
