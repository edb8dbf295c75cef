#pragma once

#include <memory>

#include "platform/package/package_services.h"
#include "tools/pack/publish.h"

namespace Kivo::Pack {

/// Refuses a version of the default package with which no device could start, as far as a build can tell
/// without loading its gameplay. The launcher's settings name the package and what it loads from it: each
/// metadata image, and each gameplay assembly, which must pass CheckSharedObject for KivoRegisterTypes; then
/// it enters the first scene. The settings are those of `--builtin`'s HotUpdateConfig.json, or without
/// `--builtin` the template's. It judges the assets that AddVersion stored in the output folder, found as
/// devices find them in the manifest and opened with `decryption`, so that the bytes it judges are those that
/// devices get. Throws std::runtime_error that names the file and the reason. Writes nothing.
void RequireStartableContent(const Options& options, const Manifest& manifest,
                             std::shared_ptr<const IBundleDecryption> decryption);

} // namespace Kivo::Pack
