#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <ostream>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << qPrintable(list.join(u' ')); }
QT_END_NAMESPACE

namespace kvs {
namespace {

const QDateTime kStart(QDate(2026, 12, 16), QTime(9, 0, 0));

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { Clock::useVirtualTime(kStart); }
    void TearDown() override { Clock::useRealTime(); }

    // Records "name@ms" where ms is the virtual time since the start.
    std::function<void()> recorder(const char* name) {
        return [this, name] { log.push_back(QStringLiteral("%1@%2").arg(name).arg(kStart.msecsTo(Clock::now()))); };
    }
    QStringList log;
};

TEST_F(VirtualClock, NowMovesOnlyWithAdvance) {
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::now(), kStart);
    Clock::advance(1500);
    EXPECT_EQ(Clock::now(), kStart.addMSecs(1500));
    const QDateTime later(QDate(2027, 1, 1), QTime(0, 0));
    Clock::setVirtualNow(later);
    EXPECT_EQ(Clock::now(), later);
    Clock::advance(10);
    EXPECT_EQ(Clock::now(), later.addMSecs(10));
}

TEST_F(VirtualClock, TicksRunInTimeOrderThenStartOrderAtTheirDueTime) {
    TickSource a(recorder("a"));
    TickSource b(recorder("b"));
    TickSource c(recorder("c"));
    b.start(100);
    a.start(50);
    c.start(100);
    Clock::advance(99);
    EXPECT_EQ(log, QStringList({"a@50"}));
    Clock::advance(101);
    EXPECT_EQ(log, QStringList({"a@50", "b@100", "a@100", "c@100", "a@150", "b@200", "a@200", "c@200"}));
    EXPECT_EQ(kStart.msecsTo(Clock::now()), 200);
}

TEST_F(VirtualClock, FirstTickOneIntervalAfterStartAndRestartResets) {
    TickSource a(recorder("a"));
    Clock::advance(30);
    a.start(100);
    Clock::advance(90);
    a.start(100);  // restart at 120
    Clock::advance(150);
    EXPECT_EQ(log, QStringList({"a@220"}));
    a.stop();
    EXPECT_FALSE(a.isRunning());
    Clock::advance(1000);
    EXPECT_EQ(log.size(), 1);
}

