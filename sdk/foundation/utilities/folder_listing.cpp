/*
 * Lists one folder level in a repeatable order and trims folder paths so that they name the entry
 * itself.
 */
#include "sdk/foundation/utilities/folder_listing.h"

#include <algorithm>

namespace Kivo::Detail {

namespace fs = std::filesystem;

FolderListing ListFolder(const fs::path& folder) {
    FolderListing listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Keeps a link whose target is gone from throwing; it lands among the files.
        std::error_code brokenLink;
        (entry.is_directory(brokenLink) ? listing.folders : listing.files).push_back(entry.path());
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

fs::path FolderEntry(fs::path folder) {
    // "a/link/." becomes "a/link", while "/" and "." stay as they are.
    while (folder.has_relative_path() && folder.has_parent_path() &&
           (!folder.has_filename() || folder.filename() == ".")) {
        folder = folder.parent_path();
    }
    return folder;
}

} // namespace Kivo::Detail
