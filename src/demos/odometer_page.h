#pragma once
// The odometer page: three counters that count up at different rates from just
// below a power of ten.

#include "platform/form.h"

namespace demos {

class Odometer : public kvs::Form {
    Q_OBJECT
public:
    Odometer();
    kvs::FormDef design() override;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

protected:
    void Form_Load() override;
};

}  // namespace demos
