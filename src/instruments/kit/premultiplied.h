#pragma once
// Arithmetic on premultiplied ARGB32 pixels, rounded as the raster engine rounds.

#include <QRgb>
#include <cstdint>

namespace instruments::kit {

// x * a / 255 on each of the four channels (a in 0..255).
inline uint32_t byteMul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Premultiplied `src` over `dst`.
inline uint32_t over(uint32_t src, uint32_t dst) {
    const uint32_t rest = 255 - qAlpha(src);
    return rest == 0 ? src : src + byteMul(dst, rest);
}

}  // namespace instruments::kit
