#pragma once

#include <filesystem>
#include <vector>

namespace Kivo::Detail {

/// The direct entries of a folder, sorted by name. A symbolic link counts as what it leads to.
struct FolderListing {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
};

/// Throws std::filesystem::filesystem_error.
FolderListing ListFolder(const std::filesystem::path& folder);

/// Without a closing "/" or "/.", with which a path to a link would name the link's target instead.
std::filesystem::path FolderEntry(std::filesystem::path folder);

} // namespace Kivo::Detail
