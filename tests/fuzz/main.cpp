// The libFuzzer entry point. scripts/fuzz names the target in KIVO_FUZZ_TARGET.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/fuzz/targets.h"

namespace Kivo::Fuzz {
namespace {

using Target = void (*)(const std::string&, const std::filesystem::path&);

// The message names both variables, whichever one is missing. Past the check the pointer is not
// null, so the string can be built from it.
std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    Require(value != nullptr, "KIVO_FUZZ_TARGET and KIVO_FUZZ_FOLDER are set");
    return value;
}

Target ChosenTarget() {
    const std::map<std::string, Target> targets = {
        {"manifest", FuzzManifest},
        {"bundle", FuzzBundle},
        {"services_config", FuzzServicesConfig},
        {"plugin_message", FuzzPluginMessage},
        {"backend_answer", FuzzBackendAnswer},
        {"saved_record", FuzzSavedRecord},
        {"hindi", FuzzHindi},
    };
    // An unknown name makes at() throw, which ends the run at its first input instead of fuzzing
    // nothing.
    return targets.at(Setting("KIVO_FUZZ_TARGET"));
}

} // namespace

// It aborts rather than throws, because the targets catch runtime errors as a normal refusal and
// would swallow a broken promise.
void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "Broken: %s\n", promise);
        std::abort();
    }
}

} // namespace Kivo::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto target = Kivo::Fuzz::ChosenTarget();
    // The folder named by the setting may hold other things: only its "run" subfolder is deleted,
    // before each input, so no input sees what another left.
    static const auto folder = std::filesystem::path(Kivo::Fuzz::Setting("KIVO_FUZZ_FOLDER")) / "run";
    std::filesystem::remove_all(folder);
    target(std::string(data, data + size), folder);
    return 0;
}
