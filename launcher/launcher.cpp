#include "launcher/launcher.h"

#include <stdexcept>

#include "launcher/console_to_screen.h"
#include "launcher/gameplay_records.h"
#include "launcher/main_root.h"
#include "launcher/patch_window.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"

namespace Kivo {

void RegisterLauncherTypes() {
    Assembly& assembly = TypeRegistry::Instance().GetOrAddAssembly("Kivo.Launcher");
    assembly.Add<MainRoot>("MainRoot");
    assembly.Add<EditorTools>("EditorTools");
    assembly.Add<PatchWindow>("PatchWindow");
    assembly.Add<ConsoleToScreen>("ConsoleToScreen");
    assembly.Add<UserCardRet>("UserCardRet");
    assembly.Add<LevelItem>("LevelItem");
}

void LoadBootScene() {
    const auto scene = Resources::LoadText("BootScene");
    if (!scene) {
        throw std::runtime_error("The packed resource \"BootScene\" is missing");
    }
    Scene::Load(*scene);
}

} // namespace Kivo
