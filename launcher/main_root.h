#pragma once

#include <string_view>

#include "platform/engine/scene/component.h"

namespace Kivo {

/// The boot scene's component: it shows the patch window, brings the asset package up to date and replaces
/// the boot scene with the game's first scene.
class MainRoot final : public Component {
public:
    /// The location, in the default package, of the game's first scene.
    static constexpr std::string_view FirstScene = "SampleScene";

    static void Describe(TypeBuilder<MainRoot>& type);

    /// 是否打开测试节点. Goes on the patch operation's blackboard as "IsTest".
    bool isTest = false;

private:
    void OnStart() override;
};

/// Marks the start-up tools in a scene. It has no state and no behaviour.
class EditorTools final : public Component {};

} // namespace Kivo
