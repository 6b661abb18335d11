/*
 * Keeps the last 96 noted lines in a fixed ring of character buffers and writes reports with
 * write() on the stderr descriptor. Each line is prefixed with its event number and virtual time.
 * beginEvent sets the number and time that later notes carry. dump prints the run and the ring,
 * oldest first; dumpEvent picks out one event's lines.
 */
#include "event_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace endurance {

namespace {
// Loops over short writes and gives up silently on an error, since there is nowhere left to report
// it.
void put(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = ::write(STDERR_FILENO, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}
}  // namespace

EventLog& EventLog::instance() {
    static EventLog log;
    return log;
}

void EventLog::setRun(uint64_t seed, const char* program, int64_t events) {
    seed_ = seed;
    std::snprintf(program_, sizeof program_, "%s", program);
    events_ = events;
}

void EventLog::beginEvent(int64_t number, int64_t virtualMs) {
    event_.store(number, std::memory_order_relaxed);
    virtualMs_ = virtualMs;
}

void EventLog::note(const char* format, ...) {
    char text[kWidth - 40];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // next_ counts every note, and the remainder modulo 96 overwrites the oldest slot. For
    // example, the 100th note (next_ 99) lands in slot 3.
    const int slot = next_.fetch_add(1, std::memory_order_relaxed) % kLines;
    std::snprintf(lines_[slot], kWidth, "#%lld t=%.3fs %s", static_cast<long long>(event_.load()),
                  static_cast<double>(virtualMs_) / 1000.0, text);
    if (trace_) {
        put(lines_[slot]);
        put("\n");
    }
}

void EventLog::dump(const char* heading) const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "\n==== endurance: %s\n==== program %s, seed %llu, event %lld of %lld\n"
                  "==== replay: scripts/endurance.sh --program %s --seed %llu --events %lld\n"
                  "==== last events, oldest first:\n",
                  heading, program_, static_cast<unsigned long long>(seed_),
                  static_cast<long long>(event_.load()), static_cast<long long>(events_), program_,
                  static_cast<unsigned long long>(seed_), static_cast<long long>(event_.load() + 1));
    // The replay count is the current event plus one, so a replay stops just after the faulting
    // event.
    put(head);
    const int end = next_.load();
    // Walking from end minus 96 up to end prints oldest first. Negative indices are skipped while
    // fewer than 96 lines exist.
    for (int i = end - kLines; i < end; ++i) {
        if (i < 0) continue;
        put("  ");
        put(lines_[i % kLines]);
        put("\n");
    }
    put("==== end of report\n");
}

void EventLog::dumpEvent(int64_t number, const char* heading) const {
    char mark[32];
    const int n = std::snprintf(mark, sizeof mark, "#%lld ", static_cast<long long>(number));
    put(heading);
    put("\n");
    const int end = next_.load();
    for (int i = end - kLines; i < end; ++i) {
        // Lines are matched by their "#N " prefix. The trailing space keeps event 1 from matching
        // lines of event 12.
        if (i < 0 || std::strncmp(lines_[i % kLines], mark, static_cast<size_t>(n)) != 0) continue;
        put("      ");
        put(lines_[i % kLines]);
        put("\n");
    }
}

}  // namespace endurance
