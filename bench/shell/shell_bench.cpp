// Start-up to the first painted frame, and closing one page and opening another.
#include "platform/program.h"
#include "shell/index_strip.h"
#include "shell/main_mdi.h"
#include "shell/program_identity.h"
#include "shell/shared_module.h"
#include "support/bench_run.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// Grabbing the main window into a pixmap forces it to paint one whole frame.
void paintFrame() {
    QWidget* w = kvs::form<shell::MainMDI>().window();
    QPixmap pm = w->grab();
    benchmark::DoNotOptimize(pm);
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        // The shared module is reset before each show, so every iteration starts up from the same
        // state.
        shell::resetSharedModule();
        kvs::form<shell::MainMDI>().show();
        paintFrame();
        // Teardown is untimed: the program is reset and the deferred deletions are flushed before
        // the next start.
        state.PauseTiming();
        kvs::Program::current().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_CloseOnePageOpenAnother(benchmark::State& state) {
    shell::resetSharedModule();
    kvs::form<shell::MainMDI>().show();
    shell::Index& strip = kvs::form<shell::Index>();
    int16_t link = 14;
    for (auto _ : state) {
        // Alternates between links 14 and 12, with the Info_Click index 0 for 14 and 1 for 12.
        strip.Info_Click(link == 14 ? 0 : 1);
        strip.QRL_Click(link);
        paintFrame();
        // Flushing deleteLater deletions each step charges the closed page's destruction to that
        // step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        link = link == 14 ? 12 : 14;
    }
    kvs::Program::current().reset();
}
BENCHMARK(BM_CloseOnePageOpenAnother)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The identity is set before any row runs.
    return kvs::bench::run(argc, argv, [] { kvs::Program::current().setIdentity(shell::kvsdemoIdentity()); });
}
