#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace kvs {

struct TickSource::Impl {
    std::shared_ptr<std::function<void()>> onTick;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool running = false;
    int intervalMs = 0;
    bool scheduled = false;
    bool inVirtualTime = false;  // which schedule holds it
    int64_t dueMs = 0;           // on that schedule's elapsed scale
    uint64_t order = 0;          // start order, breaks ties
    uint64_t lastWake = 0;       // the real-time wakeup that ran it last
    int inCallback = 0;
};

namespace {

// Sources waiting for their next tick, in no particular order (there are few).
struct Schedule {
    std::vector<TickSource::Impl*> sources;
    uint64_t nextOrder = 0;

    void add(TickSource::Impl* impl, int64_t now) {
        impl->dueMs = now + impl->intervalMs;
        impl->order = nextOrder++;
        impl->scheduled = true;
        sources.push_back(impl);
    }
    void remove(TickSource::Impl* impl) {
        sources.erase(std::remove(sources.begin(), sources.end(), impl), sources.end());
        impl->scheduled = false;
    }
    // The earliest source due by `limit` that `eligible` accepts (ties in start order).
    template <class Eligible> TickSource::Impl* next(int64_t limit, Eligible eligible) const {
        TickSource::Impl* best = nullptr;
        for (TickSource::Impl* impl : sources) {
            if (impl->dueMs > limit || !eligible(impl)) continue;
            if (!best || impl->dueMs < best->dueMs || (impl->dueMs == best->dueMs && impl->order < best->order))
                best = impl;
        }
        return best;
    }
};

// Runs a tick; the callback may stop, restart or destroy this or any other source.
void fire(TickSource::Impl* impl) {
    const auto callback = impl->onTick;
    const auto alive = impl->alive;
    ++impl->inCallback;
    (*callback)();
    if (*alive) --impl->inCallback;
}

struct VirtualTime {
    bool on = false;
    QDateTime base;          // date and time at baseElapsed
    int64_t baseElapsed = 0;
    int64_t elapsed = 0;     // ms of virtual time since virtual time began
    Schedule schedule;
};

VirtualTime& vt() {
    static VirtualTime v;
    return v;
}

// Real time: one precise timer wakes for every source. Ticks due within a few
// ms of each other run in the same wakeup, a little early rather than apart,
// and a tick waits for another due soon after it (within half its interval,
// at most kGatherMs), so that what they change reaches the screen in one
// repaint and the program wakes once: timers of one interval started apart
// then tick together, the earlier one late by the same few ms each time.
struct RealTime {
    QElapsedTimer clock;
    std::function<int64_t()> source;
    Schedule schedule;
    QPointer<QTimer> wake;
    int64_t armedAt = 0;  // when the timer is due, while it is active
    uint64_t wakes = 0;

    int64_t now() {
        if (source) return source();
        if (!clock.isValid()) clock.start();
        return clock.elapsed();
    }

    // Arms the timer for the earliest source not running now. Called before
    // each tick too, so that a tick that runs a modal loop does not hold back
    // the others (a running source waits until it returns).
    void rearm() {
        const auto idle = [](const TickSource::Impl* s) { return !s->inCallback; };
        const TickSource::Impl* next = schedule.next(INT64_MAX, idle);
        if (!next) {
            if (wake) wake->stop();
            return;
        }
        const int64_t reach = next->dueMs + std::min<int64_t>(next->intervalMs / 2, Clock::kGatherMs);
        int64_t wakeAt = next->dueMs;
        for (const TickSource::Impl* s : schedule.sources)
            if (idle(s) && s->dueMs <= reach) wakeAt = std::max(wakeAt, s->dueMs);
        if (!wake) {
            wake = new QTimer(QCoreApplication::instance());
            wake->setSingleShot(true);
            wake->setTimerType(Qt::PreciseTimer);
            QObject::connect(wake, &QTimer::timeout, [this] { run(); });
        }
        // Armed for that moment already: restarting a timer costs a kill and a registration.
        if (wake->isActive() && armedAt == wakeAt) return;
        armedAt = wakeAt;
        wake->start(static_cast<int>(std::clamp<int64_t>(wakeAt - now(), 0, INT32_MAX)));
    }

