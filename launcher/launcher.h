#pragma once

namespace Kivo {

/// Adds the launcher's components and records to the type registry, as the assembly "Kivo.Launcher".
void RegisterLauncherTypes();

/// Loads the packed resource "BootScene", whose MainRoot takes over in the next frame. The host calls it once
/// every precompiled type is registered. Throws when the resource is missing or malformed.
void LoadBootScene();

} // namespace Kivo
