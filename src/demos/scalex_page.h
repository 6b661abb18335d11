#pragma once
// The linear gauge page: a range edited by two arrows, a voltmeter, a gauge
// whose third pointer is the product of the other two, a bid/ask price gauge
// held within its bounds, a thermometer with maximum and minimum markers, and a
// row of gauges that only show their configured values.

#include "platform/form.h"

namespace demos {

class Scalex : public kvs::Form {
    Q_OBJECT
public:
    Scalex();
    kvs::FormDef design() override;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Command1_Click();
    void Scalex1_Slide();
    void Scalex3_Slide();
    void therm_Slide();
};

}  // namespace demos
