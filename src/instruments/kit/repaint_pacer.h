#pragma once
// Repaints paced to the screen's refresh: however often a value changes, the
// widget repaints at most once per interval, and the last change is always
// shown. Call request() where update() would be called and painted() at the
// start of paintEvent.

#include "platform/clock.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace instruments::kit {

class RepaintPacer {
public:
    explicit RepaintPacer(QWidget& widget, int intervalMs = 16);
    void request();
    void painted();
    bool pending() const { return pending_; }

private:
    static int64_t nowMs();
    QWidget* widget_;
    int interval_;
    int64_t lastPaint_ = INT64_MIN / 2;
    bool pending_ = false;
    kvs::TickSource later_;
};

}  // namespace instruments::kit
