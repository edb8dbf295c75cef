#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/package/operations/worker_operation.h"

namespace Kivo {

class Manifest;
class PackageState;

/// A file of a package. Its bytes need not be text.
struct TextAsset {
    /// The file name, with its extension.
    std::string name;
    std::string bytes;
};

/// Loads one asset of the active version.
class AssetOperation : public WorkerOperation {
public:
    AssetOperation(std::shared_ptr<PackageState> package, std::string location);

    const std::shared_ptr<const TextAsset>& Asset() const { return _asset; }

protected:
    /// Runs before the operation succeeds; an exception fails it instead. Unless it is a failure of the
    /// device (IsPassingFailure), the saved version is given up first if it is the asset's.
    virtual void OnLoaded(const TextAsset& /*asset*/) {}

private:
    void Begin() override;
    void Take(TextAsset asset);

    std::shared_ptr<PackageState> _package;
    std::string _location;
    std::shared_ptr<const Manifest> _manifest;
    std::shared_ptr<const TextAsset> _asset;
};

/// Loads a scene, which then replaces the current one. A scene that cannot be read gives its version up.
class SceneOperation final : public AssetOperation {
public:
    using AssetOperation::AssetOperation;

private:
    void OnLoaded(const TextAsset& asset) override;
};

/// An asset that is loading or loaded, and stays in memory while a copy of the handle exists. Main thread.
/// `co_await` yields the finished handle.
class AssetHandle {
public:
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : _operation(std::move(operation)) {}

    OperationStatus Status() const { return _operation->Status(); }
    bool IsDone() const { return _operation->IsDone(); }
    bool Succeeded() const { return _operation->Succeeded(); }
    const std::string& Error() const { return _operation->Error(); }

    /// Null unless the load succeeded.
    const std::shared_ptr<const TextAsset>& Asset() const { return _operation->Asset(); }
    /// The asset's bytes. Throws std::runtime_error, with the error's text, unless the load succeeded.
    const std::string& Text() const;

    auto operator co_await() const { return OperationAwaiter<AssetOperation, AssetHandle>(_operation); }

private:
    std::shared_ptr<AssetOperation> _operation;
};

} // namespace Kivo