    void run() {
        const uint64_t serial = ++wakes;
        for (;;) {
            const int64_t t = now();
            TickSource::Impl* impl = schedule.next(t + Clock::kTicksTogetherMs, [serial](const TickSource::Impl* s) {
                return !s->inCallback && s->lastWake != serial;
            });
            if (!impl) break;
            impl->lastWake = serial;
            impl->dueMs += impl->intervalMs;
            if (impl->dueMs < t) impl->dueMs = t + impl->intervalMs;  // late: skip what was missed
            ++impl->inCallback;
            rearm();
            --impl->inCallback;
            fire(impl);
        }
        rearm();
    }
};

RealTime& rt() {
    static RealTime r;
    return r;
}

void unschedule(TickSource::Impl* impl) {
    if (!impl->scheduled) return;
    if (impl->inVirtualTime) {
        vt().schedule.remove(impl);
    } else {
        rt().schedule.remove(impl);
        rt().rearm();
    }
}

}  // namespace

QDateTime Clock::now() {
    const VirtualTime& v = vt();
    if (!v.on) return QDateTime::currentDateTime();
    return v.base.addMSecs(v.elapsed - v.baseElapsed);
}

int64_t Clock::nowMs() {
    const VirtualTime& v = vt();
    if (!v.on) return QDateTime::currentMSecsSinceEpoch();
    return v.base.toMSecsSinceEpoch() + (v.elapsed - v.baseElapsed);
}

int64_t Clock::localMsOfDay() {
    constexpr int64_t kDay = 86400000;
    if (vt().on) return now().time().msecsSinceStartOfDay();
    static int64_t offsetMs = 0;
    static int64_t lookedUpAt = 0;
    static bool known = false;
    const int64_t utc = QDateTime::currentMSecsSinceEpoch();
    if (!known || utc < lookedUpAt || utc - lookedUpAt >= 60000) {
        known = true;
        offsetMs = static_cast<int64_t>(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
        lookedUpAt = utc;
    }
    return ((utc + offsetMs) % kDay + kDay) % kDay;
}

void Clock::useVirtualTime(const QDateTime& start) {
    VirtualTime& v = vt();
    v.on = true;
    setVirtualNow(start);
}

void Clock::useRealTime() { vt().on = false; }

bool Clock::isVirtual() { return vt().on; }

void Clock::setVirtualNow(const QDateTime& when) {
    VirtualTime& v = vt();
    v.base = when;
    v.baseElapsed = v.elapsed;
}

void Clock::setRealElapsedSource(std::function<int64_t()> source) { rt().source = std::move(source); }

void Clock::advance(int64_t ms) {
    VirtualTime& v = vt();
    const int64_t target = v.elapsed + std::max<int64_t>(ms, 0);
    while (TickSource::Impl* next = v.schedule.next(target, [](const TickSource::Impl*) { return true; })) {
        v.elapsed = std::max(v.elapsed, next->dueMs);
        next->dueMs += next->intervalMs;
        fire(next);
    }
    v.elapsed = target;
}

TickSource::TickSource(std::function<void()> onTick) : impl_(new Impl) {
    impl_->onTick = std::make_shared<std::function<void()>>(std::move(onTick));
}

TickSource::~TickSource() {
    stop();
    *impl_->alive = false;
    delete impl_;
}

void TickSource::start(int intervalMs) {
    stop();
    if (intervalMs <= 0) return;
    impl_->intervalMs = intervalMs;
    impl_->running = true;
    VirtualTime& v = vt();
    impl_->inVirtualTime = v.on;
    if (v.on) {
        v.schedule.add(impl_, v.elapsed);
        return;
    }
    RealTime& r = rt();
    r.schedule.add(impl_, r.now());
    r.rearm();
}

void TickSource::stop() {
    impl_->running = false;
    unschedule(impl_);
}

bool TickSource::isRunning() const { return impl_->running; }

}  // namespace kvs
