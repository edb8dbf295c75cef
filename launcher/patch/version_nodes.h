#pragma once

#include "launcher/patch/patch_node.h"

namespace Kivo {

/// Asks the server for the current version. When that fails the patch goes straight on to load the code of
/// the version on the device.
class FsmUpdatePackageVersion final : public PatchNode {
public:
    void OnEnter() override;

private:
    Task UpdatePackageVersion();
};

/// Fetches and activates the manifest of the version on the blackboard.
class FsmUpdatePackageManifest final : public PatchNode {
public:
    void OnEnter() override;

private:
    Task UpdateManifest();
};

} // namespace Kivo
