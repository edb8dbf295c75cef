/*
 * Loads the SDK's settings asset once into shared state and lets callers overwrite parts of it in
 * memory. Instance hands out a pointer to that single copy, so what the Update methods change is
 * seen by later readers. ReadJson at the end maps the asset's sections onto the fields, leaving
 * each section's contents to the overload for its type.
 */
#include "sdk/foundation/settings/kivo_settings.h"

#include <optional>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

// Empty means "not supplied", so a field can be replaced through this helper but not cleared.
void ReplaceUnlessEmpty(std::string& field, std::string_view text) {
    if (!text.empty()) {
        field = text;
    }
}

} // namespace

// The load is the default initializer of State's member, so it runs when the slot builds its
// State. A failed load is kept as an empty optional and reported as null, which callers must test
// for. The pointer leads into the slot, so the caller must not delete it.
KivoSettings* KivoSettings::Instance() {
    struct State {
        std::optional<KivoSettings> asset = Resources::LoadSettings<KivoSettings>("KivoSettings");
    };
    std::optional<KivoSettings>& asset = Slot<State>().asset;
    return asset ? &*asset : nullptr;
}

void KivoSettings::UpdateAppSettings(std::string_view bundleId, std::string_view fbAppId,
                                     std::string_view supportEmail, std::string_view privacyUrl,
                                     std::string_view termsUrl, std::string_view androidStoreUrl,
                                     std::string_view iosStoreUrl, bool usingUUID, std::string_view cdnHost) {
    ReplaceUnlessEmpty(VXMSetting.bundleId, bundleId);
    ReplaceUnlessEmpty(SupportEmail, supportEmail);
    ReplaceUnlessEmpty(PriacyUrl, privacyUrl);
    ReplaceUnlessEmpty(TermsUrl, termsUrl);
    ReplaceUnlessEmpty(AndroidStoreUrl, androidStoreUrl);
    ReplaceUnlessEmpty(IOSStoreUrl, iosStoreUrl);
    ReplaceUnlessEmpty(VXMSetting.fbAppId, fbAppId);
    ReplaceUnlessEmpty(VXMSetting.cdnHost, cdnHost);
    // A bool has no empty value to mean "leave alone". A call that passes just a bundle id
    // therefore sets this to false, the parameter's default, even where the asset had true.
    VXMSetting.usingUUID = usingUUID;
}

void KivoSettings::UpdateAdjustTokens(std::string_view androidToken, std::string_view iosToken) {
    ReplaceUnlessEmpty(AdjustSetting.androidAppToken, androidToken);
    ReplaceUnlessEmpty(AdjustSetting.iOSAppToken, iosToken);
}

// Rows are gathered in a separate list that takes the old one's place at the end, so events are
// replaced, not merged. If rows are given but all are malformed, the list ends up empty.
void KivoSettings::UpdateAdjustEvents(const std::vector<std::string>& events) {
    if (events.empty()) {
        return;
    }
    std::vector<AdjustEvent> list;
    list.reserve(events.size());
    for (const std::string& event : events) {
        // For example, "level_up, abc, def" becomes the name "level_up" with the tokens "abc" and
        // "def". Just the number of parts is checked: a fourth part is ignored, and a blank token
        // is stored as empty.
        const auto parts = Text::Split(event, ',');
        if (parts.size() < 3) {
            Debug::LogWarning(
                Format("Skipped the Adjust event row \"{}\" of adjust_settings.events: a row reads "
                       "NAME,ANDROID_TOKEN,IOS_TOKEN",
                       event));
            continue;
        }
        // A blank after a comma is a writer's habit, never part of a name or a token.
        list.push_back({std::string(Text::Trim(parts[0])), std::string(Text::Trim(parts[1])),
                        std::string(Text::Trim(parts[2]))});
    }
    AnalyticsSetting.adjustEventList = std::move(list);
}

// The keys are the asset's format, down to the spelling of "PriacyUrl". Renaming one here alone
// would leave that value unread and its field at the default.
void ReadJson(const Json& json, KivoSettings& settings) {
    ReadMember(json, "AmazonSetting", settings.AmazonSetting);
    ReadMember(json, "MolocoSetting", settings.MolocoSetting);
    ReadMember(json, "PubmaticSetting", settings.PubmaticSetting);
    ReadMember(json, "TradplusSetting", settings.TradplusSetting);
    ReadMember(json, "CompanyName", settings.CompanyName);
    ReadMember(json, "ProductName", settings.ProductName);
    ReadMember(json, "GameIdentifier", settings.GameIdentifier);
    ReadMember(json, "SupportEmail", settings.SupportEmail);
    ReadMember(json, "PriacyUrl", settings.PriacyUrl);
    ReadMember(json, "TermsUrl", settings.TermsUrl);
    ReadMember(json, "AndroidStoreUrl", settings.AndroidStoreUrl);
    ReadMember(json, "IOSStoreUrl", settings.IOSStoreUrl);
    ReadMember(json, "VXMSetting", settings.VXMSetting);
    ReadMember(json, "AnalyticsSetting", settings.AnalyticsSetting);
    ReadMember(json, "ADSetting", settings.ADSetting);
    ReadMember(json, "AdjustSetting", settings.AdjustSetting);
}

} // namespace Kivo
