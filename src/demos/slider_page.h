#pragma once
// The slider page: a thermometer and an elliptical slider with picture faces, a
// slider of a very large range stepped by four buttons, a tank and a reversed
// scale that wander at random, a twelve-band equalizer whose bands shift left on
// every tick, and a pair of sliders that follow each other.

#include "platform/form.h"

namespace demos {

class Slider : public kvs::Form {
    Q_OBJECT
public:
    Slider();
    kvs::FormDef design() override;

    void Command1_Click(int16_t Index);
    void Timer1_Timer();
    void Glidex7_Click(int16_t Index);
    void Glidex7_Slide(int16_t Index);
};

}  // namespace demos
