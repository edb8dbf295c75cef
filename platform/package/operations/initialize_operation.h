/*
 * Declares the operation that opens a package, either from its local manifest or from a cache that
 * a worker inspects first.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "platform/package/operations/worker_operation.h"
#include "platform/package/package_state.h"

namespace Kivo {

/// Finds the version that a start opens. It reads manifests, and no bundle.
class InitializeOperation final : public VersionOperation {
public:
    InitializeOperation(std::shared_ptr<PackageState> package, std::filesystem::path cacheFolder)
        : _package(std::move(package)), _cacheFolder(std::move(cacheFolder)) {}

private:
    // Carries the results of the worker job to the main thread, which alone writes them into the
    // package state.
    struct Findings {
        std::shared_ptr<const Manifest> builtin;
        std::shared_ptr<const Manifest> saved;
        std::shared_ptr<PackageCache> cache;
        // Empty when no key could be read. Initialization goes on, but a manifest update then
        // fails.
        std::optional<PublicKey> publicKey;
    };

    void Begin() override;
    void OpenLocalVersion();
    void OpenCache();
    ResolvedVersion ChooseVersion(const Findings& findings) const;
    void Activate(ResolvedVersion version);

    std::shared_ptr<PackageState> _package;
    std::filesystem::path _cacheFolder;
};

} // namespace Kivo
