#include "desktop/standins/extras/notifications_stand_in.h"

#include <algorithm>
#include <array>

#include "desktop/standins/device_profile.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/core/app.h"
#include "platform/engine/data/files.h"

namespace Kivo {

namespace {

constexpr std::array Statuses{PermissionStatus::Allowed, PermissionStatus::Denied,
                              PermissionStatus::DeniedDontAskAgain, PermissionStatus::RequestPending,
                              PermissionStatus::NotificationsBlockedForApp};

struct DialogAnswer {
    std::string_view name;
    PermissionStatus status;
    Event<const std::string&> PermissionCallbacks::*event;
};

constexpr std::array<DialogAnswer, 3> DialogAnswers{{
    {"grant", PermissionStatus::Allowed, &PermissionCallbacks::PermissionGranted},
    {"deny", PermissionStatus::Denied, &PermissionCallbacks::PermissionDenied},
    {"denyForever", PermissionStatus::DeniedDontAskAgain,
     &PermissionCallbacks::PermissionDeniedAndDontAskAgain},
}};

/// The user's last answer.
std::filesystem::path KeptAnswerFile() {
    return App::Options().dataFolder / "standins" / "notification_permission";
}

} // namespace

void NotificationsStandIn::Initialize() {
    Record("initialize");
}

PermissionStatus NotificationsStandIn::UserPermissionToPost() {
    if (ReplyTo("userPermissionToPost") == Reply::Fail) {
        throw std::runtime_error(FailureText("userPermissionToPost"));
    }
    return Status();
}

void NotificationsStandIn::RegisterNotificationChannel(const NotificationChannel& channel) {
    Record("registerChannel", {{"id", channel.id},
                               {"name", channel.name},
                               {"description", channel.description},
                               {"importance", static_cast<std::int32_t>(channel.importance)}});
}

bool NotificationsStandIn::HasUserAuthorizedPermission(const std::string& /*permission*/) {
    const PermissionStatus status = Status();
    return status == PermissionStatus::Allowed || status == PermissionStatus::NotificationsBlockedForApp;
}

void NotificationsStandIn::RequestUserPermission(const std::string& permission,
                                                 std::shared_ptr<PermissionCallbacks> callbacks) {
    Record("requestPermission", {{"permission", permission}});
    // After "don't ask again" the system refuses at once and shows nothing.
    if (Status() == PermissionStatus::DeniedDontAskAgain) {
        Workers::Post(
            [permission, callbacks] { callbacks->PermissionDeniedAndDontAskAgain.Invoke(permission); });
        return;
    }
    SetStatus(PermissionStatus::RequestPending);
    const std::string name = TextSetting("answer", "grant");
    for (const DialogAnswer& answer : DialogAnswers) {
        if (answer.name == name) {
            Workers::Post([this, answer, permission, callbacks] {
                SetStatus(answer.status);
                ((*callbacks).*answer.event).Invoke(permission);
            });
        }
    }
}

PermissionStatus NotificationsStandIn::Status() const {
    std::string name = TextSetting("permission");
    if (name.empty()) {
        RunLogged([&name] { name = Files::Read(KeptAnswerFile()).value_or(""); });
    }
    const auto named = [&name](PermissionStatus status) { return ToString(status) == name; };
    const auto* const found = std::find_if(Statuses.begin(), Statuses.end(), named);
    return found == Statuses.end() ? PermissionStatus::NotRequested : *found;
}

void NotificationsStandIn::SetStatus(PermissionStatus status) {
    const std::lock_guard lock(_answerMutex);
    DeviceProfile::Instance().Set(Name(), "permission", ToString(status));
    // A dialog that a kill closes was never answered.
    if (status != PermissionStatus::RequestPending) {
        RunLogged([status] { Files::WriteAtomically(KeptAnswerFile(), ToString(status)); });
    }
}

} // namespace Kivo
