#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Kivo {

/// The settings that a host's shader draws a surface with.
struct Material {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::int32_t, std::less<>> integers;
    /// The enabled ones.
    std::set<std::string, std::less<>> keywords;
    /// A higher one is drawn later.
    int renderQueue = 0;
};

} // namespace Kivo
