#include "instruments/kit/repaint_pacer.h"

namespace instruments::kit {

RepaintPacer::RepaintPacer(QWidget& widget, int intervalMs)
    : widget_(&widget), interval_(intervalMs), later_([this] {
          later_.stop();
          widget_->update();
      }) {}

int64_t RepaintPacer::nowMs() { return kvs::Clock::now().toMSecsSinceEpoch(); }

void RepaintPacer::request() {
    if (pending_) return;  // a repaint is on its way and will show this change too
    pending_ = true;
    const int64_t since = nowMs() - lastPaint_;
    if (since >= interval_ || since < 0) widget_->update();
    else later_.start(static_cast<int>(interval_ - since));
}

void RepaintPacer::painted() {
    lastPaint_ = nowMs();
    pending_ = false;
    later_.stop();
}

}  // namespace instruments::kit
