#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sdk/ads/consent/kivo_consent.h"

namespace Kivo {

/// Turns the user's per-purpose consent into Google's four consent modes, and reports them to Firebase,
/// Adjust and analytics. Main thread.
class GoogleDMAHelper {
public:
    static constexpr std::string_view Tag = KivoConsent::Tag;

    /// A rule has one part for each of ad storage, analytics storage, ad personalisation and ad user data.
    /// A part lists the purposes, counted from 1, that its mode needs; "0" or nothing needs none.
    static constexpr std::string_view DefaultMapRules = "1,0,3&4,1&7";

    /// The countries of the European Economic Area, as the EU abbreviates them: Greece is "el".
    static constexpr std::array<std::string_view, 30> EEACountryCodes{
        "at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi", "fr", "de", "el", "hu", "ie", "it",
        "lv", "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se", "no", "is", "li"};

    /// `value` has "1" or "0" for each purpose; any other text means a user outside the European Economic
    /// Area. A rule without exactly four parts denies every mode. `enableCountryCheck` has no effect, as
    /// nothing tells the user's country to look up in EEACountryCodes.
    static void SetDMAStatus(const std::string& value, const std::string& mapRule = "",
                             bool enableCountryCheck = false);

    /// The last reported outcome: "not_eea", or "1" or "0" for each mode. Empty on a new installation.
    static std::string DmaResult();
    static void SetDmaResult(std::string_view result);
};

} // namespace Kivo
