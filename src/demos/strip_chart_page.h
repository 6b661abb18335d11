#pragma once
// The strip chart page: a timer feeds five generated signals into the chart,
// stamps mark the time of day, and two bursts push thousands of points into
// variable 0 while yielding to the message loop.

#include "platform/form.h"

namespace demos {

class StripChart : public kvs::Form {
    Q_OBJECT
public:
    StripChart();
    kvs::FormDef design() override;

    double SampleTime = 0;
    double LastValue = 0;

    void Timer1_Timer();
    void Check1_Click();
    void Check2_Click();
    void StampText_Click();
    void StampSymbol_Click();
    void Clear_Click();
    void FastRate_Click();
    void VeryFastRate_Click();
    void Option1_Click(int16_t Index);

private:
    // One sample step: t advances by 0.1.
    void sampleStep() { SampleTime = SampleTime + 0.1; }
    double signal0() const;
};

}  // namespace demos
