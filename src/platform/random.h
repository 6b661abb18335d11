#pragma once
// The one pseudo-random generator that the whole program shares.

#include <cstdint>

namespace kvs {

// Next fraction in [0, 1), single precision, exactly k / 2^24 for a whole k.
float randomFraction();
// Seed afresh from the system timer (the platform's Randomize).
void reseedRandom();
// Seed afresh from a given number (tests).
void reseedRandom(double seed);
// Sets the raw 24-bit state (tests).
void setRandomState(uint32_t state);
uint32_t randomState();

}  // namespace kvs
