#include "desktop/standins/firebase/auth_stand_in.h"

#include "platform/engine/core/app.h"
#include "platform/engine/data/files.h"

namespace Kivo {

namespace {

std::filesystem::path UserFile() {
    return App::Options().dataFolder / "standins" / "auth_user";
}

} // namespace

std::optional<FirebaseUser> FirebaseAuthStandIn::CurrentUser() {
    std::string userId = Files::Read(UserFile()).value_or("");
    if (userId.empty()) {
        return std::nullopt;
    }
    return FirebaseUser{std::move(userId)};
}

Future<> FirebaseAuthStandIn::SignInWithCustomToken(std::string_view /*token*/) {
    Record("signIn");
    return Answer("signIn", [userId = TextSetting("userId", "stand-in-user")] {
        Files::WriteAtomically(UserFile(), userId);
    });
}

} // namespace Kivo
