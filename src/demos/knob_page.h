#pragma once
// The knob page: seven knobs that move, size and colour a rounded rectangle,
// four single knobs in different styles and a three-channel mixing console.

#include "platform/form.h"

#include <cstdint>

namespace demos {

class Knob : public kvs::Form {
    Q_OBJECT
public:
    Knob();
    kvs::FormDef design() override;

    // The rectangle's geometry at load: the knobs add their values to it.
    int16_t BaseLeft = 0;
    int16_t BaseTop = 0;
    int16_t BaseWidth = 0;
    int16_t BaseHeight = 0;

    void Knob3_Turn(int16_t Index);
    void Knob1_DblClick();
    void Knob4_DblClick();
    void Knob5_DblClick();
    void Knob2_DblClick(int16_t Index);
    void Knob3_DblClick(int16_t Index);

protected:
    void Form_Load() override;
};

}  // namespace demos