TEST_F(VirtualClock, ZeroIntervalDoesNotRun) {
    TickSource a(recorder("a"));
    a.start(0);
    EXPECT_FALSE(a.isRunning());
    Clock::advance(1000);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(VirtualClock, TickMayStopItselfAndOthers) {
    TickSource other(recorder("other"));
    std::unique_ptr<TickSource> self;
    self = std::make_unique<TickSource>([&] {
        log.push_back(QStringLiteral("self"));
        self->stop();
        other.stop();
    });
    self->start(10);
    other.start(10);  // due at the same time, later in start order
    Clock::advance(100);
    EXPECT_EQ(log, QStringList({"self"}));
    EXPECT_FALSE(self->isRunning());
    EXPECT_FALSE(other.isRunning());
}

TEST_F(VirtualClock, TickMayDestroyItselfAndOthers) {
    auto victim = std::make_unique<TickSource>(recorder("victim"));
    std::unique_ptr<TickSource> self;
    self = std::make_unique<TickSource>([&] {
        log.push_back(QStringLiteral("self"));
        victim.reset();
        self.reset();
    });
    self->start(10);
    victim->start(10);
    Clock::advance(100);
    EXPECT_EQ(log, QStringList({"self"}));
    EXPECT_EQ(self, nullptr);
}

TEST_F(VirtualClock, TickMayCreateAndStartNewSources) {
    std::vector<std::unique_ptr<TickSource>> created;
    TickSource spawner([&] {
        if (created.size() < 2) {
            created.push_back(std::make_unique<TickSource>(recorder("child")));
            created.back()->start(15);
        }
        log.push_back(QStringLiteral("spawn@%1").arg(kStart.msecsTo(Clock::now())));
    });
    spawner.start(20);
    Clock::advance(60);
    // child 1 starts at 20 (ticks 35, 50), child 2 at 40 (tick 55).
    EXPECT_EQ(log, QStringList({"spawn@20", "child@35", "spawn@40", "child@50", "child@55", "spawn@60"}));
}

TEST_F(VirtualClock, TickRestartingItselfGetsANewInterval) {
    std::unique_ptr<TickSource> a;
    int count = 0;
    a = std::make_unique<TickSource>([&] {
        log.push_back(QStringLiteral("a@%1").arg(kStart.msecsTo(Clock::now())));
        if (++count == 1) a->start(25);
    });
    a->start(10);
    Clock::advance(100);
    EXPECT_EQ(log, QStringList({"a@10", "a@35", "a@60", "a@85"}));
}

TEST_F(VirtualClock, LongAdvanceRunsEveryTick) {
    int ticks = 0;
    TickSource a([&] { ++ticks; });
    a.start(1);
    Clock::advance(10000);
    EXPECT_EQ(ticks, 10000);
}

TEST(RealClock, NowIsTheSystemTime) {
    Clock::useRealTime();
    EXPECT_FALSE(Clock::isVirtual());
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    EXPECT_LE(before.msecsTo(now), 1000);
    EXPECT_GE(before.msecsTo(now), 0);
}


// Real time on the event loop, scheduled on a ms count the test sets: the
// timer wakes in real time, and the test's count decides what is due then.
class RealTicks : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useRealTime();
        Clock::setRealElapsedSource([this] { return now; });
    }
    void TearDown() override { Clock::setRealElapsedSource(nullptr); }
    static void runEventLoopFor(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Runs the event loop until `done` holds (or a generous time has passed).
    static void runUntil(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    int64_t now = 0;
};

// Two sources: a's tick posts an event, and b counts its ticks that run before
// that event is delivered, that is in the same wakeup as a's.
struct TwoSources {
    QObject receiver;
    bool waiting = false;
    int aTicks = 0, bTicks = 0, together = 0;
    TickSource a{[this] {
        ++aTicks;
        waiting = true;
        QMetaObject::invokeMethod(&receiver, [this] { waiting = false; }, Qt::QueuedConnection);
    }};
    TickSource b{[this] {
        ++bTicks;
        together += waiting;
    }};
};

// A tick posts an event; a tick that runs before that event is delivered ran
// in the same wakeup, and whatever both change is painted once.
TEST_F(RealTicks, TicksDueWithinTwoMillisecondsRunInOneWakeup) {
    TwoSources t;
    t.a.start(40);
    now = 2;
    t.b.start(40);  // due at 42, a at 40
    now = 40;
    runUntil([&] { return t.aTicks == 1; });
    EXPECT_EQ(t.bTicks, 1) << "b ran early, with a";
    EXPECT_EQ(t.together, 1);
    now = 80;
    runUntil([&] { return t.aTicks == 2 && t.bTicks == 2; });
    EXPECT_EQ(t.together, 2) << "and keeps its own pace";
}

// Ticks of one interval started apart: the earlier waits for the later (within
// half the interval, at most Clock::kGatherMs) and both run in one wakeup,
// never early; further apart, each runs in its own.
TEST_F(RealTicks, ATickWaitsForAnotherDueSoonAfterItNeverRunningEarly) {
    TwoSources t;
    t.a.start(55);
    now = 20;
    t.b.start(55);  // due at 75, a at 55
    now = 60;
    runEventLoopFor(40);  // the wakeup for a alone would have come after 35 ms
    EXPECT_EQ(t.aTicks, 0) << "a waits for b";
    now = 75;
    runUntil([&] { return t.aTicks == 1 && t.bTicks == 1; });
    EXPECT_EQ(t.together, 1);
    now = 130;
    runUntil([&] { return t.aTicks == 2 && t.bTicks == 2; });
    EXPECT_EQ(t.together, 2) << "and keeps its own pace, late by the same";
}

TEST_F(RealTicks, TicksFurtherApartRunInTheirOwnWakeups) {
    struct Case {
        int interval, apart;
    };
    // Beyond half the interval; beyond the most a tick waits.
    for (const Case c : {Case{40, 25}, Case{200, Clock::kGatherMs + 5}}) {
        now = 0;
        int aTicks = 0, bTicks = 0;
        TickSource a([&] { ++aTicks; });
        TickSource b([&] { ++bTicks; });
        a.start(c.interval);
        now = c.apart;
        b.start(c.interval);
        now = c.interval;
        runUntil([&] { return aTicks == 1; });
        runEventLoopFor(20);
        EXPECT_EQ(bTicks, 0) << c.interval;
        now = c.interval + c.apart;
        runUntil([&] { return bTicks == 1; });
        EXPECT_EQ(aTicks, 1) << c.interval;
    }
}

TEST_F(RealTicks, FirstTickComesOneIntervalLaterAndALateWakeupTicksOnce) {
    int ticks = 0;
    TickSource a([&] { ++ticks; });
    a.start(30);
    now = 20;
    runEventLoopFor(60);
    EXPECT_EQ(ticks, 0) << "not due before 30";
    now = 125;  // three intervals late
    runUntil([&] { return ticks > 0; });
    runEventLoopFor(20);
    EXPECT_EQ(ticks, 1) << "missed ticks are skipped, not run in a burst";
}

TEST_F(RealTicks, StoppedAndDestroyedSourcesDoNotTick) {
    int ticks = 0;
    auto doomed = std::make_unique<TickSource>([&] { ++ticks; });
    TickSource stopped([&] { ++ticks; });
    doomed->start(5);
    stopped.start(5);
    stopped.stop();
    doomed.reset();
    now = 50;
    runEventLoopFor(40);
    EXPECT_EQ(ticks, 0);
}

TEST_F(RealTicks, ATickRunningAModalLoopHoldsBackNoOtherAndDoesNotReenter) {
    Clock::setRealElapsedSource(nullptr);  // real time throughout
    int inside = 0, deepest = 0, others = 0, modalTicks = 0;
    int othersDuring = -1, modalTicksDuring = -1;
    TickSource modal([&] {
        ++modalTicks;
        deepest = std::max(deepest, ++inside);
        if (modalTicks == 1) {
            const int before = others;
            runEventLoopFor(120);
            othersDuring = others - before;
            modalTicksDuring = modalTicks;
        }
        --inside;
    });
    TickSource other([&] { ++others; });
    modal.start(10);
    other.start(10);
    runUntil([&] { return modalTicks >= 2; });
    EXPECT_GE(othersDuring, 2) << "the other source ticked on inside the modal loop";
    EXPECT_EQ(modalTicksDuring, 1) << "the running source did not tick again inside its own loop";
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(modalTicks, 2) << "it ticks again once its loop returned";
}

TEST_F(VirtualClock, NowMsIsNowInMsSinceTheEpoch) {
    EXPECT_EQ(Clock::nowMs(), kStart.toMSecsSinceEpoch());
    Clock::advance(1500);
    EXPECT_EQ(Clock::nowMs(), Clock::now().toMSecsSinceEpoch());
    Clock::setVirtualNow(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    Clock::advance(10);
    EXPECT_EQ(Clock::nowMs(), Clock::now().toMSecsSinceEpoch());
    Clock::useRealTime();
    const int64_t before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(Clock::nowMs(), before);
    EXPECT_LE(Clock::nowMs() - before, 1000);
}

}  // namespace
}  // namespace kvs
