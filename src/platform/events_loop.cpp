#include "platform/events_loop.h"

#include "platform/form.h"

#include <QCoreApplication>

namespace kvs {

namespace {
std::function<void()>& yieldHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void doEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A copy: the hook may replace itself while it runs.
    if (auto hook = yieldHook()) hook();
}

bool yieldWithin(Form& page) {
    const int opening = page.openings();
    const bool wasLoaded = page.isLoaded();
    doEvents();
    return wasLoaded && page.isLoaded() && page.openings() == opening;
}

void setYieldHook(std::function<void()> hook) { yieldHook() = std::move(hook); }

}  // namespace kvs
