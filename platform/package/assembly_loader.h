#pragma once

#include <string_view>

namespace Kivo {

class Assembly;

enum class MetadataResult { OK, BadImage, AssemblyNotFound, TypeNotFound };

std::string_view ToString(MetadataResult result);

/// Brings hot-update code into the running app. Main thread.
class AssemblyLoader {
public:
    /// The function that an assembly must export.
    static constexpr const char* EntryPoint = "KivoRegisterTypes";

    /// Checks a metadata image, `{"assembly": NAME, "types": [NAME...]}`, in super-set mode: the precompiled
    /// assembly must have the listed types and may have more. What is wrong is logged as a warning.
    static MetadataResult LoadMetadata(std::string_view image);

    /// Loads a shared object for the life of the process, and lets it register its types through its
    /// EntryPoint:
    ///
    ///     extern "C" void KivoRegisterTypes(Kivo::Assembly& assembly);
    ///
    /// The assembly is named after the location, without ".so". This runs the code, so the bytes must have
    /// been verified, as those of a package are. Throws std::system_error for a failure of the device that
    /// may pass (IsPassingFailure), such as too many open files or too little memory at the moment, and
    /// std::runtime_error when the bytes are no such object (CheckSharedObject, which they must pass before
    /// they are loaded) or cannot be loaded on this device, as when a library that they need is missing or
    /// when they span more memory than the device has.
    static const Assembly& Load(std::string_view location, std::string_view bytes);
};

} // namespace Kivo
