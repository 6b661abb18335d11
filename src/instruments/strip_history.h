#pragma once
// The history of one strip chart variable: a ring buffer of its latest points,
// numbered from the last clear, and the min/max decimation that bounds a trace
// to two points per pixel column however many points it covers.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace instruments {

class StripHistory {
public:
    explicit StripHistory(int capacity = 1);

    // Empties the history and sets how many points it keeps (at least 1).
    void reset(int capacity);
    void clear();
    void add(double v);
    void add(const double* values, int count);

    int capacity() const { return static_cast<int>(ring_.size()); }
    // Points added since the last clear; point n is the n-th of them.
    int64_t total() const { return total_; }
    // The oldest point still kept.
    int64_t first() const { return total_ - size_; }
    int size() const { return size_; }
    // Point n, for first() <= n < total().
    double at(int64_t n) const { return ring_[static_cast<size_t>(n % static_cast<int64_t>(ring_.size()))]; }

    // One trace point: x in columns, y the value.
    struct Vertex {
        double x;
        double value;
    };
    // The points n in [from, to) that are kept, laid out at x = x0 + (n - from0)
    // * step columns, appended to `out`: every point when a column holds at most
    // one (step >= 1), otherwise per column only its minimum and maximum, in the
    // order they came, at the column's centre.
    void decimate(int64_t from, int64_t to, int64_t from0, double x0, double step, std::vector<Vertex>& out) const;

private:
    std::vector<double> ring_;
    int64_t total_ = 0;
    int size_ = 0;
};

}  // namespace instruments
