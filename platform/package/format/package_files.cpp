/*
 * Decides which package and version names are valid and builds file names and paths from them. The
 * functions that build them check nothing, so names must be validated beforehand.
 */
#include "platform/package/format/package_files.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/data/format.h"

namespace Kivo::PackageFiles {
namespace {

bool IsLetterOrDigit(char c) {
    // Compares ASCII ranges, so the answer does not depend on the locale, as that of isalnum does.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
    return IsLetterOrDigit(c) || c == '.' || c == '_' || c == '-';
}

} // namespace

bool IsValidName(std::string_view text) {
    // The test for empty text must precede front(). Requiring a letter or digit first rules out
    // "." and "..", and a slash is never allowed, so a valid name is a single path component.
    return !text.empty() && text.size() <= MaxNameLength && IsLetterOrDigit(text.front()) &&
           std::all_of(text.begin(), text.end(), IsNameCharacter);
}

void RequireValidName(std::string_view text, std::string_view role) {
    if (!IsValidName(text)) {
        throw std::invalid_argument(Format(
            "A {} is a letter or digit followed by letters, digits, '.', '_' or '-', {} characters at most",
            role, MaxNameLength));
    }
}

std::string VersionFileName(std::string_view packageName) {
    return Format("{}.version", packageName);
}

std::string ManifestFileName(std::string_view packageName, std::string_view version) {
    return Format("{}_{}.manifest", packageName, version);
}

std::filesystem::path BuiltinManifestPath(const std::filesystem::path& resources,
                                          std::string_view packageName) {
    return resources / BuiltinFolderName / packageName / "builtin.manifest";
}

} // namespace Kivo::PackageFiles
