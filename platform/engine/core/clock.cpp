/*
 * Keeps game time, real time and the frame count on top of one replaceable time source. Game time
 * and the frame count move only in BeginFrame, so everything in a frame sees the same values,
 * whereas RealTime and UtcNow ask the source at each call.
 */
#include "platform/engine/core/clock.h"

#include <ctime>
#include <stdexcept>

#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

using namespace std::chrono;

class SystemTime final : public TimeSource {
public:
    nanoseconds Monotonic() const override { return steady_clock::now().time_since_epoch(); }
    DateTime UtcNow() const override { return floor<milliseconds>(system_clock::now()); }
    seconds UtcOffset() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        return seconds(localtime_r(&now, &local) ? local.tm_gmtoff : 0);
    }
};

// Game time is summed in whole nanoseconds, so ten steps of 0.1 s are exactly one second.
struct ClockState {
    // The initializers of `start` and `lastFrame` depend on this member, so it must stay ahead of
    // them.
    std::shared_ptr<TimeSource> source =
        App::Options().clock ? App::Options().clock : std::make_shared<SystemTime>();
    nanoseconds start = source->Monotonic();
    nanoseconds lastFrame = start;
    std::atomic<std::int64_t> gameTime{0};
    std::atomic<std::int64_t> frame{0};
    std::atomic<double> scale{1};
};

} // namespace

ManualClock::ManualClock() : _origin(sys_days(2026y / December / 20) + 9h + 30min + 5s) {}

void ManualClock::Advance(Seconds step) {
    _elapsed += round<nanoseconds>(step).count();
}

void ManualClock::SetUtcNow(DateTime now) {
    // Only the origin moves, so the monotonic reading does not jump. At a reading of 5 s, setting
    // 12:00:00 stores 11:59:55, and UtcNow adds the 5 s back.
    _origin = now - floor<milliseconds>(Monotonic());
}

DateTime ManualClock::UtcNow() const {
    return _origin.load() + floor<milliseconds>(Monotonic());
}

void Clock::Start() {
    Slot<ClockState>();
}

void Clock::BeginFrame() {
    auto& state = Slot<ClockState>();
    const nanoseconds now = state.source->Monotonic();
    // A step of 16 ms at scale 0.5 adds 8 ms; at scale 0 game time stands still while frames go on
    // counting. The present scale applies to the whole step since the last frame.
    state.gameTime += round<nanoseconds>((now - state.lastFrame) * state.scale.load()).count();
    state.lastFrame = now;
    ++state.frame;
}

Seconds Clock::Time() {
    return nanoseconds(Slot<ClockState>().gameTime);
}

Seconds Clock::RealTime() {
    const auto& state = Slot<ClockState>();
    return state.source->Monotonic() - state.start;
}

std::int64_t Clock::FrameCount() {
    return Slot<ClockState>().frame;
}

double Clock::TimeScale() {
    return Slot<ClockState>().scale;
}

void Clock::SetTimeScale(double scale) {
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(scale >= 0 && scale <= 100)) {
        throw std::invalid_argument("The time scale must be between 0 and 100");
    }
    Slot<ClockState>().scale = scale;
}

DateTime Clock::UtcNow() {
    return Slot<ClockState>().source->UtcNow();
}

DateTime Clock::LocalNow() {
    return ToLocal(UtcNow());
}

DateTime Clock::ToLocal(DateTime utc) {
    return utc + Slot<ClockState>().source->UtcOffset();
}

} // namespace Kivo
