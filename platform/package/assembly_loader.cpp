#include "platform/package/assembly_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>

#include "platform/engine/core/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/format/shared_object.h"

namespace Kivo {
namespace {

using RegisterTypes = void (*)(Assembly&);

struct MetadataImage {
    std::string assembly;
    std::vector<std::string> types;
};

void ReadJson(const Json& json, MetadataImage& image) {
    ReadMember(json, "assembly", image.assembly);
    ReadMember(json, "types", image.types);
    if (image.assembly.empty()) {
        throw JsonError("it names no assembly");
    }
}

MetadataResult Reject(MetadataResult result, const std::string& reason) {
    Debug::LogWarning(reason);
    return result;
}

MetadataResult Check(const MetadataImage& image) {
    const Assembly* assembly = TypeRegistry::Instance().FindAssembly(image.assembly);
    if (!assembly) {
        return Reject(MetadataResult::AssemblyNotFound, Format("The app has no assembly {}", image.assembly));
    }
    for (const std::string& type : image.types) {
        if (!assembly->FindType(type)) {
            return Reject(MetadataResult::TypeNotFound,
                          Format("The assembly {} has no type {}", image.assembly, type));
        }
    }
    return MetadataResult::OK;
}

/// The most that one object could ever take on this device: its memory and its swap together, within the
/// address space of a process.
std::uint64_t DeviceMemory() {
    const std::uint64_t addressSpace = sizeof(void*) < sizeof(std::uint64_t)
                                           ? std::uint64_t{1} << (8 * sizeof(void*))
                                           : std::numeric_limits<std::uint64_t>::max();
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        return addressSpace;
    }
    return std::min(addressSpace, (std::uint64_t{info.totalram} + info.totalswap) * info.mem_unit);
}

/// dlopen names its reason only in text, which ends with the system's own words for an error number. Of
/// those, these are failures of the device at this moment, and any other reason is the object's, such as a
/// library that it needs and this device lacks.
[[noreturn]] void ThrowLoadFailure(const std::string& name, const std::string& reason,
                                   std::uint64_t mappedSize) {
    const std::string description = Format("Cannot load the assembly {}: {}", name, reason);
    // The mapping of the object into memory names no error number, or that of a lack of memory.
    const bool notMapped = reason.ends_with("failed to map segment from shared object");
    if ((notMapped || reason.ends_with(": " + std::string(std::strerror(ENOMEM)))) &&
        mappedSize > DeviceMemory()) {
        // No start would find that much: the lack is the object's.
        throw std::runtime_error(
            Format("{}; it spans {} bytes, more than the {} bytes of memory that this device has",
                   description, mappedSize, DeviceMemory()));
    }
    for (const int passing : {EMFILE, ENFILE, ENOMEM, EIO, EAGAIN, EINTR}) {
        if (const std::string words = std::strerror(passing); reason.ends_with(": " + words)) {
            // std::system_error adds the words again.
            throw std::system_error(passing, std::generic_category(),
                                    description.substr(0, description.size() - words.size() - 2));
        }
    }
    if (notMapped) {
        throw std::system_error(ENOMEM, std::generic_category(), description);
    }
    throw std::runtime_error(description);
}

/// From memory, so that no file can be swapped between the check of the bytes and their use.
void* OpenSharedObject(const std::string& name, std::string_view bytes) {
    // The loader maps the bytes as they are: a segment that they lack would fault inside it, at every start.
    const SharedObjectCheck check = CheckSharedObject(bytes, AssemblyLoader::EntryPoint);
    if (check.fault) {
        throw std::runtime_error(Format("Cannot load the assembly {}: it {}", name, *check.fault));
    }
    Files::Descriptor memory(memfd_create("assembly", MFD_CLOEXEC));
    if (!memory) {
        throw std::system_error(errno, std::generic_category(), "Cannot make a memory file");
    }
    memory.WriteAll(bytes);
    void* library = dlopen(Format("/proc/self/fd/{}", memory.Get()).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ThrowLoadFailure(name, dlerror(), check.mappedSize);
    }
    // dlopen knows a library by its path, and would take the next one with this number for the same.
    memory.Release();
    return library;
}

} // namespace

std::string_view ToString(MetadataResult result) {
    switch (result) {
        case MetadataResult::OK: return "OK";
        case MetadataResult::BadImage: return "BadImage";
        case MetadataResult::AssemblyNotFound: return "AssemblyNotFound";
        case MetadataResult::TypeNotFound: return "TypeNotFound";
    }
    return "Unknown";
}

MetadataResult AssemblyLoader::LoadMetadata(std::string_view image) {
    try {
        return Check(FromJson<MetadataImage>(image));
    } catch (const JsonError& error) {
        return Reject(MetadataResult::BadImage, Format("The metadata image is malformed: {}", error.what()));
    }
}

const Assembly& AssemblyLoader::Load(std::string_view location, std::string_view bytes) {
    constexpr std::string_view extension = ".so";
    const std::string name(
        location.ends_with(extension) ? location.substr(0, location.size() - extension.size()) : location);

    const auto registerTypes =
        reinterpret_cast<RegisterTypes>(dlsym(OpenSharedObject(name, bytes), AssemblyLoader::EntryPoint));
    if (!registerTypes) {
        throw std::runtime_error(
            Format("The assembly {} does not export {}", name, AssemblyLoader::EntryPoint));
    }
    Assembly& assembly = TypeRegistry::Instance().GetOrAddAssembly(name);
    registerTypes(assembly);
    return assembly;
}

} // namespace Kivo
