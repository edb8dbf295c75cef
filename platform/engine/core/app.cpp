/*
 * Owns the life of the engine: the constructor opens the slots and starts the services, Tick runs
 * one frame, Run repeats it on a 60 Hz schedule, and the destructor takes everything down. The
 * slots open before any service is used and close after the last one has stopped. Quit and the
 * signals only leave a mark that Run checks between frames, so a frame in progress is finished.
 */
#include "platform/engine/core/app.h"

#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/async/task.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/core/slot_table.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene.h"

namespace Kivo {
namespace {

constexpr std::chrono::nanoseconds FrameTime{1'000'000'000 / 60};

std::atomic<App*> current{nullptr};
std::atomic<bool> interrupted{false};

/// Turns a signal into a request to quit, for as long as it lives.
class QuitOnSignal {
public:
    // A lambda without captures converts to the plain function pointer that std::signal takes,
    // hence the flag at namespace level.
    explicit QuitOnSignal(int signal)
        : _signal(signal), _previous(std::signal(signal, [](int) { interrupted = true; })) {}
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;
    ~QuitOnSignal() { std::signal(_signal, _previous); }

private:
    int _signal;
    void (*_previous)(int);
};

} // namespace

App::App(AppOptions options) : _options(std::move(options)) {
    if (Exists()) {
        throw std::logic_error("Another app is running");
    }
    std::filesystem::create_directories(_options.dataFolder);
    std::filesystem::permissions(_options.dataFolder, std::filesystem::perms::owner_all);

    Detail::OpenSlots();
    // Clock::Start makes a state that reads App::Options, so the app must be current before it.
    current = this;
    // The engine's slots come first, so that they outlast those of every service.
    MainThread::Claim();
    Debug::MessageReceived();
    Clock::Start();
    Workers::ShutdownToken();
    Preferences::Instance();
}

App::~App() {
    Scene::NotifyQuit();
    Preferences::Instance().Flush();

    Scene::Shutdown();
    Tasks::Shutdown();
    // Jobs may use the slots up to their end, so the workers finish before the slots close.
    Workers::Shutdown();
    // Destroyed objects, stopped tasks and last jobs may have changed preferences since the first
    // flush.
    Preferences::Instance().Flush();

    Detail::CloseSlots();
    current = nullptr;
}

bool App::Exists() {
    return current != nullptr;
}

App& App::Current() {
    App* app = current;
    if (!app) {
        throw std::logic_error("No app is running");
    }
    return *app;
}

void App::Tick() {
    // Raising the frame count first lets Advance poll the waits that began in the previous frame.
    Clock::BeginFrame();
    MainThread::RunPosted();
    Scene::Update();
    Tasks::Advance();
    Scene::ReleaseDestroyed();
}

int App::Run(const std::function<void()>& afterFrame) {
    interrupted = false;
    const QuitOnSignal onInterrupt(SIGINT);
    const QuitOnSignal onTerminate(SIGTERM);

    auto nextFrame = std::chrono::steady_clock::now();
    while (!_exitStatus && !interrupted) {
        std::this_thread::sleep_until(nextFrame);
        // If the frame due at 0 ms takes 50 ms, the next one starts at 50 and sets the schedule to
        // max(33.3, 50) = 50.
        const auto start = std::chrono::steady_clock::now();
        // A late frame moves the schedule instead of causing a burst of frames.
        nextFrame = std::max(nextFrame + FrameTime, start);
        Tick();
        _lastFrameDuration = std::chrono::steady_clock::now() - start;
        if (afterFrame) {
            afterFrame();
        }
    }
    return _exitStatus.value_or(0);
}

void App::Quit(int status) {
    _exitStatus = _exitStatus.value_or(status);
}

void App::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) {
        return;
    }
    // Components hear of it before the flush, so that preferences they change in response are
    // written too.
    Scene::NotifyPause(paused);
    if (paused) {
        Preferences::Instance().Flush();
    }
}

void App::SetFocused(bool focused) {
    // The app starts out focused, so a first SetFocused(true) does nothing.
    if (std::exchange(_focused, focused) == focused) {
        return;
    }
    Scene::NotifyFocus(focused);
    if (!focused) {
        Preferences::Instance().Flush();
    }
}

} // namespace Kivo
