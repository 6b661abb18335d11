#pragma once
// The percent display page: a budget pie, three four-portion displays that
// wander at random, three displays that fill up and start again, and five that
// the user sets with the mouse and that always show one common value.

#include "platform/form.h"

namespace demos {

class Percent : public kvs::Form {
    Q_OBJECT
public:
    Percent();
    kvs::FormDef design() override;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Percent8_Change();
    void Percent9_Change();
    void Percent10_Change();
    void Percent11_Change();
    void Percent12_Change();

private:
    // The other mouse-enabled displays take the value of display `changed` (8 to 12).
    void mirror(int changed);
};

}  // namespace demos
