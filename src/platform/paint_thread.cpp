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
    done.acquire();
    if (error) std::rethrow_exception(error);
}

}  // namespace kvs
