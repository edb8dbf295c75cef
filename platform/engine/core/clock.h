#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/engine/core/date_time.h"

namespace Kivo {

using Seconds = std::chrono::duration<double>;

/// Where the app's time comes from. Any thread.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::chrono::nanoseconds Monotonic() const = 0;
    virtual DateTime UtcNow() const = 0;
    /// Local time minus UTC.
    virtual std::chrono::seconds UtcOffset() const = 0;
};

/// A clock that moves only when told to. It starts at 2026-12-20 09:30:05 UTC, in the UTC time zone.
class ManualClock final : public TimeSource {
public:
    ManualClock();

    void Advance(Seconds step);
    /// Moves the wall clock alone, as a user changing the device's date does.
    void SetUtcNow(DateTime now);
    void SetUtcOffset(std::chrono::seconds offset) { _offset = offset; }

    std::chrono::nanoseconds Monotonic() const override { return std::chrono::nanoseconds(_elapsed); }
    DateTime UtcNow() const override;
    std::chrono::seconds UtcOffset() const override { return _offset; }

private:
    std::atomic<std::int64_t> _elapsed{0};
    std::atomic<DateTime> _origin;
    std::atomic<std::chrono::seconds> _offset{};
};

/// The app's time. Reading is for any thread.
class Clock {
public:
    /// Scaled game time since the app started, as of the start of this frame.
    static Seconds Time();
    /// Unscaled time since the app started, as of now.
    static Seconds RealTime();
    static std::int64_t FrameCount();

    static double TimeScale();
    /// 0 holds game time. Throws std::invalid_argument unless the scale is between 0 and 100.
    static void SetTimeScale(double scale);

    static DateTime UtcNow();
    static DateTime LocalNow();
    static DateTime ToLocal(DateTime utc);

private:
    friend class App;
    static void Start();
    static void BeginFrame();
};

} // namespace Kivo
