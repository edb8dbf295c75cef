/*
 * Takes the consent text from SetDMAStatus and sorts out whether it is a string of purposes at
 * all. If it is, a rule maps the purposes to four modes, which go to Firebase as a consent map and
 * to Adjust as single digits. If not, only Adjust is told. The last outcome is stored in the
 * preferences and compared with the new one, so that repeated results are not reported to
 * analytics again.
 */
#include "sdk/ads/consent/google_dma_helper.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/services/adjust.h"
#include "platform/services/firebase/analytics.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics.h"

namespace Kivo {
namespace {

constexpr std::string_view DmaResultKey = "DmaResult";
constexpr std::string_view NotEea = "not_eea";
constexpr std::size_t PurposeCount = 11;

/// In the order of a rule's parts and of an outcome's characters.
constexpr std::array Modes{FirebaseConsentType::AdStorage, FirebaseConsentType::AnalyticsStorage,
                           FirebaseConsentType::AdPersonalization, FirebaseConsentType::AdUserData};

// The text itself is the only evidence: "1011" counts as a user in the EEA, while an empty text or
// "1x" does not.
bool IsUserInEEACountry(std::string_view value) {
    return !value.empty() && value.find_first_not_of("01") == std::string_view::npos;
}

// Each purpose joined by '&' must be granted. Purposes count from 1 and characters from 0, so
// "3&4" looks at purposes[2] and purposes[3]. A term that is no number becomes 0, which fails the
// range check and refuses the mode, as does a number past the end.
bool IsGranted(std::string_view purposes, std::string_view rulePart) {
    if (rulePart.empty() || rulePart == "0") {
        return true;
    }
    const std::vector<std::string> terms = Text::Split(rulePart, '&');
    return std::all_of(terms.begin(), terms.end(), [purposes](const std::string& term) {
        const std::size_t number = Text::Parse<std::size_t>(term).value_or(0);
        return number >= 1 && number <= purposes.size() && purposes[number - 1] == '1';
    });
}

// With the default rule "1,0,3&4,1&7" and purposes 10110000000, the first three modes are granted
// and the fourth is denied because purpose 7 is 0.
FirebaseConsent ApplyPurposesRules(std::string_view purposes, std::string_view mapRules) {
    const std::string_view rule = mapRules.empty() ? GoogleDMAHelper::DefaultMapRules : mapRules;
    const std::vector<std::string> parts = Text::Split(Text::ReplaceAll(rule, " ", ""), ',');

    FirebaseConsent consent;
    for (std::size_t position = 0; position < Modes.size(); ++position) {
        // The count is checked first, which also keeps parts[position] within range. A rule of the
        // wrong length thus denies even the modes whose parts could be read.
        const bool granted = parts.size() == Modes.size() && IsGranted(purposes, parts[position]);
        consent[Modes[position]] = granted ? FirebaseConsentStatus::Granted : FirebaseConsentStatus::Denied;
    }
    return consent;
}

// Writes one digit for each mode in the order of Modes, so the example above becomes "1110".
// SetDMAStatus picks digits by position and depends on this order.
std::string ApplyGoogleMapRule(const FirebaseConsent& consentData) {
    std::string outcome;
    for (const FirebaseConsentType mode : Modes) {
        outcome += consentData.at(mode) == FirebaseConsentStatus::Granted ? '1' : '0';
    }
    return outcome;
}

// The defaults serve users outside the EEA, for whom both options are sent as granted.
void ReportAdjustDMAValue(bool isEEAUser, const std::string& personalization = "1",
                          const std::string& userData = "1") {
    constexpr const char* Partner = "google_dma";
    AdjustThirdPartySharing sharing;
    sharing.addGranularOption(Partner, "eea", isEEAUser ? "1" : "0");
    sharing.addGranularOption(Partner, "ad_personalization", personalization);
    sharing.addGranularOption(Partner, "ad_user_data", userData);
    Services::Get<IAdjust>().trackThirdPartySharing(sharing);
}

/// Stores the result, and tells whether it differs from the last one.
bool UpdateResult(std::string_view result) {
    if (GoogleDMAHelper::DmaResult() == result) {
        return false;
    }
    GoogleDMAHelper::SetDmaResult(result);
    return true;
}

// The stored outcome decides, not the purposes. Under the default rule 11110010000 and 10110010000
// both give "1111", so going from one to the other sends no event.
void ReportResult(const std::string& purposeStr, const std::string& result) {
    if (UpdateResult(result)) {
        Analytics::TrackEvent("dma_gg", {{"purpose", purposeStr}, {"result", result}},
                              EventSetting{.EnableFirebaseAnalytics = true, .EnableFacebookAnalytics = true});
    }
}

} // namespace

void GoogleDMAHelper::SetDMAStatus(const std::string& value, const std::string& mapRule,
                                   bool /*enableCountryCheck*/) {
    if (!IsUserInEEACountry(value)) {
        Debug::Log(
            Format("{0} --- GoogleDMAHelper:: User is not at EEA countries, purposes: {1}", Tag, value));
        // Adjust hears of a user outside the EEA only when the stored outcome changes. Firebase
        // gets no consent call on this path.
        if (UpdateResult(NotEea)) {
            ReportAdjustDMAValue(false);
        }
        return;
    }

    std::string purposes = value;
    // Brings the text to 11 purposes: "101" becomes 10100000000, so missing purposes count as
    // refused, and characters past the eleventh are cut off.
    purposes.resize(PurposeCount, '0');
    const FirebaseConsent consent = ApplyPurposesRules(purposes, mapRule);
    const std::string outcome = ApplyGoogleMapRule(consent);
    Debug::Log(Format("{0} --- GoogleDMAHelper::SetDMAStatus - status:{1}  result: {2}  rule:{3}", Tag,
                      purposes, outcome, mapRule));

    // Firebase and Adjust are told at each call, even if the outcome is unchanged; only the
    // analytics event depends on a change.
    Services::Get<IFirebaseAnalytics>().SetConsent(consent);
    // Positions 2 and 3 of the outcome are ad personalisation and ad user data; a new order of
    // Modes would have to be followed here.
    ReportAdjustDMAValue(true, outcome.substr(2, 1), outcome.substr(3, 1));
    ReportResult(purposes, outcome);
}

std::string GoogleDMAHelper::DmaResult() {
    return Preferences::Instance().GetString(DmaResultKey);
}

void GoogleDMAHelper::SetDmaResult(std::string_view result) {
    Preferences::Instance().SetString(DmaResultKey, result);
}

} // namespace Kivo
