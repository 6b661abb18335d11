#include "platform/clock.h"

#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace kvs {

struct TickSource::Impl {
    std::shared_ptr<std::function<void()>> onTick;
    bool running = false;
    int intervalMs = 0;
    // Real time.
    QTimer* timer = nullptr;
    int inCallback = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Virtual time.
    bool scheduled = false;
    int64_t dueMs = 0;    // on the virtual elapsed scale
    uint64_t order = 0;   // start order, breaks ties
};

namespace {

struct VirtualTime {
    bool on = false;
    QDateTime base;          // date and time at baseElapsed
    int64_t baseElapsed = 0;
    int64_t elapsed = 0;     // ms of virtual time since virtual time began
    uint64_t nextOrder = 0;
    std::vector<TickSource::Impl*> scheduled;
};

VirtualTime& vt() {
    static VirtualTime v;
    return v;
}

void unschedule(TickSource::Impl* impl) {
    if (!impl->scheduled) return;
    auto& list = vt().scheduled;
    list.erase(std::remove(list.begin(), list.end(), impl), list.end());
    impl->scheduled = false;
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

void Clock::advance(int64_t ms) {
    VirtualTime& v = vt();
    const int64_t target = v.elapsed + std::max<int64_t>(ms, 0);
    for (;;) {
        TickSource::Impl* next = nullptr;
        for (TickSource::Impl* impl : v.scheduled) {
            if (impl->dueMs > target) continue;
            if (!next || impl->dueMs < next->dueMs || (impl->dueMs == next->dueMs && impl->order < next->order))
                next = impl;
        }
        if (!next) break;
        v.elapsed = std::max(v.elapsed, next->dueMs);
        next->dueMs += next->intervalMs;
        // The callback may stop, restart or destroy this or any other source.
        const auto callback = next->onTick;
        (*callback)();
    }
    v.elapsed = target;
}

TickSource::TickSource(std::function<void()> onTick) : impl_(new Impl) {
    impl_->onTick = std::make_shared<std::function<void()>>(std::move(onTick));
}

TickSource::~TickSource() {
    stop();
    *impl_->alive = false;
    if (impl_->timer) {
        impl_->timer->disconnect();
        if (impl_->inCallback)
            impl_->timer->deleteLater();
        else
            delete impl_->timer;
    }
    delete impl_;
}

void TickSource::start(int intervalMs) {
    stop();
    if (intervalMs <= 0) return;
    impl_->intervalMs = intervalMs;
    impl_->running = true;
    VirtualTime& v = vt();
    if (v.on) {
        impl_->dueMs = v.elapsed + intervalMs;
        impl_->order = v.nextOrder++;
        impl_->scheduled = true;
        v.scheduled.push_back(impl_);
        return;
    }
    if (!impl_->timer) {
        impl_->timer = new QTimer;
        impl_->timer->setTimerType(Qt::PreciseTimer);
        Impl* impl = impl_;
        QObject::connect(impl_->timer, &QTimer::timeout, [impl] {
            // The callback may destroy the source; `alive` tells whether impl survived.
            const auto callback = impl->onTick;
            const auto alive = impl->alive;
            ++impl->inCallback;
            (*callback)();
            if (*alive) --impl->inCallback;
        });
    }
    impl_->timer->start(intervalMs);
}

void TickSource::stop() {
    impl_->running = false;
    unschedule(impl_);
    if (impl_->timer) impl_->timer->stop();
}

bool TickSource::isRunning() const { return impl_->running; }

}  // namespace kvs
