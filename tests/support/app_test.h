#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "platform/engine/core/app.h"
#include "platform/engine/data/value.h"
#include "tests/support/paths.h"

namespace Kivo {

void PrintTo(const Value& value, std::ostream* out);

namespace Testing {

using namespace std::chrono_literals;

/// A running app on a manual clock, with temporary data and resources folders and a captured log.
/// The log is printed when the test fails.
class AppTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override;

    /// Runs after each start of the app: the place to install stand-ins and register types.
    virtual void OnStarted() {}

    /// Shuts the app down cleanly; Start makes a new one with `options`. The log goes on.
    void Stop() { _app.reset(); }
    void Start();
    void Restart();
    /// Restarts on the data folder as it is now, as if the process had been killed.
    void KillAndRestart();

    /// Runs frames without moving the clock.
    void Frames(int count = 1);
    /// Moves the clock by `duration`, with a frame after every `step`.
    void Advance(Seconds duration, Seconds step = 100ms);
    /// Runs frames without moving the clock until the condition holds; false when 30 real seconds pass first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
    [[nodiscard]] bool RunUntilLogged(std::string_view text);
    /// Runs frames without moving the clock until the workers, and so all transfers, have stayed idle for
    /// a few of them.
    void Settle();

    void WriteResource(const std::string& file, std::string_view content);
    /// Copies a folder of the source tree, such as "launcher/resources", into the app's resources.
    void CopyResources(const std::filesystem::path& sourceFolder);

    /// The lines logged so far, or those of one type.
    std::vector<std::string> Lines(std::optional<LogType> type = {}) const;
    /// The lines that contain the text.
    std::vector<std::string> LinesWith(std::string_view text, std::optional<LogType> type = {}) const;
    bool Logged(std::string_view text, std::optional<LogType> type = {}) const;
    void ClearLog();

    TempFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    AppOptions options = DefaultOptions();

private:
    AppOptions DefaultOptions();

    mutable std::mutex _logMutex;
    std::vector<std::pair<LogType, std::string>> _log;
    std::optional<App> _app;
};

} // namespace Testing
} // namespace Kivo
