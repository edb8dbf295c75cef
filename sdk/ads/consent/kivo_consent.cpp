/*
 * Starts a consent request and handles its answer. StartConsent stores the handler and the rule,
 * registers a listener with the shared plug-in receiver and asks the platform's agent. The answer
 * comes back as JSON text to OnSDKCallback, which retires a registration, passes the user's
 * purposes to GoogleDMAHelper and then gives the status to the handler. What is shared between
 * request and answer lives in one State slot.
 */
#include "sdk/ads/consent/kivo_consent.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "sdk/ads/consent/consent_agents.h"
#include "sdk/ads/consent/google_dma_helper.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/runtime/kivo_sdk_callback.h"

namespace Kivo {
namespace {

constexpr std::string_view ConsentAction = "gdpr";

// There is one handler, one rule and one agent for however many requests are waiting. A new
// StartConsent replaces the handler and the rule, so an answer still due to an earlier request is
// handled with the newer ones.
struct State {
    Listener<std::int32_t> onCompleteHandler;
    std::unique_ptr<IConsentAgent> _agent;
    std::string _dmaMapRule;
    bool _enableCountryCheck = true;
    /// One for each StartConsent that awaits its answer, oldest first.
    std::vector<Listener<const std::string&>> _registrations;
};

struct Answer {
    std::int32_t status = 0;
    std::string text;
};

std::unique_ptr<IConsentAgent> CreateAgent() {
    switch (CurrentAgentPlatform()) {
        case AgentPlatform::Android: return std::make_unique<ConsentAgentAndroid>();
        case AgentPlatform::IOS: return std::make_unique<ConsentAgentIOS>();
        case AgentPlatform::Editor: break;
    }
    // The editor leaves the switch by break and gets the stub, as would a platform value that no
    // case names.
    return std::make_unique<ConsentAgentStub>();
}

std::string MemberText(const Json& json, std::string_view key) {
    const Json* member = FindMember(json, key);
    return member ? JsonText(*member) : "";
}

/// All plug-ins answer through the same receiver.
bool IsFromAnotherPlugin(const std::string& msg) {
    try {
        const std::string action = MemberText(ParseJson(msg), "action");
        return !action.empty() && action != ConsentAction;
    } catch (const JsonError&) {
        return false;
    }
}

/// Absent for anything but a consent answer, a text that is no JSON object included: such a text is the
/// plug-in's fault, not a crash of the game, so it is only logged.
std::optional<Answer> ReadAnswer(const std::string& msg) {
    Json json;
    try {
        json = ParseJson(msg);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!json.is_object()) {
        return std::nullopt;
    }
    const Json* data = FindMember(json, "data");
    if (MemberText(json, "action") != ConsentAction || !data || !data->is_object()) {
        return std::nullopt;
    }
    // A status that is missing or not a number becomes 0. The answer still counts as valid:
    // {"action":"gdpr","data":{}} gives status 0 and an empty text.
    return Answer{Text::Parse<std::int32_t>(MemberText(*data, "status")).value_or(0),
                  MemberText(*data, "msg")};
}

// Passes on the status of a readable answer and returns. An unusable one is logged, gives the
// handler 0 so that the caller is not left waiting, and then clears the handler.
void ReportAnswer(State& state, const std::string& msg) {
    std::int32_t status = 0;
    try {
        if (const std::optional<Answer> answer = ReadAnswer(msg)) {
            status = answer->status;
            Debug::Log(Format("{0} ---  status: {1}    msg: {2}", KivoConsent::Tag, status,
                              MaskSecrets(answer->text)));
            state.onCompleteHandler(status);
            return;
        }
    } catch (const std::exception& error) {
        KivoConsent::LogException(error);
    }
    Debug::LogError(Format("{0} Parse callback Error", KivoConsent::Tag));
    state.onCompleteHandler(status);
    state.onCompleteHandler = nullptr;
}

} // namespace

void KivoConsent::StartConsent(std::function<void(std::int32_t)> onComplete, const std::string& deviceId,
                               std::int32_t debugGeography, const std::string& dmaMapRule,
                               bool enableCountryCheck) {
    Debug::Log(
        Format("{0} --- KivoConsent::StartConsent [{1}] - deviceId:[{2}]  debugGeography:[{3}]  "
               "dmaMapRule:[{4}]  enableCountryCheck:[{5}]",
               Tag, Version, MaskSecrets(deviceId), debugGeography, dmaMapRule, enableCountryCheck));

    // The state and the registration are complete before the request goes out, so an answer finds
    // its handler and rule however soon it comes.
    State& state = Slot<State>();
    state._dmaMapRule = dmaMapRule;
    state.onCompleteHandler = std::move(onComplete);
    state._enableCountryCheck = enableCountryCheck;

    // A lambda equals no other listener, so each registration can remove exactly itself.
    state._registrations.emplace_back([](const std::string& msg) { OnSDKCallback(msg); });
    KivoSDKCallback::AddCallback(state._registrations.back());

    // -1 stands for no choice and is sent as 1; other values, 0 included, go through unchanged.
    Agent().RequestGDPR(deviceId, debugGeography == -1 ? 1 : debugGeography);
}

void KivoConsent::LogException(const std::exception& ex) {
    Analytics::LogCrashlytics(ex);
}

// Creates the agent at first use and keeps it, so Init runs once, before the first request. It
// names the KivoSDKCallback object and method as the receiver, which is how answers reach the
// registered listeners.
IConsentAgent& KivoConsent::Agent() {
    std::unique_ptr<IConsentAgent>& agent = Slot<State>()._agent;
    if (!agent) {
        agent = CreateAgent();
        agent->Init(std::string(KivoSDKCallback::ObjectName), std::string(KivoSDKCallback::MethodName));
    }
    return *agent;
}

void KivoConsent::OnSDKCallback(const std::string& msg) {
    // This check comes first, so that another plug-in's message does not use up the registration
    // of a waiting request.
    if (IsFromAnotherPlugin(msg)) {
        return;
    }
    State& state = Slot<State>();
    // front() needs a non-empty list, so this may run only while a StartConsent is waiting. The
    // listener is removed from the receiver before it is erased here, because the removal needs
    // its value.
    KivoSDKCallback::RemoveCallback(state._registrations.front());
    state._registrations.erase(state._registrations.begin());

    // The consent modes are reported before the handler runs, so code that starts from the handler
    // finds them already set. This happens even when the answer proves unreadable, since the
    // purposes come from the agent and not from the message.
    GoogleDMAHelper::SetDMAStatus(Agent().GetPurposesValue(), state._dmaMapRule, state._enableCountryCheck);
    Debug::Log(Format("{0} get callback msg:\n{1}", Tag, MaskSecrets(msg)));
    ReportAnswer(state, msg);
}

} // namespace Kivo
