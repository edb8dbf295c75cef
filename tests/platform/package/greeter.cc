// The source of the test assemblies. Its extension keeps it out of the test program.
#include "platform/engine/core/log.h"
#include "platform/engine/scene/type_registry.h"

namespace {

class Greeter final : public Kivo::Component {
    void OnCreate() override { Kivo::Debug::Log(GREETING " from the assembly"); }
};

} // namespace

extern "C" void ENTRY_POINT(Kivo::Assembly& assembly) {
    assembly.Add<Greeter>(GREETING);
}

#ifdef EARLIER_VERSION
// Under an earlier version too, which a lookup by name passes over for the default one.
extern "C" void KivoRegisterTypesOfOld(Kivo::Assembly& /*assembly*/) {}
__asm__(".symver KivoRegisterTypesOfOld, KivoRegisterTypes@KIVO_0");
#endif
