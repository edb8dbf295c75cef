#pragma once

#include <filesystem>
#include <string>

/// Each target hands any bytes to the code that reads them from outside, and aborts when a promise breaks.
/// `folder` is empty, and the target's to use.
namespace Kivo::Fuzz {

void Require(bool holds, const char* promise);

void FuzzManifest(const std::string& input, const std::filesystem::path& folder);
void FuzzBundle(const std::string& input, const std::filesystem::path& folder);
void FuzzServicesConfig(const std::string& input, const std::filesystem::path& folder);
void FuzzPluginMessage(const std::string& input, const std::filesystem::path& folder);
void FuzzBackendAnswer(const std::string& input, const std::filesystem::path& folder);
void FuzzSavedRecord(const std::string& input, const std::filesystem::path& folder);
void FuzzHindi(const std::string& input, const std::filesystem::path& folder);

} // namespace Kivo::Fuzz
