#include <benchmark/benchmark.h>

#include "bench/bench_app.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo::Bench {
namespace {

/// What the caller pays for an information line: the file is written on a worker.
void LogLine(benchmark::State& state, LogLevel level) {
    const BenchApp app;
    Log::SetLogLevel(level);
    int count = 0;
    const std::uint64_t before = Allocations();
    for ([[maybe_unused]] auto iteration : state) {
        Log::I("Remote", "fetched {0} values of {1}", ++count, "the services configuration");
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(LogLine, BelowLevel, LogLevel::Error);
BENCHMARK_CAPTURE(LogLine, AboveLevel, LogLevel::Info)->Iterations(100'000);

} // namespace
} // namespace Kivo::Bench
