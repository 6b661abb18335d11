// The ring buffer behind each strip chart variable and its decimation to pixel columns.
#include "instruments/strip_history.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using instruments::StripHistory;

std::vector<double> kept(const StripHistory& h) {
    std::vector<double> out;
    for (int64_t n = h.first(); n < h.total(); ++n) out.push_back(h.at(n));
    return out;
}

TEST(StripHistory, KeepsTheLatestPointsNumberedSinceTheClear) {
    StripHistory h(4);
    for (int i = 0; i < 6; ++i) h.add(i);
    EXPECT_EQ(h.total(), 6);
    EXPECT_EQ(h.first(), 2);
    EXPECT_EQ(kept(h), (std::vector<double>{2, 3, 4, 5}));
    h.clear();
    EXPECT_EQ(h.total(), 0);
    EXPECT_TRUE(kept(h).empty());
    h.add(9);
    EXPECT_EQ(kept(h), (std::vector<double>{9}));
}

struct BlockCase {
    int capacity;
    int before;  // points added one at a time first
    int block;
};

class StripHistoryBlockTest : public ::testing::TestWithParam<BlockCase> {};

// A block lands as the same points one at a time would, across the ring's end.
TEST_P(StripHistoryBlockTest, BlockEqualsPointByPoint) {
    const BlockCase& c = GetParam();
    StripHistory a(c.capacity), b(c.capacity);
    for (int i = 0; i < c.before; ++i) {
        a.add(i * 0.5);
        b.add(i * 0.5);
    }
    std::vector<double> block(static_cast<size_t>(c.block));
    for (int i = 0; i < c.block; ++i) block[static_cast<size_t>(i)] = 1000 + i;
    a.add(block.data(), c.block);
    for (double v : block) b.add(v);
    EXPECT_EQ(a.total(), b.total());
    EXPECT_EQ(a.first(), b.first());
    EXPECT_EQ(kept(a), kept(b));
}

INSTANTIATE_TEST_SUITE_P(Blocks, StripHistoryBlockTest,
                         ::testing::Values(BlockCase{10, 0, 3}, BlockCase{10, 8, 5}, BlockCase{10, 3, 10},
                                           BlockCase{10, 7, 25}, BlockCase{100, 0, 100}, BlockCase{1, 2, 3},
                                           BlockCase{10, 4, 0}));

TEST(StripHistory, SparsePointsAreAllKept) {
    StripHistory h(100);
    for (int i = 0; i < 50; ++i) h.add(i);
    std::vector<StripHistory::Vertex> out;
    h.decimate(10, 20, 10, 0, 4.0, out);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[9].x, 36);
    EXPECT_EQ(out[3].value, 13);
    out.clear();
    h.decimate(-5, 3, -5, 0, 1.0, out);  // before the first point
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 5);
}

// Dense points: at most a minimum and a maximum per column, which keep the
// column's true extremes in the order they came.
TEST(StripHistory, DensePointsGiveTwoPerColumnWithTheExtremes) {
    const int points = 100000, columns = 400;
    StripHistory h(points);
    for (int i = 0; i < points; ++i) h.add(std::sin(i * 0.001) + ((i % 997) == 0 ? 5.0 : 0.0));
    std::vector<StripHistory::Vertex> out;
    const double step = static_cast<double>(columns) / points;
    h.decimate(0, points, 0, 0, step, out);
    EXPECT_LE(out.size(), 2u * columns);
    EXPECT_GE(out.size(), columns - 1u);
    // Per column, the extremes of the points that fall in it.
    std::vector<double> lo(columns, 1e9), hi(columns, -1e9);
    for (int i = 0; i < points; ++i) {
        const int c = static_cast<int>(std::floor(i * step));
        lo[c] = std::min(lo[c], h.at(i));
        hi[c] = std::max(hi[c], h.at(i));
    }
    std::vector<double> seenLo(columns, 1e9), seenHi(columns, -1e9);
    for (const auto& v : out) {
        const int c = static_cast<int>(v.x);
        ASSERT_EQ(v.x, c + 0.5);
        seenLo[c] = std::min(seenLo[c], v.value);
        seenHi[c] = std::max(seenHi[c], v.value);
    }
    for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(seenLo[c], lo[c]) << c;
        EXPECT_EQ(seenHi[c], hi[c]) << c;
    }
    for (size_t i = 1; i < out.size(); ++i) ASSERT_GE(out[i].x, out[i - 1].x) << "left to right";
}

TEST(StripHistory, DecimationWalksAcrossTheRingsEnd) {
    StripHistory h(64);
    for (int i = 0; i < 100; ++i) h.add(i);  // points 36..99 kept, the ring wraps at 64
    std::vector<StripHistory::Vertex> out;
    h.decimate(0, 100, 0, 0, 0.25, out);  // four points a column
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().value, 36);
    EXPECT_EQ(out.back().value, 99);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i].value, out[i - 1].value);
}

}  // namespace
