#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
    /// Told what the build goes on despite, such as a damaged version in the output folder.
    std::function<void(const std::string&)> warn;
};

/// What `kivo-pack build` does: publishes a version in the form that the launcher expects, and packs it with
/// the app if asked. Holds both folders for the whole change: another build on either is refused. Needs no
/// running app, and throws when it cannot; a failure leaves both folders as they were, and a kill leaves
/// each with its old version or its new one.
Manifest Publish(const Options& options, const SigningKey& key);

} // namespace Kivo::Pack
