#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/event.h"

namespace Kivo {

/// The answers to a permission request. One is raised with the permission's name, on any thread.
struct PermissionCallbacks {
    Event<const std::string&> PermissionGranted;
    Event<const std::string&> PermissionDenied;
    Event<const std::string&> PermissionDeniedAndDontAskAgain;
};

/// Android's runtime permissions. Its operations throw when the system fails.
class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    /// Opens the system's dialog.
    virtual void RequestUserPermission(const std::string& permission,
                                       std::shared_ptr<PermissionCallbacks> callbacks) = 0;
};

} // namespace Kivo
