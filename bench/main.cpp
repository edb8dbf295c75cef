/*
 * Runs the registered benchmarks that the command line selects, after printing a description of
 * them if help is asked for.
 */
#include <iostream>
#include <string_view>

#include <benchmark/benchmark.h>

namespace {

constexpr const char* About = R"(kivo-bench measures what the game pays on Kivo's hot paths, in one process:
  JsonDumpOfEightValues    nlohmann's dump() of eight values, the yardstick of the next one
  EventThroughFourSinks    one event of eight values through the analytics hub to its four sinks
  HoldAndFlushEvents/N     N events held until their sinks open, then flushed
  LogLine/BelowLevel       a log call that the level filters out; also counts its allocations
  LogLine/AboveLevel       a log line to the engine log and the log file
  SdkInit                  KivoSDK::Init on a new installation, with a back end that never answers
  SdkIdleFrame             ten minutes of SDK frames once it has started; counts their allocations
Times are real time per iteration. `make bench` (bench/run) takes the median of five repetitions,
adds update figures of the whole kivo-sample against a web server on loopback and its peak memory
against servers that answer without end, and compares each figure with its target, beside the
figure of its peer.

)";

} // namespace

int main(int argc, char** argv) {
    // Runs before Initialize, which would end the process on --help before the description could
    // be printed. It only reads argv, so the library still sees each argument.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::cout << About;
        }
    }
    // It prints its own flags and exits on --help.
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv. What is left is a mistake such as a
    // misspelt flag, and ends the run with 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
