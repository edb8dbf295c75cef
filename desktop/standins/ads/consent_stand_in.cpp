/*
 * Answers the consent plug-in's calls by name and sends the user's choice back as a message to a
 * scene object. The first call must be initSDK, since it stores the object and method that the
 * message goes to. A choice made in the dialog is kept in the preferences, from which later
 * requests and value queries read it.
 */
#include "desktop/standins/ads/consent_stand_in.h"

#include "desktop/standins/device_profile.h"
#include "desktop/standins/placeholder.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/display.h"

namespace Kivo {
namespace {

constexpr std::string_view ChoiceKey = "standin.consent.purposes";
constexpr std::string_view AllAccepted = "11111111111";
constexpr std::string_view AllRefused = "00000000000";

} // namespace

AndroidValue ConsentStandIn::Invoke(std::string_view member, const AndroidArguments& arguments) {
    if (member == "initSDK") {
        _objectName = Argument(arguments, 0).As<std::string>();
        _methodName = Argument(arguments, 1).As<std::string>();
        Record(member, {{"object", _objectName}, {"method", _methodName}});
        return {};
    }
    if (member == "requestGDPR") {
        Record(member, {{"deviceId", Argument(arguments, 0).As<std::string>()},
                        {"debugGeography", Argument(arguments, 1).As<std::int32_t>()}});
        RequestConsent();
        return {};
    }
    if (member == "getDMAValue") {
        Record(member);
        return Purposes();
    }
    NoSuchMember(member);
}

// Silence comes before all else, so no dialog opens then. A "purposes" setting counts as a choice
// even when it is an empty text, because only null means unset. Without a display the answer goes
// out but no choice is stored.
void ConsentStandIn::RequestConsent() {
    if (ReplyTo("requestGDPR") == Reply::Silent) {
        return;
    }
    const bool hasChosen = Preferences::Instance().HasKey(ChoiceKey) ||
                           !DeviceProfile::Instance().Get(Name(), "purposes").IsNull();
    if (hasChosen || !Services::Find<IDisplay>()) {
        SendAnswer();
        return;
    }
    const auto choose = [this](std::string_view purposes) {
        // The button holds a shared pointer to this object, as the dialog may outlive its other
        // owners. Holding a string_view is fine because both choices are constants.
        return [this, keepAlive = shared_from_this(), purposes] {
            Preferences::Instance().SetString(ChoiceKey, purposes);
            SendAnswer();
        };
    };
    ShowPlaceholder("test_consent",
                    "TEST CONSENT DIALOG\n\nMay this game use your data\nfor ads and analytics?",
                    {{"Refuse", choose(AllRefused)}, {"Accept", choose(AllAccepted)}});
}

void ConsentStandIn::SendAnswer() const {
    // Doubled braces are the format's way to write one brace. With status 3 the data begins
    // {"status":3.
    Scene::SendMessage(_objectName, _methodName,
                       Format(R"({{"action":"gdpr","data":{{"status":{0},"msg":"The user has answered."}}}})",
                              IntSetting("status", 3)));
}

std::string ConsentStandIn::Purposes() const {
    // The setting wins over the saved choice, and full acceptance is the last resort.
    return TextSetting("purposes", Preferences::Instance().GetString(ChoiceKey, AllAccepted));
}

} // namespace Kivo
