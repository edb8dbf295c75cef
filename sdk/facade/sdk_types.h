#pragma once

namespace Kivo {

/// Registers the SDK's assemblies, with the components that scenes and templates name. The host calls it
/// before it loads the first scene.
void RegisterSdkTypes();

} // namespace Kivo
