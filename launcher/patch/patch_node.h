#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/async/task.h"
#include "platform/engine/messaging/state_machine.h"
#include "platform/package/package.h"

namespace Kivo {

/// The keys of the patch's blackboard.
namespace PatchKeys {
constexpr std::string_view DefaultPackageName = "DefaultPackageName";
constexpr std::string_view PlayMode = "PlayMode";
constexpr std::string_view HostServerIP = "HostServerIP";
constexpr std::string_view PackageVersion = "PackageVersion";
constexpr std::string_view IsTest = "IsTest";
constexpr std::string_view Downloader = "Downloader";
/// Set when the version request failed, and cleared when a manifest arrives: the patch then loads the code of
/// the version on the device and keeps the cache.
constexpr std::string_view NoNetwork = "NoNetwork";
} // namespace PatchKeys

/// Base of the patch's steps. A step that fails logs why and stays current, until a user request moves on.
class PatchNode : public IStateNode {
public:
    ~PatchNode() override;

    void OnCreate(StateMachine& machine) final { _machine = &machine; }

protected:
    static constexpr Seconds RequestTimeout{60};

    StateMachine& Machine() const { return *_machine; }
    /// The package that the blackboard names.
    Package& CurrentPackage() const;
    /// Starts a routine without waiting for it. It ends with the node at the latest.
    void Start(Task routine);

private:
    StateMachine* _machine = nullptr;
    std::vector<TaskHandle> _routines;
};

} // namespace Kivo
