/*
 * Keeps the latest points of one variable in a fixed ring where point n lives in slot n %
 * capacity. total_ counts the points added since the last clear and size_ how many of them are
 * still kept, so first() and at() address points by their absolute number. Both adds write forward
 * from slot total_ % capacity and only ever overwrite the oldest points. decimate reads the kept
 * points back in contiguous runs and reduces them to at most two vertices per pixel column.
 */
#include "instruments/strip_history.h"

#include <algorithm>
#include <cmath>

namespace instruments {

StripHistory::StripHistory(int capacity) { reset(capacity); }

void StripHistory::reset(int capacity) {
    // At least one slot, so the modulo in at() and add() never divides by zero: reset(0) keeps one
    // point.
    ring_.assign(static_cast<size_t>(std::max(1, capacity)), 0.0);
    clear();
}

void StripHistory::clear() {
    // The ring keeps its old values, but with size_ at 0 none of them is reachable through first()
    // and at().
    total_ = 0;
    size_ = 0;
}

void StripHistory::add(double v) {
    ring_[static_cast<size_t>(total_ % static_cast<int64_t>(ring_.size()))] = v;
    ++total_;
    // size_ stops at capacity; from then on each add replaces the oldest point.
    size_ = std::min(size_ + 1, capacity());
}

void StripHistory::add(const double* values, int count) {
    const int cap = capacity();
    // Only the last `cap` of a long block can stay.
    if (count > cap) {
        // Skipped points still count in total_, so numbering matches adding them one by one: cap 4
        // and count 10 add 6 to total_ and copy only the last 4.
        total_ += count - cap;
        values += count - cap;
        count = cap;
    }
    int64_t n = total_;
    for (int i = 0; i < count;) {
        const size_t slot = static_cast<size_t>(n % cap);
        // A run ends at the ring's end or the block's: cap 5, slot 3, count 4 copies 2 points into
        // slots 3 and 4, then 2 into slots 0 and 1.
        const int run = std::min(count - i, cap - static_cast<int>(slot));
        std::copy(values + i, values + i + run, ring_.begin() + static_cast<std::ptrdiff_t>(slot));
        i += run;
        n += run;
    }
    total_ = n;
    size_ = static_cast<int>(std::min<int64_t>(size_ + count, cap));
}

void StripHistory::decimate(int64_t from, int64_t to, int64_t from0, double x0, double step,
                            std::vector<Vertex>& out) const {
    from = std::max(from, first());
    to = std::min(to, total_);
    if (from >= to) return;
    auto xOf = [&](int64_t n) { return x0 + static_cast<double>(n - from0) * step; };
    // With a column or more per point there is nothing to merge.
    if (step >= 1.0) {
        for (int64_t n = from; n < to; ++n) out.push_back({xOf(n), at(n)});
        return;
    }
    const int64_t cap = capacity();
    bool open = false;  // a column is being gathered
    double column = 0, vlo = 0, vhi = 0;
    int64_t lo = 0, hi = 0;
    auto flush = [&] {
        if (!open) return;
        // Minimum and maximum go out in the order they arrived; a column holding one distinct
        // extreme (lo == hi) yields a single vertex.
        out.push_back({column + 0.5, lo <= hi ? vlo : vhi});
        if (lo != hi) out.push_back({column + 0.5, lo <= hi ? vhi : vlo});
    };
    // Walk the ring in contiguous runs.
    for (int64_t n = from; n < to;) {
        const int64_t slot = n % cap;
        const int64_t run = std::min(to - n, cap - slot);
        const double* p = ring_.data() + slot;
        for (int64_t i = 0; i < run; ++i) {
            const int64_t k = n + i;
            // Points share a column while floor(x) is unchanged: with x0 0, from0 0 and step 0.25,
            // points 0 to 3 fall in column 0 and come out at x 0.5.
            const double c = std::floor(xOf(k));
            const double v = p[i];
            if (!open || c != column) {
                flush();
                open = true;
                column = c;
                vlo = vhi = v;
                lo = hi = k;
            } else if (v < vlo) {
                vlo = v;
                lo = k;
            } else if (v > vhi) {
                vhi = v;
                hi = k;
            }
        }
        n += run;
    }
    // The last column is still open after the loop.
    flush();
}

}  // namespace instruments
