#pragma once
// Guards an endurance run: a thread that reports a hang when one event runs too
// long, and crash handlers that print the run's last events before the end.

#include <cstdint>

namespace endurance {

// Installs the crash reports (signals, sanitizer death) once.
void installCrashReports();

class Watchdog {
public:
    // A hang is one event running longer than `limitMs` of real time.
    explicit Watchdog(int64_t limitMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // An event starts / is over.
    void eventStarts();
    void eventEnds();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace endurance
