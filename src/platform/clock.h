#pragma once
// The program's clock and timer scheduling: real time in the programs, virtual
// time driven by the test in tests.

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace kvs {

class Clock {
public:
    // The current date and time (real, or virtual when virtual time is on).
    static QDateTime now();
    // now() as ms since the epoch, without its time-zone look-up (for animations).
    static int64_t nowMs();
    // Local time of day in ms (0 to 86399999). In real time the local offset from
    // UTC is looked up at most once a minute, not on every call.
    static int64_t localMsOfDay();

    // Switches to virtual time starting at `start`; timers then run only from advance().
    static void useVirtualTime(const QDateTime& start);
    // Back to real time (cancels nothing already scheduled in real time).
    static void useRealTime();
    static bool isVirtual();

    // Moves virtual time forward by `ms`, running every due timer tick in time
    // order (ties in the order the timers were started). Time stands at each
    // tick's due time while it runs.
    static void advance(int64_t ms);
    // Sets the virtual date and time without running ticks.
    static void setVirtualNow(const QDateTime& when);

    // Real time: ticks due within a few ms of each other run in one wakeup,
    // so that what they change is repainted once; a tick due a little before
    // another (within half its interval, at most kGatherMs) waits for it.
    static constexpr int64_t kTicksTogetherMs = 2;
    static constexpr int64_t kGatherMs = 30;
    // The monotonic ms count real-time ticks are scheduled on (tests put their
    // own to decide what is due when the timer wakes); empty: the steady clock.
    static void setRealElapsedSource(std::function<int64_t()> source);
};

// A periodic tick source; the Timer control builds on it.
class TickSource {
public:
    explicit TickSource(std::function<void()> onTick);
    ~TickSource();
    TickSource(const TickSource&) = delete;
    TickSource& operator=(const TickSource&) = delete;

    // Starts or restarts with the interval in ms (> 0); the first tick comes one interval later.
    void start(int intervalMs);
    void stop();
    bool isRunning() const;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace kvs
