#pragma once

namespace Kivo {

/// Adds the components that scenes and templates name to the assembly "Kivo.Ads".
void RegisterAdsTypes();

} // namespace Kivo
