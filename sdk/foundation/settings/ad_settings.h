/*
 * Holds the ad unit ids and app keys that the settings asset supplies, grouped by network and
 * platform, and declares the readers that fill them. Network sections derive from AdNetworkSetting
 * and add named accessors that go through its GetPlatform. Accessors return references into the
 * struct, so a result lasts no longer than the setting and changes when its field is rewritten.
 */
#pragma once

#include <string>

#include "platform/engine/data/json.h"

/// The ad sections of the settings asset. Every accessor answers for Android.
namespace Kivo {

// Flat, unlike the network sections: the platform is part of each field name, so the getters pick
// a field directly instead of going through a platform struct.
struct ADSetting {
    /// The key of the mediation SDK.
    std::string SDK_KEY;
    std::string Android_Banner_ID;
    std::string Android_Interstitial_ID;
    std::string Android_Rewarded_ID;
    std::string IOS_Banner_ID;
    std::string IOS_Interstitial_ID;
    std::string IOS_Rewarded_ID;

    const std::string& GetBannerID() const { return Android_Banner_ID; }
    const std::string& GetInterstitialID() const { return Android_Interstitial_ID; }
    const std::string& GetRewardedVideoID() const { return Android_Rewarded_ID; }
};

/// An ad network that can be switched on, with its values for each platform.
template <class Platform>
struct AdNetworkSetting {
    // Off unless the asset turns it on. The accessors don't consult it: they return ids for a
    // disabled network too, so a caller has to test it first.
    bool Enable = false;
    Platform Android;
    Platform iOS;

    // The one place where a network section chooses its platform. AmazonSetting, MolocoSetting and
    // PubmaticSetting read through it, so a change here reaches all their accessors.
    const Platform& GetPlatform() const { return Android; }
};

struct AmazonPlatformSetting {
    std::string appID;
    std::string bannerSlotID;
    std::string interSlotID;
    std::string rewardSlotID;
};

struct AmazonSetting : AdNetworkSetting<AmazonPlatformSetting> {
    const std::string& AppID() const { return GetPlatform().appID; }
    const std::string& BannerSlotID() const { return GetPlatform().bannerSlotID; }
    const std::string& InterSlotID() const { return GetPlatform().interSlotID; }
    const std::string& RewardSlotID() const { return GetPlatform().rewardSlotID; }
};

struct MolocoPlatformSetting {
    std::string bannerTestUnitID;
    std::string interTestUnitID;
    std::string rewardTestUnitID;
};

struct MolocoSetting : AdNetworkSetting<MolocoPlatformSetting> {
    const std::string& BannerTestUnitID() const { return GetPlatform().bannerTestUnitID; }
    const std::string& InterTestUnitID() const { return GetPlatform().interTestUnitID; }
    const std::string& RewardTestUnitID() const { return GetPlatform().rewardTestUnitID; }
};

// Shared by PubmaticPlatformSetting, which extends it, and AdChannelSettings, which holds one for
// each platform. A field added here also needs a line in its ReadJson, which serves both.
struct AdChannelUnitIds {
    std::string bannerUnitID;
    std::string interUnitID;
    std::string rewardUnitID;
};

struct PubmaticPlatformSetting : AdChannelUnitIds {
    std::string storeUrl;
};

struct PubmaticSetting : AdNetworkSetting<PubmaticPlatformSetting> {
    const std::string& StoreUrl() const { return GetPlatform().storeUrl; }
    const std::string& BannerUnitID() const { return GetPlatform().bannerUnitID; }
    const std::string& InterUnitID() const { return GetPlatform().interUnitID; }
    const std::string& RewardUnitID() const { return GetPlatform().rewardUnitID; }
};

// Has no Enable flag, so it does not derive from AdNetworkSetting and chooses its platform in its
// own UnitIds.
struct AdChannelSettings {
    AdChannelUnitIds Android;
    AdChannelUnitIds iOS;

    const AdChannelUnitIds& UnitIds() const { return Android; }
    const std::string& BannerUnitID() const { return UnitIds().bannerUnitID; }
    const std::string& InterUnitID() const { return UnitIds().interUnitID; }
    const std::string& RewardUnitID() const { return UnitIds().rewardUnitID; }
};

void ReadJson(const Json& json, ADSetting& setting);
void ReadJson(const Json& json, AmazonPlatformSetting& setting);
void ReadJson(const Json& json, MolocoPlatformSetting& setting);
void ReadJson(const Json& json, AdChannelUnitIds& ids);
void ReadJson(const Json& json, PubmaticPlatformSetting& setting);
void ReadJson(const Json& json, AdChannelSettings& settings);

// Accepts the derived sections as well: for an AmazonSetting, Platform is deduced from its base as
// AmazonPlatformSetting. A field added to a derived section itself would not be read here and
// would need an overload of its own.
template <class Platform>
void ReadJson(const Json& json, AdNetworkSetting<Platform>& setting) {
    ReadMember(json, "Enable", setting.Enable);
    ReadMember(json, "Android", setting.Android);
    ReadMember(json, "iOS", setting.iOS);
}

} // namespace Kivo
