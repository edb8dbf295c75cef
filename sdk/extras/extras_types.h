#pragma once

namespace Kivo {

/// Adds the components that scenes and templates name to the assembly "Kivo.Extras". The debug panel also
/// needs those of RegisterAdsTypes.
void RegisterExtrasTypes();

} // namespace Kivo
