#pragma once
// The toggle switch page: a switch with sounds that a check box turns on and
// off, seven switches with text faces and seventeen with bitmap faces.

#include "platform/form.h"

namespace demos {

class Toggle : public kvs::Form {
    Q_OBJECT
public:
    Toggle();
    kvs::FormDef design() override;

    void Check1_Click();
    void Toggle1_DblClick();
    void Toggle2_DblClick(int16_t Index);
};

}  // namespace demos
