#pragma once

#include <string>
#include <string_view>

#include "desktop/standins/android_stand_in.h"

namespace Kivo {

/// Stand-in for the publisher's consent plug-in. Main thread. Its settings are under "consent":
///
///   - "purposes": the user's choice, "1" or "0" for each purpose, and empty for a user outside the
///     European Economic Area. When it is not set, a user with a display is asked, once for each
///     installation, and one without consents to everything.
///   - "status" (3): the status code of the answer.
///   - "requestGDPR": "silent" never answers.
class ConsentStandIn final : public AndroidClassStandIn {
public:
    static constexpr const char* ClassName = "com.kivo.quorl.consent.Consent";

    ConsentStandIn() : AndroidClassStandIn("consent") {}

private:
    AndroidValue Invoke(std::string_view member, const AndroidArguments& arguments) override;

    void RequestConsent();
    void SendAnswer() const;
    std::string Purposes() const;

    std::string _objectName;
    std::string _methodName;
};

} // namespace Kivo
