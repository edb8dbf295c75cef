#include "desktop/standins/firebase/messaging_stand_in.h"

namespace Kivo {

Future<std::string> FirebaseMessagingStandIn::GetToken() {
    Record("getToken");
    return Answer("getToken", [this, token = TextSetting("token", "stand-in-push-token")] {
        if (!token.empty()) {
            _tokenReceived.Invoke(token);
        }
        return token;
    });
}

} // namespace Kivo
