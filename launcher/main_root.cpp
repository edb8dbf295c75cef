#include "launcher/main_root.h"

#include <stdexcept>

#include "launcher/patch/patch_operation.h"
#include "platform/engine/core/log.h"
#include "platform/engine/messaging/message_bus.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/packages.h"

namespace Kivo {
namespace {

constexpr int FirstScenePriority = 100;

Task Boot(bool isTest) {
    MessageBus::Initialize();
    Packages::Initialize();
    if (!Scene::InstantiateResource("PatchWindow")) {
        throw std::runtime_error("The packed resource \"PatchWindow\" is missing or malformed");
    }

    const auto patch = std::make_shared<PatchOperation>(isTest);
    Packages::StartOperation(patch);
    co_await patch;

    Debug::Log("start scene");
    Package& package = Packages::GetPackage("DefaultPackage");
    Packages::SetDefaultPackage(package);
    const auto firstScene = package.LoadScene(std::string(MainRoot::FirstScene), FirstScenePriority);
    co_await firstScene;
}

} // namespace

void MainRoot::Describe(TypeBuilder<MainRoot>& type) {
    type.Field("isTest", &MainRoot::isTest);
}

void MainRoot::OnStart() {
    StartTask(Boot(isTest));
}

} // namespace Kivo
