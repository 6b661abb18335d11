#pragma once

namespace kvs {

// Lets every pending window event run (clicks, timer ticks, repaints), then returns.
void doEvents();

}  // namespace kvs
