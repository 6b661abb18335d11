#pragma once
// Runs raster painting on a thread of Qt's global pool. From any other thread
// the raster engine cuts every fill of more than about a hundred spans (a tall
// rectangle, the antialiased edge of a round face) into pieces for that pool
// and waits for them; on a busy machine those handoffs cost more than the
// fills. From a pool thread it fills in one go, so a whole picture costs one
// handoff instead of hundreds.
//
//   QImage img(px, QImage::Format_ARGB32_Premultiplied);
//   kvs::runOnPaintThread([&] { QPainter p(&img); ... });

#include <functional>
#include <vector>

namespace kvs {

// Runs `work` on a thread of the global pool and waits for it; at once when
// already on one. An exception thrown by `work` comes back to the caller.
// `work` must not wait for the calling thread.
void runOnPaintThread(const std::function<void()>& work);

// Runs every job on the pool's threads at the same time and waits for all of
// them; the first exception thrown comes back once all have ended. The jobs
// must not share anything they change.
void runTogetherOnPaintThreads(const std::vector<std::function<void()>>& jobs);

// Whether the calling thread is one of the global pool's.
bool onPaintThread();

}  // namespace kvs
