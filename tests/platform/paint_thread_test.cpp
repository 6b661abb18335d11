// Painting on the pool's threads: one job at a time, or many side by side.
#include "platform/paint_thread.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <stdexcept>

namespace {

// Jobs that can only finish when all of them run at the same time: each waits
// (a bounded time) for every other one to have started.
TEST(PaintThreads, JobsRunSideBySideOnPoolThreads) {
    constexpr int kJobs = 4;
    QSemaphore started;
    std::atomic<int> met{0}, onPool{0};
    const QThread* caller = QThread::currentThread();
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < kJobs; ++i)
        jobs.push_back([&] {
            if (kvs::onPaintThread() && QThread::currentThread() != caller) ++onPool;
            started.release();
            if (started.tryAcquire(kJobs, 5000)) {
                started.release(kJobs);
                ++met;
            }
        });
    kvs::runTogetherOnPaintThreads(jobs);
    EXPECT_EQ(onPool.load(), kJobs);
    EXPECT_EQ(met.load(), kJobs) << "the jobs did not run at the same time";
}

TEST(PaintThreads, EveryJobEndsBeforeAnErrorComesBack) {
    std::atomic<int> ran{0};
    std::vector<std::function<void()>> jobs = {
        [&] { ++ran; },
        [&] { ++ran; throw std::runtime_error("paint failed"); },
        [&] { QThread::msleep(50); ++ran; },
    };
    EXPECT_THROW(kvs::runTogetherOnPaintThreads(jobs), std::runtime_error);
    EXPECT_EQ(ran.load(), 3);
    EXPECT_NO_THROW(kvs::runTogetherOnPaintThreads({}));
}

}  // namespace
