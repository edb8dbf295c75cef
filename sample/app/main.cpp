// The desktop host: what the app shell of a phone does before the launcher takes over.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "launcher/launcher.h"
#include "platform/engine/core/app.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "sample/app/options.h"
#include "sdk/facade/sdk_types.h"
#include "sdk/foundation/backend/server_const.h"

#ifdef KIVO_WINDOW
#include "desktop/window/window.h"
#endif

namespace Kivo::Sample {
namespace {

constexpr int TimeoutStatus = 3;

/// Opens the window if one is wanted and possible, and returns what presents a frame in it.
std::function<void()> OpenWindow([[maybe_unused]] const Options& options) {
#ifdef KIVO_WINDOW
    if (!options.headless && Window::IsAvailable()) {
        return [window = std::make_shared<Window>("Kivo Sample")] { window->Present(); };
    }
#endif
    return [] {};
}

void SetUpDevice(const Options& options) {
    if (!options.device.empty()) {
        try {
            DeviceProfile::Instance().Load(Files::Read(options.device).value_or(""));
        } catch (const JsonError& error) {
            throw std::runtime_error(Format("{}: {}", options.device.string(), error.what()));
        }
    }
    if (!options.journal.empty()) {
        Journal::Instance().WriteTo(options.journal);
    }
    InstallStandIns();
    for (const auto& [key, value] : options.preferences) {
        Preferences::Instance().SetInt(key, value);
    }
}

int Run(const Options& options) {
    std::atomic<bool> hasSeenUntil{false};
    App app({
        .dataFolder = options.data,
        .resourcesFolder = options.resources,
        .caFile = options.caFile,
        .logOutput =
            [&](LogType type, std::string_view line) {
                PrintLogLine(stdout, type, line);
                if (!options.until.empty() && line.find(options.until) != std::string_view::npos) {
                    hasSeenUntil = true;
                }
            },
    });
    SetUpDevice(options);
    const auto present = OpenWindow(options);

    if (!options.apiHost.empty()) {
        ServerConst::SetApiHost(options.apiHost);
    }
    RegisterLauncherTypes();
    RegisterSdkTypes();
    LoadBootScene();

    return app.Run([&] {
        present();
        if (options.frameTimes) {
            const std::chrono::duration<double, std::milli> time = app.LastFrameDuration();
            PrintLogLine(stdout, LogType::Log,
                         Format("frame {}: {:.3f} ms", Clock::FrameCount(), time.count()));
        }
        if (hasSeenUntil) {
            app.Quit(0);
        } else if (options.timeoutSeconds && Clock::RealTime() >= Seconds(*options.timeoutSeconds)) {
            app.Quit(TimeoutStatus);
        }
    });
}

} // namespace
} // namespace Kivo::Sample

int main(int argc, char** argv) {
    // A closed pipe or a file size limit is then a failed write, and the app still shuts down cleanly.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const auto parsed = Kivo::Sample::ParseOptions(argc, argv);
        const int* status = std::get_if<int>(&parsed);
        return status ? *status : Kivo::Sample::Run(std::get<Kivo::Sample::Options>(parsed));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kivo-sample: %s\n", error.what());
        return 1;
    }
}
