#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/foundation/settings/ad_settings.h"
#include "sdk/foundation/settings/service_settings.h"

namespace Kivo {

/// The SDK's settings asset: the packed resource "KivoSettings", a JSON object whose members are named like
/// the fields. A field or section that it leaves out has its defaults. Updates change the loaded copy only.
///
/// The fields have no lock: they belong to the main thread.
struct KivoSettings {
    /// Null when the resource is missing or, with an error line, malformed. Any thread.
    static KivoSettings* Instance();

    const std::string& CdnHost() const { return VXMSetting.cdnHost; }
    bool UsingUUID() const { return VXMSetting.usingUUID; }

    /// An empty text leaves its field alone, but `usingUUID` is always taken.
    void UpdateAppSettings(std::string_view bundleId = "", std::string_view fbAppId = "",
                           std::string_view supportEmail = "", std::string_view privacyUrl = "",
                           std::string_view termsUrl = "", std::string_view androidStoreUrl = "",
                           std::string_view iosStoreUrl = "", bool usingUUID = false,
                           std::string_view cdnHost = "");
    /// An empty token leaves its field alone.
    void UpdateAdjustTokens(std::string_view androidToken, std::string_view iosToken);
    /// Replaces the event list with the texts that read "name,androidToken,iosToken", blanks around the parts
    /// left out; a text of fewer parts is skipped with a warning. Without any text, the list stays.
    void UpdateAdjustEvents(const std::vector<std::string>& events);

    Kivo::AmazonSetting AmazonSetting;
    Kivo::MolocoSetting MolocoSetting;
    Kivo::PubmaticSetting PubmaticSetting;
    AdChannelSettings TradplusSetting;
    std::string CompanyName = "Kivo";
    std::string ProductName = "Default Product";
    std::string GameIdentifier = "com.kivo.default.product";
    std::string SupportEmail = "support@kivo.invalid";
    std::string PriacyUrl;
    std::string TermsUrl;
    std::string AndroidStoreUrl;
    std::string IOSStoreUrl;
    Kivo::VXMSetting VXMSetting;
    Kivo::AnalyticsSetting AnalyticsSetting;
    Kivo::ADSetting ADSetting;
    Kivo::AdjustSetting AdjustSetting;
};

void ReadJson(const Json& json, KivoSettings& settings);

} // namespace Kivo
