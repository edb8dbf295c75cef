#pragma once

#include "tools/pack/publish.h"

namespace Kivo::Pack {

/// Refuses content of the default package with which no device could start, as far as a build can tell
/// without loading its gameplay. The launcher's settings name the package and what it loads from it: each
/// metadata image, and each gameplay assembly, which must be a shared object that exports KivoRegisterTypes;
/// then it enters the first scene. The settings are those of `--builtin`'s HotUpdateConfig.json, or without
/// `--builtin` the template's. Throws std::runtime_error that names the file and the reason. Writes nothing.
void RequireStartableContent(const Options& options);

} // namespace Kivo::Pack
