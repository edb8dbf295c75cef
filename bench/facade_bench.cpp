/*
 * Measures the SDK as a game meets it, once at its start and once at rest. The start runs in real
 * time against a port that stays silent, so no answer can shorten or lengthen it. The idle frames
 * run on a manual clock against a local back end, and are timed only after login and ad loading
 * have finished.
 */
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include "bench/bench_app.h"
#include "desktop/standins/install.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "sdk/facade/kivo_sdk.h"
#include "sdk/foundation/backend/server_const.h"
#include "tools/devserver/backend/backend_server.h"

namespace Kivo::Bench {
namespace {

using namespace std::chrono_literals;

constexpr Seconds FrameTime{1.0 / 60};

/// A loopback port that takes connections and never answers them.
class SilentServer {
public:
    // Binding to port 0 lets the system pick a free port, which getsockname then reads back.
    // Nothing calls accept: the kernel completes connections from the listen backlog by itself, so
    // clients connect and then wait.
    SilentServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_socket.Get(), generic, size) != 0 || listen(_socket.Get(), SOMAXCONN) != 0 ||
            getsockname(_socket.Get(), generic, &size) != 0) {
            throw std::system_error(errno, std::generic_category(), "No loopback port");
        }
        _port = ntohs(address.sin_port);
    }

    std::string Host() const { return Format("127.0.0.1:{}", _port); }

private:
    Files::Descriptor _socket{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    std::uint16_t _port = 0;
};

/// The first Init of an installation, with a back end that never answers.
void SdkInit(benchmark::State& state) {
    const SilentServer backend;
    for (auto _ : state) {
        const BenchApp app;
        InstallStandIns();
        ServerConst::SetApiHost(backend.Host());

        const auto start = std::chrono::steady_clock::now();
        KivoSDK::Init();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(SdkInit)->UseManualTime()->Iterations(20);

/// Ten minutes of frames once the SDK has logged in, opened its sinks and loaded its ads.
void SdkIdleFrame(benchmark::State& state) {
    const auto clock = std::make_shared<ManualClock>();
    BenchApp app(clock);
    // Comes after the app because it takes its certificate path from App::Options().
    const BackendServer backend({.caFile = App::Options().caFile});
    InstallStandIns();
    ServerConst::SetApiHost(backend.Host());

    KivoSDK::Init();
    while (Clock::Time() < 30s) {
        clock->Advance(FrameTime);
        app->Tick();
        // The manual clock runs ahead of real work, so each frame waits for the workers; otherwise
        // 30 simulated seconds could pass before a reply arrives.
        while (!Workers::IsIdle()) {
            std::this_thread::yield();
        }
    }
    if (!KivoSDK::FirebaseUser() || !KivoSDK::IsRewardAdReady()) {
        state.SkipWithError("The SDK did not start");
        return;
    }
    KivoSDK::SetBannerAutoRefresh(false); // A frame that loads an ad is not idle.

    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        clock->Advance(FrameTime);
        app->Tick();
    }
    state.counters["allocations"] = static_cast<double>(Allocations() - before);
}
// 36000 frames at 1/60 s each are 600 s, the ten minutes.
BENCHMARK(SdkIdleFrame)->Iterations(36000);

} // namespace
} // namespace Kivo::Bench
