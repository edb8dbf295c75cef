#pragma once

#include <functional>
#include <string>

namespace Kivo {

/// The words of the notification permission's status.
namespace NotificationStatus {
inline constexpr const char* STATUS_GRANTED = "granted";
inline constexpr const char* STATUS_DENIDED = "denied";
inline constexpr const char* STATUS_NOT_DETERMINED = "not_determined";
inline constexpr const char* STATUS_PROVISIONAL = "provisional";
} // namespace NotificationStatus

using PermissionCallback = std::function<void(const std::string& status)>;

/// The platform's side of NotificationService.
class INotificationAgent {
public:
    virtual ~INotificationAgent() = default;

    virtual void Init() = 0;
    virtual std::string GetStatus() = 0;
    /// Answers from the last known status.
    virtual bool IsAllowed() = 0;
    /// The callback may be absent.
    virtual void RequestPermission(PermissionCallback callback) = 0;

protected:
    /// The status that the last run knew; empty when there is none.
    static std::string SavedNotiPermStatus();
    static void SetSavedNotiPermStatus(const std::string& status);
};

} // namespace Kivo
