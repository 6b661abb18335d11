/*
 * Runs painting work on Qt's global thread pool and blocks until it ends, handing any exception
 * back to the caller. Work asked for from a pool thread runs right there instead.
 */
#include "platform/paint_thread.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace kvs {

bool onPaintThread() { return QThreadPool::globalInstance()->contains(QThread::currentThread()); }

void runOnPaintThread(const std::function<void()>& work) {
    if (onPaintThread()) {
        work();
        return;
    }
    std::exception_ptr error;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        done.release();
    });
    // The task holds error, done and work by reference, so this wait is what keeps those locals
    // alive until the task has finished with them.
    done.acquire();
    if (error) std::rethrow_exception(error);
}

void runTogetherOnPaintThreads(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    // From a pool thread the jobs run one after another on that same thread instead of being
    // handed off.
    if (jobs.size() == 1 || onPaintThread()) {
        for (const auto& job : jobs) runOnPaintThread(job);
        return;
    }
    std::vector<std::exception_ptr> errors(jobs.size());
    QSemaphore done;
    for (size_t i = 0; i < jobs.size(); ++i)
        QThreadPool::globalInstance()->start([&, i] {
            try {
                jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
            done.release();
        });
    // There is one release per job, so this returns only after every job has ended; errors are
    // then checked in job order, so the failing job with the lowest index supplies the exception
    // rethrown.
    done.acquire(static_cast<int>(jobs.size()));
    for (const auto& e : errors)
        if (e) std::rethrow_exception(e);
}

}  // namespace kvs
