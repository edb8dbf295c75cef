/*
 * Fills the ad structs from JSON with one ReadJson overload for each plain struct, reading each
 * member by a key spelled like its field. The enclosing AdNetworkSetting is handled by the
 * template in the header, which reads the platform structs as nested members.
 */
#include "sdk/foundation/settings/ad_settings.h"

namespace Kivo {

void ReadJson(const Json& json, ADSetting& setting) {
    ReadMember(json, "SDK_KEY", setting.SDK_KEY);
    ReadMember(json, "Android_Banner_ID", setting.Android_Banner_ID);
    ReadMember(json, "Android_Interstitial_ID", setting.Android_Interstitial_ID);
    ReadMember(json, "Android_Rewarded_ID", setting.Android_Rewarded_ID);
    ReadMember(json, "IOS_Banner_ID", setting.IOS_Banner_ID);
    ReadMember(json, "IOS_Interstitial_ID", setting.IOS_Interstitial_ID);
    ReadMember(json, "IOS_Rewarded_ID", setting.IOS_Rewarded_ID);
}

void ReadJson(const Json& json, AmazonPlatformSetting& setting) {
    ReadMember(json, "appID", setting.appID);
    ReadMember(json, "bannerSlotID", setting.bannerSlotID);
    ReadMember(json, "interSlotID", setting.interSlotID);
    ReadMember(json, "rewardSlotID", setting.rewardSlotID);
}

void ReadJson(const Json& json, MolocoPlatformSetting& setting) {
    ReadMember(json, "bannerTestUnitID", setting.bannerTestUnitID);
    ReadMember(json, "interTestUnitID", setting.interTestUnitID);
    ReadMember(json, "rewardTestUnitID", setting.rewardTestUnitID);
}

void ReadJson(const Json& json, AdChannelUnitIds& ids) {
    ReadMember(json, "bannerUnitID", ids.bannerUnitID);
    ReadMember(json, "interUnitID", ids.interUnitID);
    ReadMember(json, "rewardUnitID", ids.rewardUnitID);
}

// The unit ids and storeUrl sit side by side in one JSON object, so both reads take the same
// `json`. The cast picks the AdChannelUnitIds overload; without it the call would choose this
// function again and recurse without end.
void ReadJson(const Json& json, PubmaticPlatformSetting& setting) {
    ReadJson(json, static_cast<AdChannelUnitIds&>(setting));
    ReadMember(json, "storeUrl", setting.storeUrl);
}

// Unlike the network sections, this one has no "Enable" key to read.
void ReadJson(const Json& json, AdChannelSettings& settings) {
    ReadMember(json, "Android", settings.Android);
    ReadMember(json, "iOS", settings.iOS);
}

} // namespace Kivo
