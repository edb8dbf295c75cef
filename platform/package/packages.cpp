/*
 * Keeps the app's packages by name and drives their operations, all from one shared state.
 * Initialize starts a task that updates the driver once per frame, and StartOperation hands
 * operations to that driver, so it refuses them before then. Creating and finding packages does
 * not depend on the driver.
 */
#include "platform/package/packages.h"

#include <map>
#include <stdexcept>

#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/package/builder/package_builder.h"
#include "platform/package/format/package_files.h"
#include "platform/package/operations/operation_driver.h"

namespace Kivo {
namespace {

struct State {
    bool initialized = false;
    OperationDriver driver;
    // Adding to a std::map does not move its other entries, so references handed out and
    // `defaultPackage` stay valid as packages are added.
    std::map<std::string, Package, std::less<>> packages;
    Package* defaultPackage = nullptr;
};

Task Drive(OperationDriver& driver) {
    while (true) {
        co_await NextFrame();
        driver.Update();
    }
}

} // namespace

void Packages::Initialize() {
    State& state = Slot<State>();
    // Sets the flag and tests its old value in one step. A second loop would update the driver
    // twice per frame.
    if (!std::exchange(state.initialized, true)) {
        Tasks::Start(Drive(state.driver));
    }
}

void Packages::StartOperation(const std::shared_ptr<AsyncOperation>& operation, int priority) {
    State& state = Slot<State>();
    if (!state.initialized) {
        throw std::logic_error("The asset-package manager is not initialised");
    }
    state.driver.Start(operation, priority);
}

Package& Packages::CreatePackage(const std::string& name) {
    PackageFiles::RequireValidName(name, "package name");
    // The name is both the key and the constructor's argument. An entry that exists is left as it
    // is, so a taken name throws without harm to its package.
    const auto [entry, isNew] = Slot<State>().packages.try_emplace(name, name);
    if (!isNew) {
        throw std::invalid_argument(Format("The package {} exists already", name));
    }
    return entry->second;
}

Package* Packages::FindPackage(std::string_view name) {
    auto& packages = Slot<State>().packages;
    const auto entry = packages.find(name);
    return entry != packages.end() ? &entry->second : nullptr;
}

Package& Packages::GetPackage(std::string_view name) {
    Package* package = FindPackage(name);
    if (!package) {
        throw std::invalid_argument(Format("There is no package {}", name));
    }
    return *package;
}

void Packages::SetDefaultPackage(Package& package) {
    Slot<State>().defaultPackage = &package;
}

Package& Packages::DefaultPackage() {
    Package* package = Slot<State>().defaultPackage;
    if (!package) {
        throw std::logic_error("No default package has been set");
    }
    return *package;
}

std::filesystem::path Packages::SimulateBuild(const std::string& pipelineName,
                                              const std::string& packageName) {
    // Both names become folders in the path that is deleted below, so they are checked before
    // anything is touched.
    PackageFiles::RequireValidName(pipelineName, "pipeline name");
    PackageFiles::RequireValidName(packageName, "package name");
    const PackageBuilder::Request request{
        .packageName = packageName,
        .version = "Simulate",
        .contentFolder = App::Options().resourcesFolder / ".." / "content",
        .outputFolder = Package::SandboxRoot() / packageName / "Simulate" / pipelineName};
    // The version is always "Simulate", so repeated builds share one folder. Emptying it keeps
    // files of an earlier build out of the new one.
    std::filesystem::remove_all(request.outputFolder);
    PackageBuilder::Build(request);
    return request.outputFolder / PackageFiles::ManifestFileName(packageName, request.version);
}

} // namespace Kivo
