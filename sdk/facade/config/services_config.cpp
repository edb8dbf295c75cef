/*
 * Turns the text of a services configuration into typed structs. ReadServicesConfig checks and
 * parses the text, and the reader of the whole configuration fills the sections, each of which has
 * its own ReadJson overload. Unknown keys only cause a warning, while a JsonError drops the whole
 * text, so a caller gets either a complete result or none.
 */
#include "sdk/facade/config/services_config.h"

#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

// Each key is written out as text here, so renaming a field does not change the format, and a new
// field stays at its default until it gets a line of its own.
void ReadJson(const Json& json, KivoAppSettings& settings) {
    ReadMember(json, "app_id", settings.app_id);
    ReadMember(json, "product_name", settings.product_name);
    ReadMember(json, "bundle_id", settings.bundle_id);
    ReadMember(json, "support_email", settings.support_email);
    ReadMember(json, "privacy_url", settings.privacy_url);
    ReadMember(json, "terms_url", settings.terms_url);
    ReadMember(json, "android_store", settings.android_store);
    ReadMember(json, "ios_store", settings.ios_store);
    ReadMember(json, "enable_firebase", settings.enable_firebase);
    ReadMember(json, "enable_facebook", settings.enable_facebook);
    ReadMember(json, "enable_adjust", settings.enable_adjust);
    ReadMember(json, "custom_keystore", settings.custom_keystore);
}

// The defaults in the struct, such as 50 for level_end_success_num, exist only where this section
// does. Without the section, the getters of KivoServicesConfig answer for it, for example with 0
// from Tch02Value.
void ReadJson(const Json& json, KivoParameters& parameters) {
    ReadMember(json, "token_valid_time", parameters.token_valid_time);
    ReadMember(json, "level_end_success_num", parameters.level_end_success_num);
    ReadMember(json, "enable_keywords", parameters.enable_keywords);
    ReadMember(json, "tch_020", parameters.tch_020);
    ReadMember(json, "using_uuid", parameters.using_uuid);
    ReadMember(json, "dma_map_rule", parameters.dma_map_rule);
    ReadMember(json, "dma_country_check", parameters.dma_country_check);
    ReadMember(json, "apple_review", parameters.apple_review);
    ReadMember(json, "enable_errorlog", parameters.enable_errorlog);
    ReadMember(json, "ads_compliance", parameters.ads_compliance);
    ReadMember(json, "cdn_host", parameters.cdn_host);
}

void ReadJson(const Json& json, KivoAdjustSettings& settings) {
    // The position decides the platform: entry 0 is the Android token and entry 1 the iOS one. A
    // list with a single entry therefore leaves iOSToken empty.
    ReadMember(json, "app_token", settings.app_token);
    ReadMember(json, "events", settings.events);
}

void ReadJson(const Json& json, KivoFbSettings& settings) {
    ReadMember(json, "fb_app_id", settings.fb_app_id);
    ReadMember(json, "fb_client_token", settings.fb_client_token);
}

void ReadJson(const Json& json, KivoAdSettings& settings) {
    ReadMember(json, "sdk_key", settings.sdk_key);
    ReadMember(json, "admob_app_id", settings.admob_app_id);
    ReadMember(json, "max_ids_android", settings.max_ids_android);
    ReadMember(json, "max_ids_ios", settings.max_ids_ios);
    ReadMember(json, "amazon_ids_android", settings.amazon_ids_android);
    ReadMember(json, "amazon_ids_ios", settings.amazon_ids_ios);
    ReadMember(json, "pubmatic_ids_android", settings.pubmatic_ids_android);
    ReadMember(json, "pubmatic_ids_ios", settings.pubmatic_ids_ios);
    ReadMember(json, "moloco_ids_android", settings.moloco_ids_android);
    ReadMember(json, "moloco_ids_ios", settings.moloco_ids_ios);
    ReadMember(json, "tradplus_ids_android", settings.tradplus_ids_android);
    ReadMember(json, "tradplus_ids_ios", settings.tradplus_ids_ios);
}

// The sections are optional members, so code that uses one must first check that it is there, as
// the getters of the struct do.
void ReadJson(const Json& json, KivoServicesConfig& config) {
    ReadMember(json, "version", config.version);
    ReadMember(json, "app_settings", config.app_settings);
    ReadMember(json, "parameters", config.parameters);
    ReadMember(json, "adjust_settings", config.adjust_settings);
    ReadMember(json, "fb_settings", config.fb_settings);
    ReadMember(json, "ad_settings", config.ad_settings);
}

std::optional<KivoServicesConfig> ReadServicesConfig(std::string_view text, std::string_view source) {
    // Logs the cause and gives the empty result, so that a failure can be logged and returned in
    // one statement. An empty "kivo_services.json" is logged as "kivo_services.json is not
    // applied: it is empty".
    const auto drop = [source](std::string_view cause) {
        Log::Exception(JsonError(Format("{} is not applied: {}", source, cause)));
        return std::nullopt;
    };
    // Trimming first makes a text of nothing but blanks count as empty, rather than as broken
    // JSON.
    if (Text::Trim(text).empty()) {
        return drop("it is empty");
    }
    try {
        // Local to the try block, so a half-filled configuration is discarded when a later member
        // throws.
        KivoServicesConfig config;
        std::vector<std::string> unknownKeys;
        ParseJson(text, [&config, &unknownKeys](const Json& json) {
            // Must exist before ReadJson runs and be asked after it, because the unknown keys are
            // those that no reader looked up in between.
            const MemberLookups lookups;
            ReadJson(json, config);
            unknownKeys = lookups.Unknown(json);
        });
        // Reached only when the whole text was read, so a dropped text gets its exception line
        // without this warning.
        Resources::WarnOfUnknownKeys(source, unknownKeys);
        return config;
    } catch (const JsonError& error) {
        return drop(error.what());
    }
}

} // namespace Kivo
