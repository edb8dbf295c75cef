// The source of the test objects that the loader cannot use as assemblies, each for its own reason. Its
// extension keeps it out of the test program.
#include <cstdint>

#if defined(DATA_ENTRY_POINT)
extern "C" const int KivoRegisterTypes = 1;
#elif defined(HIDDEN_VERSION)
// Defined only as an earlier version, which a lookup by name alone never finds.
extern "C" void KivoRegisterTypesOfOld(void* /*assembly*/) {}
__asm__(".symver KivoRegisterTypesOfOld, KivoRegisterTypes@KIVO_0");
#elif defined(BOUNDLESS)
// More memory than any device has; a 32-bit object can ask for no more than its address space.
extern "C" char KivoHole[UINTPTR_MAX > 0xFFFFFFFFU ? std::uint64_t{1} << 47 : 1];
char KivoHole[UINTPTR_MAX > 0xFFFFFFFFU ? std::uint64_t{1} << 47 : 1];
extern "C" void KivoRegisterTypes(void* /*assembly*/) {
    KivoHole[0] = 1;
}
#elif defined(EXECUTABLE)
extern "C" void KivoRegisterTypes(void* /*assembly*/) {}
int main() {
    return 0;
}
#endif
