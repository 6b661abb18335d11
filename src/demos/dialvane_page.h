#pragma once
// The angular gauge page: nine gauges driven by a clock, a stopwatch, a random
// walk, roll and pitch swings and a rotating dial, plus low/high marker needles
// that the user drags.

#include "platform/form.h"

namespace demos {

class Dialvane : public kvs::Form {
    Q_OBJECT
public:
    Dialvane();
    kvs::FormDef design() override;

    float ClockSecond = 0;
    float ClockMinute = 0;
    float ClockHour = 0;
    float PitchStep = 0;
    float RollStep = 0;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Command1_Click(int16_t Index);
    void Dialvane7_Change();
    void Dialvane9_Turn();

protected:
    void Form_Load() override;
};

}  // namespace demos
