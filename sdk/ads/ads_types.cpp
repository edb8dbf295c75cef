#include "sdk/ads/ads_types.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/ads/consent/kivo_conset_demo.h"

namespace Kivo {

void RegisterAdsTypes() {
    Assembly& assembly = TypeRegistry::Instance().GetOrAddAssembly("Kivo.Ads");
    assembly.Add<KivoConsetDemo>("KivoConsetDemo");
}

} // namespace Kivo
