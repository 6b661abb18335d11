#pragma once
// The numeric LED page: a bank sign, two time-code displays, a blinking VCR
// clock and three counters of the seconds since the page was opened.

#include "platform/form.h"

#include <array>
#include <cstdint>

namespace demos {

class Vexel : public kvs::Form {
    Q_OBJECT
public:
    Vexel();
    kvs::FormDef design() override;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // Form-level state (read by tests).
    int16_t BankStep = 0;
    int16_t TickCount = 0;
    std::array<int16_t, 13> DaysBeforeMonth{};
    QString DayOfYearText;

protected:
    void Form_Load() override;
};

// The third counter's reading: the count divided by 3r - 1, the divisor in
// double precision, the quotient in single precision.
float dividedCount(int16_t count, float r);

}  // namespace demos
