/*
 * Each operation here shares ownership of the PackageState it was created with, so it keeps
 * working on that state even if the package is initialized anew meanwhile.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/package/operations/worker_operation.h"
#include "platform/package/package_state.h"

/// The steps of an update around the download. Package says what each of them promises.
namespace Kivo {

// Yields the version that the server names or, without a server, the active one. It activates
// nothing.
class RequestVersionOperation final : public VersionOperation {
public:
    RequestVersionOperation(std::shared_ptr<PackageState> package, bool appendTimeStamp, Seconds timeout)
        : _package(std::move(package)), _appendTimeStamp(appendTimeStamp), _timeout(timeout) {}

private:
    void Begin() override;

    std::shared_ptr<PackageState> _package;
    bool _appendTimeStamp;
    Seconds _timeout;
};

// Runs Begin, the fetch, TakeStock and Activate in that order, with the file job before Activate
// when it is needed.
class UpdateManifestOperation final : public WorkerOperation {
public:
    UpdateManifestOperation(std::shared_ptr<PackageState> package, std::string version, bool saveVersion,
                            Seconds timeout)
        : _package(std::move(package)),
          _version(std::move(version)),
          _saveVersion(saveVersion),
          _timeout(timeout) {}

private:
    void Begin() override;
    void TakeStock(std::shared_ptr<const Manifest> manifest);
    void Activate();

    std::shared_ptr<PackageState> _package;
    std::string _version;
    // Only a wish: TakeStock honours it when the package keeps versions.
    bool _saveVersion;
    Seconds _timeout;
    // Filled by TakeStock and moved into the package by Activate, so it bridges the job between
    // them.
    ResolvedVersion _next;
};

class ClearCacheOperation final : public WorkerOperation {
public:
    explicit ClearCacheOperation(std::shared_ptr<PackageState> package) : _package(std::move(package)) {}

private:
    void Begin() override;

    std::shared_ptr<PackageState> _package;
};

class GiveUpOperation final : public WorkerOperation {
public:
    explicit GiveUpOperation(std::shared_ptr<PackageState> package) : _package(std::move(package)) {}

private:
    void Begin() override;

    std::shared_ptr<PackageState> _package;
};

} // namespace Kivo
