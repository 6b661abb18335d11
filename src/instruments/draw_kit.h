#pragma once
// Forwarding header for classes written before the kit was split into pieces:
// include the pieces of src/instruments/kit/ you use instead.

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "instruments/kit/scale_map.h"

namespace instruments::kit {
using ArcSpec = ArcTrack;
}  // namespace instruments::kit
