#include "platform/clock.h"

#include <gtest/gtest.h>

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
