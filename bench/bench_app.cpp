/*
 * Replaces the global operator new with one that counts calls per thread, and runs an app on a
 * temporary folder for as long as a BenchApp lives. The count never resets. A benchmark therefore
 * reads Allocations before and after its loop and reports the difference.
 */
#include "bench/bench_app.h"

#include <cstdlib>
#include <new>

#include <unistd.h>

namespace {

thread_local std::uint64_t allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    void* memory = std::malloc(size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

// Kept out of line, so that the compiler does not pair free with a call of operator new.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace Kivo::Bench {

BenchApp::BenchApp(std::shared_ptr<TimeSource> clock)
    : _dataFolder(std::filesystem::temp_directory_path() / ("kivo-bench-" + std::to_string(getpid()))) {
    _app.emplace(AppOptions{
        .dataFolder = _dataFolder,
        .resourcesFolder = KIVO_SAMPLE_RESOURCES,
        .caFile = _dataFolder / "ca.pem",
        .clock = std::move(clock),
        .logOutput = [](LogType, std::string_view) {},
    });
}

BenchApp::~BenchApp() {
    // The app goes first, since it may still use files in the folder. The error code keeps
    // remove_all from throwing out of the destructor.
    _app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

std::uint64_t Allocations() {
    return allocations;
}

} // namespace Kivo::Bench
