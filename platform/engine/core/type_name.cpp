/*
 * Turns type_info names into readable ones with the C++ ABI's demangler.
 */
#include "platform/engine/core/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Kivo {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence std::free. It returns null on failure, and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : type.name();
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    // Searching back from the first '<' skips scopes in template arguments:
    // "Kivo::Event<Kivo::Rect>" gives "Event<Kivo::Rect>".
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace Kivo
