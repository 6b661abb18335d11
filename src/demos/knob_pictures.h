#pragma once
// The four 31 x 31 pictures under the knobs that move and size the rectangle:
// each shows what its knob does to it.

namespace demos {

inline constexpr const char* kKnobPictures[4] = {"knob-move-sideways", "knob-width", "knob-move-up-down",
                                                 "knob-height"};
inline constexpr int kKnobPictureSize = 31;

// Registers the four pictures; later calls do nothing.
void registerKnobPictures();

}  // namespace demos
