#pragma once
// The last events of an endurance run, kept so that a fault can say what led to
// it. Dumping allocates nothing: it is called from crash handlers and the watchdog.

#include <atomic>
#include <cstdint>

namespace endurance {

class EventLog {
public:
    static EventLog& instance();

    // What is being played: printed first in every report.
    void setRun(uint64_t seed, const char* program, int64_t events);
    // Starts the record of event `number` (a step of the run).
    void beginEvent(int64_t number, int64_t virtualMs);
    // Appends a line to the record of the current event (printf format).
    void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Prints the run and the last events to stderr with a heading.
    void dump(const char* heading) const;
    // Prints the lines of event `number` still held, under a heading.
    void dumpEvent(int64_t number, const char* heading) const;

    int64_t currentEvent() const { return event_.load(std::memory_order_relaxed); }
    // Echo every line to stderr as it is noted (--trace).
    void setTrace(bool on) { trace_ = on; }

private:
    static constexpr int kLines = 96;
    static constexpr int kWidth = 240;
    char lines_[kLines][kWidth] = {};
    std::atomic<int> next_{0};
    std::atomic<int64_t> event_{-1};
    int64_t virtualMs_ = 0;
    uint64_t seed_ = 0;
    char program_[32] = {};
    int64_t events_ = 0;
    bool trace_ = false;
};

}  // namespace endurance
