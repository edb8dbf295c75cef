#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/android_bridge.h"

namespace Kivo {

/// The platform's side of the consent flow. Main thread.
class IConsentAgent {
public:
    virtual ~IConsentAgent() = default;

    /// Names the scene object, and its method, that the answer is sent to.
    virtual void Init(const std::string& objectName, const std::string& callbackName) = 0;
    virtual void RequestGDPR(const std::string& deviceId = "", std::int32_t debugGeography = -1) = 0;
    /// The user's choice, "1" or "0" for each purpose; empty when there is none.
    virtual std::string GetPurposesValue() = 0;
};

/// Calls the publisher's consent plug-in. When that is missing, Init reports it and the rest does nothing.
class ConsentAgentAndroid final : public IConsentAgent {
public:
    static constexpr std::string_view ConsentAndroidClassName = "com.kivo.quorl.consent.Consent";

    void Init(const std::string& objectName, const std::string& callbackName) override;
    void RequestGDPR(const std::string& deviceId = "", std::int32_t debugGeography = -1) override;
    std::string GetPurposesValue() override;

private:
    std::shared_ptr<IAndroidClass> _plugin;
};

/// The agent where there is no plug-in. It answers no request by itself.
class ConsentAgentStub final : public IConsentAgent {
public:
    static constexpr std::string_view Tag = "[Stub]";
    static constexpr std::int32_t DebugStatusCode = 3;
    static constexpr std::string_view DebugMessage = "You have already obtained the consent.";
    static constexpr std::string_view callbackMsgFmt =
        R"({"action":"gdpr", "data": {"status":$0, "msg":"$1" }})";

    void Init(const std::string& objectName, const std::string& callbackName) override;
    void RequestGDPR(const std::string& deviceId = "", std::int32_t debugGeography = -1) override;
    std::string GetPurposesValue() override { return ""; }

    /// Sends the debug status and message to the receiver 2 seconds from now, as a plug-in would.
    void SendCannedAnswer() const;

private:
    std::string _objName;
    std::string _callbackName;
};

/// iOS has no consent plug-in.
class ConsentAgentIOS final : public IConsentAgent {
public:
    void Init(const std::string& /*objectName*/, const std::string& /*callbackName*/) override {}
    void RequestGDPR(const std::string& /*deviceId*/ = "", std::int32_t /*debugGeography*/ = -1) override {}
    std::string GetPurposesValue() override { return ""; }
    std::string GetRegionCode() const { return ""; }
};

} // namespace Kivo
