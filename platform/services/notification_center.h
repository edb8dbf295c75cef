/*
 * Declares how callers reach Android's notifications. An implementation prepares the service,
 * reports whether the user lets the app post, and registers channels that each carry an
 * importance; a constexpr switch turns a permission status into text.
 */
#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Whether the app may post notifications.
enum class PermissionStatus {
    NotRequested,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    RequestPending,
    NotificationsBlockedForApp,
};

constexpr std::string_view ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::Allowed: return "Allowed";
        case PermissionStatus::Denied: return "Denied";
        case PermissionStatus::DeniedDontAskAgain: return "DeniedDontAskAgain";
        case PermissionStatus::RequestPending: return "RequestPending";
        case PermissionStatus::NotificationsBlockedForApp: return "NotificationsBlockedForApp";
    }
    // Reached only by a value cast from a number that names no enumerator, or by a new enumerator
    // that lacks a case above.
    return "Unknown";
}

// The numbers are Android's own importance levels and must keep their values; its level 1 has no
// enumerator here.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

/// Android's notification service. Any thread; its operations throw when the system fails.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;

    virtual void Initialize() = 0;
    virtual PermissionStatus UserPermissionToPost() = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
};

} // namespace Kivo
