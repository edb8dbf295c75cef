#pragma once

#include <memory>

#include "launcher/patch/patch_node.h"

namespace Kivo {

/// Loads the metadata images and then the gameplay assemblies, one by one in their configured order. Without
/// network the patch then ends at once, keeping the cache as it is.
class FsmHotUpdateDLLs final : public PatchNode {
public:
    void OnEnter() override { Start(HotUpdate()); }

private:
    Task HotUpdate();
};

/// Deletes the cache files of other versions. The patch completes also when that fails.
class FsmClearPackageCache final : public PatchNode {
public:
    void OnEnter() override;

private:
    void Operation_Completed(const AsyncOperation& operation);

    /// After a user request, a clean-up can outlast the patch that started it.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>();
};

/// The patch operation finishes when it finds this node current.
class FsmUpdaterDone final : public PatchNode {};

} // namespace Kivo
