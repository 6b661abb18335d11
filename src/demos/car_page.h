#pragma once
// The automobile dashboard page: six gauges and a drive, started by a button,
// that burns the tank empty while the engine shifts up through the gears.

#include "platform/form.h"

#include <cstdint>

namespace demos {

class Car : public kvs::Form {
    Q_OBJECT
public:
    Car();
    kvs::FormDef design() override;

    int16_t Gear = 0;
    float RpmStep = 0;
    float SpeedStep = 0;
    float OilStep = 0;
    float VoltsStep = 0;
    float WaterStep = 0;

    void Command1_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    void ResetGauges();
};

}  // namespace demos
