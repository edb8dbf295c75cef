/*
 * Registers two ad components by name; scenes and templates refer to these strings, so they must
 * change together with that data.
 */
#include "sdk/ads/ads_types.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/ads/consent/kivo_conset_demo.h"
#include "sdk/ads/status/ad_status_monitor_view.h"

namespace Kivo {

void RegisterAdsTypes() {
    Assembly& assembly = TypeRegistry::Instance().GetOrAddAssembly("Kivo.Ads");
    assembly.Add<AdStatusMonitorView>("AdStatusMonitorView");
    assembly.Add<KivoConsetDemo>("KivoConsetDemo");
}

} // namespace Kivo
