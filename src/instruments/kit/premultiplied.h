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

// a * (256 - w) + b * w, over 256, on each channel (w in 0..256).
inline uint32_t mix256(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t t = (((a & 0xff00ff) * v + (b & 0xff00ff) * w) >> 8) & 0xff00ff;
    const uint32_t u = (((a >> 8) & 0xff00ff) * v + ((b >> 8) & 0xff00ff) * w) & 0xff00ff00;
    return t | u;
}

// The bilinear mix of four neighbours, `fx` and `fy` (0..255) of the way from
// the top left one to the right and down: down first, then across.
inline uint32_t bilinear(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight, uint32_t fx,
                         uint32_t fy) {
    return mix256(mix256(topLeft, bottomLeft, fy), mix256(topRight, bottomRight, fy), fx);
}

// Premultiplied `src` over `dst`.
inline uint32_t over(uint32_t src, uint32_t dst) {
    const uint32_t rest = 255 - qAlpha(src);
    return rest == 0 ? src : src + byteMul(dst, rest);
}

}  // namespace instruments::kit
