/*
 * Defines the record of one ad event for the status monitor, the enums that classify it, and the
 * constants for the monitor's look and timing.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/core/clock.h"

namespace Kivo {

// ToString uses the values of this enum and the next as indexes into its name lists, so a new
// value needs a name at the same position there.
enum class AdType { Banner, Interstitial, Rewarded };
enum class AdStatusType { NotReady, Loading, Loaded, LoadFailed, DisplayFailed, Closed, Paid, Clicked };

std::string_view ToString(AdType type);
std::string_view ToString(AdStatusType status);

struct AdStatusConsts {
    static constexpr std::size_t MaxInfoCount = 20;
    // The colours are six hex digits without a leading #.
    static constexpr std::string_view ColorGreen = "88FF00";
    static constexpr std::string_view ColorRed = "FF0000";
    static constexpr std::string_view ColorGray = "747474";
    static constexpr std::string_view ColorYellow = "FFE700";
    // The opacity at rest. A click or a drag raises it to 1.
    static constexpr float MonitorStartAlpha = 0.72F;
    // Counted in real time from the last click or the end of the last drag.
    static constexpr Seconds MonitorStayTime{5.0};
};

/// One ad event, as the monitor recorded it.
struct AdStatusInfo {
    std::string adUnitId;
    AdType adType = AdType::Banner;
    AdStatusType status = AdStatusType::NotReady;
    /// The error message of a failure.
    std::string info;
    /// Local time.
    DateTime date;
    std::string network;
    // Not included in ToLogString.
    std::string creativeId;
    double revenue = 0;
    std::string waterfall;
    std::string format;

    std::string ToLogString() const;
};

struct AdStatusModel {
    /// The monitor text last built.
    std::string monitorInfo;
};

} // namespace Kivo
