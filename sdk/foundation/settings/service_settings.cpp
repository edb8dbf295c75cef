/*
 * Fills the back-end, analytics and attribution structs from JSON, one overload for each, with
 * keys spelled exactly like the fields. A key the asset leaves out keeps the default from the
 * header, such as 604800 for tokenValidTime.
 */
#include "sdk/foundation/settings/service_settings.h"

namespace Kivo {

void ReadJson(const Json& json, VXMSetting& setting) {
    ReadMember(json, "appID", setting.appID);
    ReadMember(json, "tokenValidTime", setting.tokenValidTime);
    ReadMember(json, "bundleId", setting.bundleId);
    ReadMember(json, "fbAppId", setting.fbAppId);
    ReadMember(json, "fbClientToken", setting.fbClientToken);
    ReadMember(json, "cdnHost", setting.cdnHost);
    ReadMember(json, "usingUUID", setting.usingUUID);
}

void ReadJson(const Json& json, AdjustEvent& event) {
    ReadMember(json, "EventName", event.EventName);
    ReadMember(json, "AndroidToken", event.AndroidToken);
    ReadMember(json, "IOSToken", event.IOSToken);
}

// The three "enalbe" flags default to true, so switching a service off takes an explicit false
// under that exact spelling. The entries of adjustEventList have the shape that the AdjustEvent
// overload reads.
void ReadJson(const Json& json, AnalyticsSetting& setting) {
    ReadMember(json, "levelEndSuccessNum", setting.levelEndSuccessNum);
    ReadMember(json, "enalbeFirebaseAnalytics", setting.enalbeFirebaseAnalytics);
    ReadMember(json, "enalbeFacebookAnalytics", setting.enalbeFacebookAnalytics);
    ReadMember(json, "enalbeAdjustAnalytics", setting.enalbeAdjustAnalytics);
    ReadMember(json, "adjustEventList", setting.adjustEventList);
}

void ReadJson(const Json& json, AdjustSetting& setting) {
    ReadMember(json, "androidAppToken", setting.androidAppToken);
    ReadMember(json, "iOSAppToken", setting.iOSAppToken);
}

} // namespace Kivo
