#pragma once
// The one main() of every benchmark: a headless application with the
// instrument classes registered, the rows that `registerRows` adds, a run,
// and every form closed before the application goes.

#include "instruments/register_all.h"
#include "platform/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace kvs::bench {

// Registers `name` at 1x and 2x (the row's range(0) is the device pixel ratio).
inline benchmark::internal::Benchmark* registerRow(const std::string& name,
                                                   std::function<void(benchmark::State&)> run,
                                                   benchmark::TimeUnit unit = benchmark::kMicrosecond) {
    return benchmark::RegisterBenchmark(name.c_str(), std::move(run))->Arg(1)->Arg(2)->Unit(unit);
}

// Offscreen unless QT_QPA_PLATFORM names another platform.
inline int run(int argc, char** argv, const std::function<void()>& registerRows) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    instruments::registerAll();
    registerRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kvs::Program::current().reset();
    return 0;
}

}  // namespace kvs::bench
