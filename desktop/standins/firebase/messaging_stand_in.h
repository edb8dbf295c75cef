#pragma once

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/messaging.h"

namespace Kivo {

/// Stand-in for Firebase Cloud Messaging. No message ever arrives of itself. Settings under "messaging": the
/// reply "getToken", and "token" ("stand-in-push-token"), which may be empty.
class FirebaseMessagingStandIn final : public StandIn, public IFirebaseMessaging {
public:
    FirebaseMessagingStandIn() : StandIn("messaging") {}

    Future<std::string> GetToken() override;
    Event<const std::string&>& TokenReceived() override { return _tokenReceived; }
    Event<IFirebaseMessaging&, const PushMessage&>& MessageReceived() override { return _messageReceived; }

private:
    Event<const std::string&> _tokenReceived;
    Event<IFirebaseMessaging&, const PushMessage&> _messageReceived;
};

} // namespace Kivo
