#pragma once

#include <functional>

namespace kvs {

class Form;

// Lets every pending window event run (clicks, timer ticks, repaints), then returns.
void doEvents();

// Yields from inside a handler of `page`, as doEvents. False when the opening of
// the page that the handler ran in is over (closed, perhaps opened afresh): the
// handler must then leave its page's controls alone.
bool yieldWithin(Form& page);

// Tests: runs after the pending events at every yield (empty: none).
void setYieldHook(std::function<void()> hook);

}  // namespace kvs
