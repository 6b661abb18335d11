#pragma once
// The selector switch page: a frequency range switch, a switch on a bitmap
// face, a printer switch, four two-position switches, and a font selector and
// a colour selector that copy their chosen item into control-wide properties.

#include "platform/form.h"

namespace demos {

class Selector : public kvs::Form {
    Q_OBJECT
public:
    Selector();
    kvs::FormDef design() override;

    void Selector3_Change();
    void Selector4_Change();
    void Selector4_Click();
    void Selector9_Click();
};

}  // namespace demos
