#include "platform/package/package_services.h"

#include "platform/engine/async/workers.h"

namespace Kivo {

Future<DecryptedBundle> IBundleDecryption::LoadBundleAsync(DecryptionInput fileInfo) const {
    return Workers::Run(
        [self = shared_from_this(), fileInfo = std::move(fileInfo)] { return self->LoadBundle(fileInfo); });
}

} // namespace Kivo
