/*
 * Holds the options of a start-up and builds them through chained setters. The builder writes each
 * value straight into one shared options object, which Build then hands out.
 */
#include "sdk/facade/config/init_config.h"

#include "platform/engine/data/format.h"

namespace Kivo {

KivoSDKInitConfigBuilder KivoSDKInitConfig::Builder() {
    return {};
}

void KivoSDKInitConfig::SetDefaultRemoteData(std::optional<ValueMap> value) {
    // An empty map that is present still replaces the earlier defaults; only an absent one leaves
    // them as they were.
    if (value) {
        _defaultRemoteData = std::move(*value);
    }
}

std::string KivoSDKInitConfig::ToString() const {
    // The same line opens and closes the block.
    const std::string frame = "------- Custom InitConfig -------\n";
    std::string text = frame;
    for (const std::string& line : {
             Format("UseCustomConsent: {0}", UseCustomConsent),
             Format("AutoLoadWhenAdsReady: {0}", AutoLoadWhenAdsReady),
             Format("AutoNotificationPermission: {0}", AutoNotificationPermission),
             Format("AutoRecordFinishedLevels: {0}", AutoRecordFinishedLevels),
             Format("CustomServiceKey: {0}", CustomServiceKey),
             Format("BannerBackgroundColor: {0}", BannerBackgroundColor),
             Format("IsBuyNoAds: {0}", IsBuyNoAds),
             Format("DebugMode: {0}", DebugMode),
             Format("DefaultRemote: Count: {0}", _defaultRemoteData.size()),
         }) {
        text += "\t  " + line + "\n";
    }
    return text + frame;
}

KivoSDKInitConfigBuilder& KivoSDKInitConfigBuilder::SetDefaultRemoteData(std::optional<ValueMap> value) {
    _config->SetDefaultRemoteData(std::move(value));
    return *this;
}

} // namespace Kivo
