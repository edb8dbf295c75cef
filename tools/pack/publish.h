#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/bundles/bundle_stream.h"
#include "platform/package/format/manifest.h"

namespace Kivo::Pack {

struct Options {
    std::string packageName = "DefaultPackage";
    std::string version;
    std::filesystem::path contentFolder;
    std::filesystem::path outputFolder;
    /// The resources of the app to pack this version with; empty for none.
    std::filesystem::path resourcesFolder;
    std::uint8_t scrambleKey = BundleStream::KEY;
};

/// What `kivo-pack build` does: publishes a version in the form that the launcher expects. Needs no running
/// app, and throws when it cannot.
Manifest Publish(const Options& options, const SigningKey& key);

} // namespace Kivo::Pack
