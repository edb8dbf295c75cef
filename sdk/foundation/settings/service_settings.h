#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/data/json.h"

/// The back-end, analytics and attribution sections of the settings asset.
namespace Kivo {

struct VXMSetting {
    /// The app's id at the publisher's back end.
    std::string appID;
    /// How long an access token holds, in seconds.
    std::int32_t tokenValidTime = 604800;
    std::string bundleId;
    std::string fbAppId;
    std::string fbClientToken;
    std::string cdnHost;
    /// Whether the user's UUID serves as the user's identity.
    bool usingUUID = true;

    const std::string& AppId() const { return appID; }
    std::int32_t TokenValidTime() const { return tokenValidTime; }
    const std::string& AppBundleId() const { return bundleId; }
    const std::string& FacebookAppId() const { return fbAppId; }
    const std::string& FacebookClientToken() const { return fbClientToken; }
};

struct AdjustEvent {
    std::string EventName;
    std::string AndroidToken;
    std::string IOSToken;

    bool operator==(const AdjustEvent&) const = default;
};

struct AnalyticsSetting {
    /// The last play count for which a numbered level-success event is sent.
    std::int32_t levelEndSuccessNum = 50;
    bool enalbeFirebaseAnalytics = true;
    bool enalbeFacebookAnalytics = true;
    bool enalbeAdjustAnalytics = true;
    std::vector<AdjustEvent> adjustEventList;

    std::int32_t LevelEndSuccessNum() const { return levelEndSuccessNum; }
    bool EnalbeFirebaseAnalytics() const { return enalbeFirebaseAnalytics; }
    bool EnalbeFacebookAnalytics() const { return enalbeFacebookAnalytics; }
    bool EnalbeAdjustAnalytics() const { return enalbeAdjustAnalytics; }
    const std::vector<AdjustEvent>& AdjustEventList() const { return adjustEventList; }
};

struct AdjustSetting {
    std::string androidAppToken;
    std::string iOSAppToken;

    const std::string& AndroidAppToken() const { return androidAppToken; }
    const std::string& IOSAppToken() const { return iOSAppToken; }
    const std::string& GetAppToken() const { return androidAppToken; }
};

void ReadJson(const Json& json, VXMSetting& setting);
void ReadJson(const Json& json, AdjustEvent& event);
void ReadJson(const Json& json, AnalyticsSetting& setting);
void ReadJson(const Json& json, AdjustSetting& setting);

} // namespace Kivo
