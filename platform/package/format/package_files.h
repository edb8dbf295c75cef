#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

/// The names under which a package's files are published and packed.
namespace Kivo::PackageFiles {

/// The folder of the app's resources that holds a folder for each built-in package.
constexpr std::string_view BuiltinFolderName = "packages";
/// The resource with the key that manifests from the server must be signed for.
constexpr std::string_view PublicKeyResource = "PackagePublicKey";

constexpr std::size_t MaxNameLength = 64;

/// Whether the text can be a package's name or version, both of which end up in paths and addresses: letters,
/// digits, ".", "_" and "-", beginning with a letter or digit.
bool IsValidName(std::string_view text);
/// Throws std::invalid_argument for any other text. `role` says what the text is, for the message.
void RequireValidName(std::string_view text, std::string_view role);

std::string VersionFileName(std::string_view packageName);
std::string ManifestFileName(std::string_view packageName, std::string_view version);
/// The manifest of a built-in package, with its bundle files beside it.
std::filesystem::path BuiltinManifestPath(const std::filesystem::path& resources,
                                          std::string_view packageName);

} // namespace Kivo::PackageFiles
