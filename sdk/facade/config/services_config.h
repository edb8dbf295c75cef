#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"

/// The publisher's services configuration of an app. Fields are named after their JSON keys; the format also
/// serves the publisher's other tools, so the SDK acts on only some of them.
namespace Kivo {

struct KivoAppSettings {
    std::string app_id;
    std::string product_name;
    std::optional<std::string> bundle_id;
    std::string support_email;
    std::string privacy_url;
    std::string terms_url;
    std::string android_store;
    std::string ios_store;
    bool enable_firebase = true;
    bool enable_facebook = true;
    bool enable_adjust = true;
    bool custom_keystore = false;
};

struct KivoParameters {
    std::int32_t token_valid_time = 604800;
    std::int32_t level_end_success_num = 50;
    bool enable_keywords = false;
    /// Above 0, the target of the second ad-revenue milestone.
    double tch_020 = 0;
    bool using_uuid = false;
    std::string dma_map_rule;
    bool dma_country_check = false;
    bool apple_review = false;
    bool enable_errorlog = false;
    /// Makes the ad service wait longer for the consent result.
    bool ads_compliance = false;
    std::string cdn_host;
};

struct KivoAdjustSettings {
    /// Empty when `app_token` has none.
    std::string AndroidToken() const { return app_token.empty() ? "" : app_token[0]; }
    std::string iOSToken() const { return app_token.size() < 2 ? "" : app_token[1]; }

    std::vector<std::string> app_token;
    /// Each is "NAME,ANDROID TOKEN,IOS TOKEN".
    std::vector<std::string> events;
};

struct KivoFbSettings {
    std::string fb_app_id;
    std::string fb_client_token;
};

struct KivoAdSettings {
    std::string sdk_key;
    std::vector<std::string> admob_app_id;
    std::vector<std::string> max_ids_android;
    std::vector<std::string> max_ids_ios;
    std::vector<std::string> amazon_ids_android;
    std::vector<std::string> amazon_ids_ios;
    std::vector<std::string> pubmatic_ids_android;
    std::vector<std::string> pubmatic_ids_ios;
    std::vector<std::string> moloco_ids_android;
    std::vector<std::string> moloco_ids_ios;
    std::vector<std::string> tradplus_ids_android;
    std::vector<std::string> tradplus_ids_ios;
};

struct KivoServicesConfig {
    double Tch02Value() const { return parameters ? parameters->tch_020 : 0; }
    bool IsAdsCompliance() const { return parameters && parameters->ads_compliance; }
    bool DMACountryCheck() const { return parameters && parameters->dma_country_check; }
    std::string DMAMapRule() const { return parameters ? parameters->dma_map_rule : ""; }
    bool KeywordsEnabled() const { return parameters && parameters->enable_keywords; }
    std::string CdnHost() const { return parameters ? parameters->cdn_host : ""; }

    /// The game's own revision number of the configuration; nothing in Kivo uses it.
    std::int64_t version = 0;
    std::optional<KivoAppSettings> app_settings;
    std::optional<KivoParameters> parameters;
    std::optional<KivoAdjustSettings> adjust_settings;
    std::optional<KivoFbSettings> fb_settings;
    std::optional<KivoAdSettings> ad_settings;
};

void ReadJson(const Json& json, KivoAppSettings& settings);
void ReadJson(const Json& json, KivoParameters& parameters);
void ReadJson(const Json& json, KivoAdjustSettings& settings);
void ReadJson(const Json& json, KivoFbSettings& settings);
void ReadJson(const Json& json, KivoAdSettings& settings);
void ReadJson(const Json& json, KivoServicesConfig& config);

/// Reads a configuration text, which may start with a byte-order mark; `source` names it in the log, as
/// "kivo_services.json" does. Absent, with an exception line that names `source` and the cause, for a text
/// that is empty, not JSON or no configuration. Keys that no reader knows are ignored with a warning.
std::optional<KivoServicesConfig> ReadServicesConfig(std::string_view text, std::string_view source);

} // namespace Kivo
