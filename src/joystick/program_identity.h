#pragma once
// Version information of the joystick program, kept in this one place.

#include "platform/program.h"

namespace joystick {

// Language of the version resource: US English with the Unicode code page.
inline constexpr int kVersionLanguage = 0x0409;
inline constexpr int kVersionCodePage = 1200;

kvs::ProgramIdentity programIdentity();

}  // namespace joystick
