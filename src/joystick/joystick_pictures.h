#pragma once
// Pictures of the joystick program, drawn by code: the joystick icon and the
// maker's logo.

namespace joystick {

inline constexpr const char* kJoystickIcon = "joystick_icon";  // 32 x 32
inline constexpr const char* kMakerLogo = "maker_logo";        // 83 x 45

// Registers both pictures with the picture registry; later calls do nothing.
void registerJoystickPictures();

}  // namespace joystick
