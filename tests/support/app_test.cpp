#include "tests/support/app_test.h"

#include <thread>

#include "platform/engine/async/workers.h"
#include "platform/engine/data/files.h"

namespace Kivo {

void PrintTo(const Value& value, std::ostream* out) {
    constexpr const char* Types[] = {"", "", "", " (int64)", " (float)", " (double)", " (decimal)", ""};
    std::string json;
    value.AppendJson(json);
    *out << json << Types[value.AsVariant().index()];
}

namespace Testing {
namespace {

namespace fs = std::filesystem;

constexpr auto Patience = 30s;
constexpr int QuietFrames = 5;

} // namespace

AppOptions AppTest::DefaultOptions() {
    return {
        .dataFolder = folder / "data",
        .resourcesFolder = folder / "resources",
        .clock = clock,
        .logOutput =
            [this](LogType type, std::string_view line) {
                const std::lock_guard lock(_logMutex);
                _log.emplace_back(type, line);
            },
    };
}

void AppTest::TearDown() {
    Stop();
    if (HasFailure()) {
        for (const auto& [type, line] : _log) {
            PrintLogLine(stdout, type, "  | " + line);
        }
    }
}

void AppTest::Start() {
    _app.emplace(options);
    OnStarted();
}

void AppTest::Restart() {
    Stop();
    Start();
}

void AppTest::KillAndRestart() {
    const fs::path snapshot = folder / "killed";
    fs::copy(options.dataFolder, snapshot, fs::copy_options::recursive);
    Stop();
    fs::remove_all(options.dataFolder);
    fs::rename(snapshot, options.dataFolder);
    Start();
}

void AppTest::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        _app->Tick();
    }
}

void AppTest::Advance(Seconds duration, Seconds step) {
    const auto fullStep = std::chrono::round<std::chrono::nanoseconds>(step);
    for (auto left = std::chrono::round<std::chrono::nanoseconds>(duration); left > 0s; left -= fullStep) {
        clock->Advance(std::min(left, fullStep));
        Frames();
    }
}

bool AppTest::RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(200us); // Leaves the processor to the workers.
        Frames();
    }
    return true;
}

bool AppTest::RunUntilLogged(std::string_view text) {
    return RunUntil([&] { return Logged(text); });
}

void AppTest::Settle() {
    int quiet = 0;
    EXPECT_TRUE(RunUntil([&] {
        quiet = Workers::IsIdle() ? quiet + 1 : 0;
        return quiet > QuietFrames;
    })) << "The workers never came to rest";
}

void AppTest::WriteResource(const std::string& file, std::string_view content) {
    Files::Write(options.resourcesFolder / file, content);
}

void AppTest::CopyResources(const fs::path& sourceFolder) {
    fs::create_directories(options.resourcesFolder);
    fs::copy(SourcePath(sourceFolder), options.resourcesFolder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::vector<std::string> AppTest::Lines(std::optional<LogType> type) const {
    return LinesWith("", type);
}

std::vector<std::string> AppTest::LinesWith(std::string_view text, std::optional<LogType> type) const {
    const std::lock_guard lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& [lineType, line] : _log) {
        if (lineType == type.value_or(lineType) && line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool AppTest::Logged(std::string_view text, std::optional<LogType> type) const {
    return !LinesWith(text, type).empty();
}

void AppTest::ClearLog() {
    const std::lock_guard lock(_logMutex);
    _log.clear();
}

} // namespace Testing
} // namespace Kivo
