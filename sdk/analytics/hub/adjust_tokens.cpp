#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_line.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {
namespace {

using TokenDict = std::map<std::string, std::string, std::less<>>;

TokenDict InitAdjustEventTokenDict() {
    TokenDict tokens;
    if (const KivoSettings* settings = KivoSettings::Instance()) {
        for (const AdjustEvent& row : settings->AnalyticsSetting.AdjustEventList()) {
            tokens[row.EventName] = row.AndroidToken;
        }
    }
    return tokens;
}

struct AdjustTokens {
    const TokenDict _adjustEventTokenDict = InitAdjustEventTokenDict();
};

} // namespace

std::string Analytics::GetAdjustEventToken(std::string_view eventName) {
    const TokenDict& tokens = Slot<AdjustTokens>()._adjustEventTokenDict;
    const auto found = tokens.find(eventName);
    if (found == tokens.end()) {
        Log::W(TAG, Format("AdjustEventTokenDict 没有添加 event:{0}的Token值", eventName));
        return "";
    }
    return found->second;
}

std::optional<AdjustTrackedEvent> Analytics::CreateAdjustEvent(std::string_view eventName) {
    std::string token = GetAdjustEventToken(eventName);
    if (token.empty()) {
        return std::nullopt;
    }
    Debug::Log(EventLine(FMT_COMPILE("[KA] --- Send Adjust Event: {0}({1})"), eventName, token).View());
    return AdjustTrackedEvent{.token = std::move(token)};
}

} // namespace Kivo
