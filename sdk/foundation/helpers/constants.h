#pragma once

#include <string_view>

namespace Kivo {

struct KivoCore {
    static constexpr std::string_view Version = "2.1.1";
    static constexpr std::string_view VERSION_CODE_FILE = "verison_code";
};

struct GameDefine {
    static constexpr std::string_view CompanyName = "Kivo Game";

    /// The names of the game's build symbols.
    static constexpr std::string_view MACRO_LOG = "ENABLE_LOG";
    static constexpr std::string_view MACRO_DEBUG = "DEBUG";
    static constexpr std::string_view MACRO_RELEASE = "RELEASE";
};

} // namespace Kivo
