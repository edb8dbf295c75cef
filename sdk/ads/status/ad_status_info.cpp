/*
 * Turns a recorded ad event and its enums into text for the log.
 */
#include "sdk/ads/status/ad_status_info.h"

#include <array>

#include "platform/engine/data/format.h"

namespace Kivo {

std::string_view ToString(AdType type) {
    // The enum's value is the index, so the order must match: Rewarded is 2 and gives the third
    // name. A value beyond the list makes at() throw std::out_of_range.
    constexpr std::array Names{"Banner", "Interstitial", "Rewarded"};
    return Names.at(static_cast<std::size_t>(type));
}

std::string_view ToString(AdStatusType status) {
    // The same order rule holds here: Paid is 6 and gives the seventh name.
    constexpr std::array Names{"NotReady",      "Loading", "Loaded", "LoadFailed",
                               "DisplayFailed", "Closed",  "Paid",   "Clicked"};
    return Names.at(static_cast<std::size_t>(status));
}

std::string AdStatusInfo::ToLogString() const {
    return Format("[{0}] {1}:{2}\tid:{3}\tname:{4}\tnetwork{5}\trevenue:{6}\twaterfall:{7}\tinfo:{8}",
                  FormatDateTime(date, "%y-%m-%d %H:%M:%S"), adType, status, adUnitId, format, network,
                  revenue, waterfall, info);
}

} // namespace Kivo
