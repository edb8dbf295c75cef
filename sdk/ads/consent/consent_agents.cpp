/*
 * Carries consent requests to the Android plug-in, or stands in for it with a log line and a
 * canned answer. Init comes first: it finds the plug-in class or stores the receiver's names.
 * Answers do not return from RequestGDPR but reach the named scene object as a message.
 */
#include "sdk/ads/consent/consent_agents.h"

#include "platform/engine/async/task.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "sdk/ads/consent/kivo_consent.h"
#include "sdk/foundation/identity/secrets.h"

namespace Kivo {
namespace {

constexpr std::chrono::milliseconds CannedAnswerDelay{2000};

// The texts are taken by value, because the coroutine still needs them after the caller has
// returned.
Task DeliverLater(std::string objectName, std::string callbackName, std::string message) {
    co_await WaitForRealSeconds(CannedAnswerDelay);
    // The object is looked up after the wait, as it may have gone in the meantime.
    if (!Scene::Find(objectName)) {
        Debug::LogError(Format("{0} Can't find callback object", ConsentAgentStub::Tag));
        co_return;
    }
    Scene::SendMessage(objectName, callbackName, message);
}

} // namespace

void ConsentAgentAndroid::Init(const std::string& objectName, const std::string& callbackName) {
    // Dropped first, so that a failed FindClass leaves no plug-in from an earlier Init and the
    // other methods see null.
    _plugin = nullptr;
    try {
        _plugin = Services::Get<IAndroidBridge>().FindClass(ConsentAndroidClassName);
        _plugin->CallStatic("initSDK", {objectName, callbackName});
    } catch (const std::exception& error) {
        KivoConsent::LogException(error);
    }
}

void ConsentAgentAndroid::RequestGDPR(const std::string& deviceId, std::int32_t debugGeography) {
    if (_plugin) {
        _plugin->CallStatic("requestGDPR", {deviceId, debugGeography});
    }
}

std::string ConsentAgentAndroid::GetPurposesValue() {
    // Without a plug-in the text is empty, which GoogleDMAHelper reads as a user outside the EEA.
    return _plugin ? _plugin->CallStatic("getDMAValue").As<std::string>() : "";
}

void ConsentAgentStub::Init(const std::string& objectName, const std::string& callbackName) {
    _objName = objectName;
    _callbackName = callbackName;
}

void ConsentAgentStub::RequestGDPR(const std::string& deviceId, std::int32_t debugGeography) {
    Debug::Log(Format("{0} Consent Request -> deviceid: {1} debugGeography: {2}", Tag, MaskSecrets(deviceId),
                      debugGeography));
}

// Fills the template's two places, giving "status":3 and the debug message in "msg", and starts
// the delivery without waiting for it.
void ConsentAgentStub::SendCannedAnswer() const {
    const std::string withStatus = Text::ReplaceAll(callbackMsgFmt, "$0", std::to_string(DebugStatusCode));
    Tasks::Start(DeliverLater(_objName, _callbackName, Text::ReplaceAll(withStatus, "$1", DebugMessage)));
}

} // namespace Kivo
