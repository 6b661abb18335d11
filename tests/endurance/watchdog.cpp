/*
 * Reports crashes and hangs of an endurance run. installCrashReports sets fatal-signal handlers
 * that dump the EventLog and then re-raise with the default action; under AddressSanitizer it also
 * sets a death callback, and in every build SIGUSR2 prints the stack of the thread it reaches. A
 * Watchdog thread polls every 200 ms the start time that eventStarts sets and eventEnds clears.
 * When one event has run past the limit, the thread dumps the log, sends SIGUSR2 to the main
 * thread so the hung stack is printed there, and exits the process with status 3.
 */
#include "watchdog.h"

#include "event_log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Defined when the build uses AddressSanitizer, whose runtime prints stacks itself.
#define ENDURANCE_SANITIZED 1
#endif

namespace endurance {

namespace {

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void printStack() {
#ifdef ENDURANCE_SANITIZED
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, STDERR_FILENO);
#endif
}

void onFatalSignal(int sig) {
    static std::atomic<bool> once{false};
    // Only the first fatal signal dumps the log, so a second signal raised during the dump does
    // not dump again.
    if (!once.exchange(true)) {
        char heading[64];
        std::snprintf(heading, sizeof heading, "CRASH (signal %d)", sig);
        EventLog::instance().dump(heading);
#ifndef ENDURANCE_SANITIZED
        printStack();
#endif
    }
    // The default action is restored and the signal raised again, so the process still ends with
    // that signal's normal outcome.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onStackRequest(int) {
    static const char msg[] = "==== stack of the hung event:\n";
    (void)!::write(STDERR_FILENO, msg, sizeof msg - 1);
    printStack();
}

#ifdef ENDURANCE_SANITIZED
void onSanitizerDeath() { EventLog::instance().dump("SANITIZER REPORT (see above)"); }
#endif

}  // namespace

void installCrashReports() {
    static bool done = false;
    if (done) return;
    done = true;
    struct sigaction sa = {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    // SIGABRT is caught in both builds.
    sigaction(SIGABRT, &sa, nullptr);
#ifdef ENDURANCE_SANITIZED
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    // The sanitizer runtime reports these itself.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
#endif
    struct sigaction st = {};
    st.sa_handler = onStackRequest;
    sigemptyset(&st.sa_mask);
    // SIGUSR2 prints the stack of the thread that receives it, which is the main thread when the
    // watchdog sends it.
    sigaction(SIGUSR2, &st, nullptr);
}

struct Watchdog::Impl {
    int64_t limitMs;
    // The thread that constructs the Watchdog is the one signalled on a hang, so it must be the
    // thread that runs the events.
    pthread_t mainThread = pthread_self();
    std::atomic<int64_t> startedMs{0};  // 0: no event running
    std::mutex m;
    std::condition_variable cv;
    bool stop = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(m);
        // The wait returns true only once stop is set; otherwise it wakes every 200 ms, so a hang
        // is seen up to 200 ms after the limit passes.
        while (!cv.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop; })) {
            const int64_t started = startedMs.load();
            // With a limit of 10000 ms and an event started at 5000, a check at 15100 reports the
            // hang.
            if (started == 0 || nowMs() - started < limitMs) continue;
            char heading[96];
            std::snprintf(heading, sizeof heading, "HANG (one event ran longer than %lld ms)",
                          static_cast<long long>(limitMs));
            EventLog::instance().dump(heading);
            pthread_kill(mainThread, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::seconds(20));  // symbolizing takes a while
            // Stdio is flushed by hand, because _exit neither flushes it nor runs destructors,
            // which would wait on the hung main thread.
            std::fflush(nullptr);
            ::_exit(3);
        }
    }
};

Watchdog::Watchdog(int64_t limitMs) : impl_(new Impl) {
    impl_->limitMs = limitMs;
    // The thread starts only after limitMs is set, so run never reads it unset.
    impl_->thread = std::thread([this] { impl_->run(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(impl_->m);
        // stop is set under the mutex, so the waiting predicate cannot miss it between its check
        // and its wait.
        impl_->stop = true;
    }
    impl_->cv.notify_all();
    // The thread is joined before Impl is deleted, because run uses its members.
    impl_->thread.join();
    delete impl_;
}

void Watchdog::eventStarts() { impl_->startedMs.store(nowMs()); }
void Watchdog::eventEnds() { impl_->startedMs.store(0); }

}  // namespace endurance
