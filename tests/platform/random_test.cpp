/*
 * Checks the shared random generator. randomFraction advances a 24-bit state and returns it
 * divided by 2^24, setRandomState and randomState set and read the state, and reseedRandom mixes a
 * seed, by default the clock's seconds since midnight, into it. The fixture sets the state to
 * 0x50000 before each test and puts the clock back to real time after, so each test starts from
 * the same point.
 */
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kvs {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { setRandomState(0x50000); }
    void TearDown() override { Clock::useRealTime(); }
};

TEST_F(RandomTest, StartSequenceOfTheUnseededGenerator) {
    const uint32_t states[] = {11837123, 8949370, 9722709, 4858052, 5065847};
    const float fractions[] = {0.7055475f, 0.533424f, 0.5795186f, 0.2895625f, 0.301948f};
    for (int i = 0; i < 5; ++i) {
        const float r = randomFraction();
        EXPECT_EQ(randomState(), states[i]);
        // Each fraction is exactly the new state over 2^24 (16777216), so the state reached after
        // the call decides the value returned.
        EXPECT_EQ(r, static_cast<float>(states[i]) / 16777216.0f);
        EXPECT_NEAR(r, fractions[i], 5e-8);
    }
}

TEST_F(RandomTest, FractionsAreWholeMultiplesOfTwoToMinus24BelowOne) {
    setRandomState(0);
    for (int i = 0; i < 100000; ++i) {
        const float r = randomFraction();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Scaling the fraction back by 2^24 must give a whole number equal to the state, which
        // holds only if the division lost nothing.
        const double k = static_cast<double>(r) * 16777216.0;
        ASSERT_EQ(k, std::floor(k));
        ASSERT_EQ(static_cast<uint32_t>(k), randomState());
    }
}

TEST_F(RandomTest, LargestStateGivesAFractionBelowOne) {
    setRandomState(0xC4C4EC);  // its successor is 0xFFFFFF
    const float r = randomFraction();
    EXPECT_EQ(randomState(), 0xFFFFFFu);
    EXPECT_LT(r, 1.0f);
    // The largest state gives 1 - 2^-24, which a float holds exactly, so nothing rounds the result
    // up to 1.
    EXPECT_EQ(r, 1.0f - 1.0f / 16777216.0f);
}

TEST_F(RandomTest, StateStaysWithin24Bits) {
    // Setting a 32-bit state keeps only its low 24 bits.
    setRandomState(0xFFFFFFFF);
    EXPECT_EQ(randomState(), 0xFFFFFFu);
    randomFraction();
    EXPECT_LE(randomState(), 0xFFFFFFu);
}

// As the cases show, the seed is taken as float bits, its upper and lower 16 bits are XORed, and
// the result replaces bits 8 to 23 of the state while bits 0 to 7 stay.
TEST_F(RandomTest, ReseedMixesTheSeedBitsIntoTheMiddleOfTheState) {
    const struct {
        uint32_t before;
        double seed;
        uint32_t after;
    } cases[] = {
        {0x050000, 1.0, 0x3F8000},     // 1.0f = 0x3F800000: 0x3F80 ^ 0x0000
        {0x0500AB, 1.0, 0x3F80AB},     // the low 8 bits stay
        {0x123456, 0.0, 0x000056},
        {0x000000, 0.5, 0x3F0000},     // 0x3F000000
        {0x000000, 45296.5, 0xB7B000},  // 0x4730F080: 0x4730 ^ 0xF080
    };
    for (const auto& c : cases) {
        setRandomState(c.before);
        reseedRandom(c.seed);
        EXPECT_EQ(randomState(), c.after) << c.seed;
    }
}

TEST_F(RandomTest, ReseedFromTheClockUsesSecondsSinceMidnight) {
    // 12:34:56.5 is 12*3600 + 34*60 + 56.5 = 45296.5 seconds, the seed of the last reseed case, so
    // the middle bits become 0xB7B0 and the low byte 0x77 stays.
    Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(12, 34, 56, 500)));
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 45296.5);
    setRandomState(0x77);
    reseedRandom();
    EXPECT_EQ(randomState(), 0xB7B077u);
}

TEST_F(RandomTest, SameSeedSameSequenceAndSeedsDiffer) {
    reseedRandom(3.25);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) first.push_back(randomFraction());
    setRandomState(0x50000);
    reseedRandom(3.25);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(randomFraction(), first[i]);
    setRandomState(0x50000);
    reseedRandom(7.75);
    EXPECT_NE(randomFraction(), first[0]);
}

}  // namespace
}  // namespace kvs
