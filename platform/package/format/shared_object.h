#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

/// What the dynamic loader would make of the bytes of an ELF file.
struct SharedObjectCheck {
    /// Why the loader could not map the file whole and call the function in it, absent when it could. It ends
    /// a sentence whose subject is the file: "is not an ELF file".
    std::optional<std::string> fault;
    /// The bytes of address space from the lowest loaded address to the end of the highest loaded segment;
    /// zero with a fault.
    std::uint64_t mappedSize = 0;
};

/// Judges the bytes of an ELF file, of 32 or 64 bits and of either byte order, for any processor, as the
/// loader would find them, and never loads or runs them. The file must be a shared object, not an executable;
/// its loaded segments must lie within its bytes, and its dynamic segment, symbol and string tables within
/// those; and its dynamic symbols must export `function` as the loader finds it by name: a defined global
/// function, unversioned or of its default version. Any thread.
SharedObjectCheck CheckSharedObject(std::string_view bytes, std::string_view function);

} // namespace Kivo
