/*
 * Sorts failures by exception type into passing ones and others, and moves a blocking bundle load
 * onto a worker.
 */
#include "platform/package/package_services.h"

#include <cerrno>
#include <new>
#include <system_error>

#include "platform/engine/async/workers.h"

namespace Kivo {

bool IsPassingFailure(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        return true;
    }
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    return system && system->code() != std::errc::no_such_file_or_directory &&
           system->code() != std::errc::not_a_directory;
}

Future<DecryptedBundle> IBundleDecryption::LoadBundleAsync(DecryptionInput fileInfo) const {
    // The job owns the input and shares the service, so both last until the load is through.
    return Workers::Run(
        [self = shared_from_this(), fileInfo = std::move(fileInfo)] { return self->LoadBundle(fileInfo); });
}

} // namespace Kivo
