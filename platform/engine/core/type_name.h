#pragma once

#include <string>
#include <typeinfo>

namespace Kivo {

/// The name with its namespaces, such as "Kivo::MainRoot".
std::string TypeName(const std::type_info& type);
/// The name without namespaces or enclosing classes, such as "MainRoot".
std::string SimpleTypeName(const std::type_info& type);

} // namespace Kivo
