#include <cstdint>
#include <optional>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include "bench/bench_app.h"
#include "desktop/standins/install.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/facebook/fb_service.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo::Bench {
namespace {

constexpr std::string_view EventName = "level_end";

/// The same eight values as a ValueMap or as nlohmann's object.
template <class Map>
Map EightValues() {
    return {{"level", 42},
            {"level_name", "crystal_cave"},
            {"item_category", "main"},
            {"success", true},
            {"result", "success"},
            {"duration", 93},
            {"accuracy", 0.875},
            {"score", 125000}};
}

/// The app of a logged-in user, whose four sinks hold their events until Open.
class AnalyticsApp {
public:
    AnalyticsApp() {
        InstallStandIns();
        KivoSettings::Instance()->UpdateAdjustEvents({std::string(EventName) + ",abc123,abc123"});
        VXMConfig::SetVXM_UID("bench-user");
        VXMConfig::SetVXM_AUTH_TOKEN(std::string(200, 'a'));
        VXMConfig::SetFIREBASE_AUTH_TOKEN(std::string(800, 'f'));
        VXMConfig::SetFIREBASE_PUSH_TOKEN(std::string(160, 'p'));
        FBService::Instance()->StartService({});
        _app->Tick();
        Analytics::Init();
        Analytics::InitKivoAnalyticService("");
    }

    static void Open() {
        Analytics::ShouldFlushKivoEvents();
        Analytics::OnFirebaseInitCompleted();
        Analytics::OnAdjustInitComplete();
        Analytics::OnFBInitComplete();
    }

private:
    BenchApp _app;
};

void JsonDumpOfEightValues(benchmark::State& state) {
    const auto values = EightValues<nlohmann::ordered_json>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.dump());
    }
}
BENCHMARK(JsonDumpOfEightValues);

/// Each round copies the values into a new event, and so pays for writing their JSON too.
void EventThroughFourSinks(benchmark::State& state) {
    const AnalyticsApp app;
    AnalyticsApp::Open();
    const auto values = EightValues<ValueMap>();
    for (auto _ : state) {
        Analytics::Track(EventName, values);
    }
}
BENCHMARK(EventThroughFourSinks);

void HoldAndFlushEvents(benchmark::State& state) {
    const auto values = EightValues<ValueMap>();
    std::optional<AnalyticsApp> app;
    for (auto _ : state) {
        state.PauseTiming();
        app.emplace();
        // Both sizes start on fresh pages, as a starting game does; else only the small one would reuse them.
        malloc_trim(0);
        state.ResumeTiming();
        for (std::int64_t held = 0; held < state.range(0); ++held) {
            Analytics::Track(EventName, values);
        }
        AnalyticsApp::Open();
    }
}
BENCHMARK(HoldAndFlushEvents)->Arg(1'000)->Iterations(100);
BENCHMARK(HoldAndFlushEvents)->Arg(100'000)->Iterations(3);

} // namespace
} // namespace Kivo::Bench
