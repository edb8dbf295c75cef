#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/date_time.h"

namespace Kivo {

/// Gives the mediation targeting keywords about users who were new when they were first seen: their
/// lifetime bucket, whether they pay, and the app version. Main thread.
class KeywordsManager {
public:
    static constexpr std::string_view Version = "0.4.0";
    static constexpr std::string_view Tag = "[KWM]";

    static KeywordsManager& Instance();

    /// Call before the ad service starts: the keywords are sent when the mediation has initialised.
    /// Throws JsonError when the remote switch is unreadable.
    static void Install(bool isIAPUser = false, std::int32_t finishedLevels = 0);

    /// Whether the user is a target. One with fewer than 3 finished levels is marked as one for good.
    static bool CheckTargetUser(std::int32_t finishedLevels);

    /// The days since the first start, brought down to the lifetime scale.
    static std::int32_t CurrentLT();

    /// In UTC. The first read stores the current time.
    static DateTime FirstInstallDate();
    static void SetFirstInstallDate(DateTime date);
    static DateTime UTCNow();

    static bool IsUserMarked();
    static void SetIsUserMarked(bool marked);
    static bool IsIapUser();
    static void SetIsIapUser(bool paying);

    /// Ticks are 100 nanoseconds, counted from the local midnight that began 1970.
    static std::int64_t DateToTicks(DateTime date);
    static DateTime TicksToDate(std::int64_t stamp);

    /// The waterfall of the format's last loaded or failed ad; "null" before the first.
    static std::string BadsWaterfallName() { return Instance()._badsWaterfallName; }
    static std::string IadsWaterfallName() { return Instance()._iadsWaterfallName; }
    static std::string RadsWaterfallName() { return Instance()._radsWaterfallName; }

private:
    void Init();

    std::string _badsWaterfallName = "null";
    std::string _iadsWaterfallName = "null";
    std::string _radsWaterfallName = "null";
};

} // namespace Kivo
