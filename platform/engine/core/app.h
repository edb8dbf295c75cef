#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/log.h"

namespace Kivo {

enum class RuntimePlatform { Desktop, Android, IPhone, WebGL };

struct AppOptions {
    /// Where the app keeps what it saves. Created when missing, and made private to its owner.
    std::filesystem::path dataFolder;
    /// The resources packed with the app.
    std::filesystem::path resourcesFolder;
    /// The certificates that HTTPS trusts; the system's when empty.
    std::filesystem::path caFile;
    std::string identifier = "com.kivo.default.product";
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    /// The system's clocks when absent.
    std::shared_ptr<TimeSource> clock;
    /// Receives every log line, one call at a time, on the thread that logs. Standard output when absent.
    std::function<void(LogType, std::string_view)> logOutput;
};

/// The running game. One exists at a time, and the thread that makes it is the main thread.
///
/// Destroying it is the clean shutdown: components get their quit call, preferences are flushed, scene
/// objects are destroyed, tasks stop, workers finish, and last the slots go.
class App {
public:
    static constexpr std::string_view EngineVersion = "1.0.0";

    /// Throws when another app exists or the data folder cannot be made.
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Any thread.
    static bool Exists();
    /// Any thread. Throws std::logic_error when no app exists.
    static App& Current();
    /// Any thread.
    static const AppOptions& Options() { return Current()._options; }

    /// One frame: the clock moves, then posted actions, start calls, update calls and tasks run.
    void Tick();

    /// Runs 60 frames a second, calling `afterFrame` after each, until Quit, SIGINT or SIGTERM.
    /// Returns the status given to Quit, and 0 after a signal.
    int Run(const std::function<void()>& afterFrame = {});

    /// How long Run's latest frame kept the main thread, by the system's clock and without `afterFrame`.
    Seconds LastFrameDuration() const { return _lastFrameDuration; }

    /// Makes Run return after the current frame. The first status counts.
    void Quit(int status = 0);

    /// Tell the components of a change. Pausing and losing focus then flush the preferences, because the
    /// process may be killed without another frame.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

private:
    AppOptions _options;
    std::optional<int> _exitStatus;
    Seconds _lastFrameDuration{};
    bool _paused = false;
    bool _focused = true;
};

} // namespace Kivo
