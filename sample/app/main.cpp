// The desktop host: what the app shell of a phone does before the launcher takes over.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>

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
}

/// Durably before the app starts, so that a run killed during its first update keeps them.
void SavePreferences(const Options& options) {
    if (options.preferences.empty()) {
        return;
    }
    for (const auto& [key, value] : options.preferences) {
        Preferences::Instance().SetInt(key, value);
    }
    if (!Preferences::Instance().Flush()) {
        throw std::runtime_error(Format("cannot save --pref in the data folder {}", options.data.string()));
    }
}

/// Keeps a second kivo-sample off the folder, where the two would lose each other's saves.
Files::Descriptor LockDataFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    Files::Descriptor lock = Files::Descriptor::Open(folder / "kivo-sample.lock", O_RDWR | O_CREAT, 0600);
    if (!lock.TryLock()) {
        throw std::runtime_error(
            Format("another kivo-sample is running on the data folder {}", folder.string()));
    }
    return lock;
}

void Complain(const std::string& message) {
    std::fprintf(stderr, "kivo-sample: %s\n", message.c_str());
}

int Run(const Options& options) {
    const Files::Descriptor lock = LockDataFolder(options.data);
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
    SavePreferences(options);
    SetUpDevice(options);
    const auto present = OpenWindow(options);

    if (!options.apiHost.empty()) {
        ServerConst::SetApiHost(options.apiHost);
    }
    RegisterLauncherTypes();
    RegisterSdkTypes();
    LoadBootScene();

    const int status = app.Run([&] {
        present();
        if (options.frameTimes) {
            const std::chrono::duration<double, std::milli> time = app.LastFrameDuration();
            PrintLogLine(stdout, LogType::Log,
                         Format("frame {}: {:.3f} ms", Clock::FrameCount(), time.count()));
        }
        if (hasSeenUntil) {
            app.Quit(0);
        } else if (options.timeoutSeconds && Clock::RealTime() >= Seconds(*options.timeoutSeconds)) {
            // Without the text itself, which a script may be looking for in both streams.
            Complain(options.until.empty()
                         ? Format("stopped after the timeout of {} seconds", *options.timeoutSeconds)
                         : Format("no log line contained the --until text within {} seconds",
                                  *options.timeoutSeconds));
            app.Quit(TimeoutStatus);
        }
    });
    // A signal, or the game quitting of itself.
    if (status == 0 && !options.until.empty() && !hasSeenUntil) {
        Complain("quit before a log line contained the --until text");
        return UnfinishedStatus;
    }
    return status;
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
        Kivo::Sample::Complain(error.what());
        return 1;
    }
}
