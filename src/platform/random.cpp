#include "platform/random.h"

#include "platform/datetime.h"

#include <cstring>

namespace kvs {

namespace {
constexpr uint32_t kMask = 0xFFFFFF;
uint32_t g_state = 0x50000;
}  // namespace

float randomFraction() {
    g_state = (g_state * 1140671485u + 12820163u) & kMask;
    return static_cast<float>(g_state) / 16777216.0f;
}

// The seed's single-precision bits: high word XOR low word goes into bits
// 8..23 of the state; the low 8 bits of the state stay.
void reseedRandom(double seed) {
    const float f = static_cast<float>(seed);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    const uint32_t mixed = ((bits >> 16) ^ bits) & 0xFFFF;
    g_state = (mixed << 8) | (g_state & 0xFF);
}

void reseedRandom() { reseedRandom(secondsSinceMidnight()); }

void setRandomState(uint32_t state) { g_state = state & kMask; }

uint32_t randomState() { return g_state; }

}  // namespace kvs
