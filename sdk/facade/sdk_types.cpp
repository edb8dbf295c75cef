#include "sdk/facade/sdk_types.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/ads/ads_types.h"
#include "sdk/extras/extras_types.h"
#include "sdk/facade/kivo_sdk.h"

namespace Kivo {

void RegisterSdkTypes() {
    RegisterAdsTypes();
    RegisterExtrasTypes();
    TypeRegistry::Instance().GetOrAddAssembly("Kivo.SDK").Add<KivoSDK>("KivoSDK");
}

} // namespace Kivo
