/*
 * Registers one component that loads the "title" asset when it starts and logs it with the
 * compiled-in edition, so one log line identifies both the library and the content.
 */
#include "platform/engine/core/log.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/packages.h"

namespace Kivo {
namespace {

class Greeter final : public Component {
    void OnStart() override { StartTask(Greet()); }

    static Task Greet() {
        const AssetHandle title = co_await Packages::DefaultPackage().LoadAsset("title");
        Debug::Log("game " EDITION " says " + title.Text() + ".");
    }
};

} // namespace
} // namespace Kivo

extern "C" void KivoRegisterTypes(Kivo::Assembly& assembly) {
    assembly.Add<Kivo::Greeter>("Greeter");
}
