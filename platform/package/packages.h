#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/package/package.h"

namespace Kivo {

/// The asset-package manager. Main thread. Packages last as long as the app.
class Packages {
public:
    /// Starts the per-frame driver of the operations. A repeated call does nothing.
    static void Initialize();

    /// Runs the operation's start step now and its update step once per frame, those of a higher priority
    /// first. Throws std::logic_error before Initialize, and for an operation that was started before.
    static void StartOperation(const std::shared_ptr<AsyncOperation>& operation, int priority = 0);

    /// Throws std::invalid_argument when the name is taken, or could not be part of a file name.
    static Package& CreatePackage(const std::string& name);
    /// Null when there is none.
    static Package* FindPackage(std::string_view name);
    /// Throws std::invalid_argument when there is none.
    static Package& GetPackage(std::string_view name);

    static void SetDefaultPackage(Package& package);
    /// Throws std::logic_error when none has been set.
    static Package& DefaultPackage();

    /// Packs the folder "content" beside the app's resources, unscrambled and unsigned, into the sandbox, and
    /// returns the manifest's path for the editor simulation. It blocks, and throws when it cannot.
    static std::filesystem::path SimulateBuild(const std::string& pipelineName,
                                               const std::string& packageName);
};

} // namespace Kivo
