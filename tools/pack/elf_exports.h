#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo::Pack {

/// Why the dynamic loader could not find `symbol` in the file, or absent when it could: the file must be an
/// ELF shared object, of 32 or 64 bits and of either byte order, for any processor, whose dynamic symbols
/// export it as a defined global. Reads the headers and the dynamic symbol table, as the loader finds them
/// from the dynamic segment, and never loads or runs the file. Throws std::system_error when it cannot read.
std::optional<std::string> WhyNotExported(const std::filesystem::path& file, std::string_view symbol);

} // namespace Kivo::Pack
