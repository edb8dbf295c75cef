#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/package/assembly_loader.h"
#include "platform/package/packages.h"
#include "tests/support/app_test.h"
#include "tests/support/elf_fixture.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Logs its steps, and succeeds in its second update.
class Probe : public AsyncOperation {
public:
    explicit Probe(std::string name) : _name(std::move(name)) {}

protected:
    void OnStart() override { Debug::Log(_name + " starts"); }
    void OnAbort() override { Debug::Log(_name + " aborts"); }
    void OnUpdate() override {
        Debug::Log(_name + " updates");
        if (++_updates == 2) {
            Succeed();
        }
    }

private:
    std::string _name;
    int _updates = 0;
};

class ThrowingProbe final : public Probe {
public:
    using Probe::Probe;
    void OnUpdate() override { throw std::runtime_error("broken step"); }
};

Task LogWhenDone(std::shared_ptr<Probe> probe) {
    co_await probe;
    Debug::Log("awaited");
}

using ManagerTest = AppTest;

TEST_F(ManagerTest, DrivesOperationsOncePerFrameByPriorityUntilTheyFinish) {
    const auto low = std::make_shared<Probe>("low");
    EXPECT_THROW(Packages::StartOperation(low), std::logic_error);
    Packages::Initialize();
    Packages::Initialize();

    low->WhenCompleted([](AsyncOperation&) { Debug::Log("completed"); });
    Packages::StartOperation(low);
    Packages::StartOperation(std::make_shared<Probe>("high"), 100);
    EXPECT_THROW(Packages::StartOperation(low), std::logic_error);
    Tasks::Start(LogWhenDone(low));
    Frames();
    EXPECT_EQ(low->Status(), OperationStatus::Processing);
    Frames(3);
    EXPECT_THAT(Lines(), ElementsAre("low starts", "high starts", "high updates", "low updates",
                                     "high updates", "low updates", "completed", "awaited"));

    ClearLog();
    low->WhenCompleted([](AsyncOperation&) { Debug::Log("at once"); });
    Tasks::Start(LogWhenDone(low));
    EXPECT_THAT(Lines(), ElementsAre("at once", "awaited"));
}

TEST_F(ManagerTest, AThrowingOrAbortedOperationFailsAloneAndStillCompletes) {
    Packages::Initialize();
    const auto aborted = std::make_shared<Probe>("aborted");
    const auto throwing = std::make_shared<ThrowingProbe>("throwing");
    const auto sound = std::make_shared<Probe>("sound");
    aborted->WhenCompleted([](AsyncOperation& operation) { Debug::Log(operation.Error()); });
    throwing->WhenCompleted([&](AsyncOperation&) { aborted->Abort(); });
    Packages::StartOperation(aborted);
    Packages::StartOperation(throwing);
    Packages::StartOperation(sound);
    Frames(2);

    EXPECT_EQ(throwing->Error(), "broken step");
    EXPECT_THAT(Lines(LogType::Exception), ElementsAre(HasSubstr("broken step")));
    EXPECT_THAT(LinesWith("abort"), ElementsAre("aborted starts", "aborted updates", "aborted aborts",
                                                "The operation was aborted"));
    EXPECT_TRUE(sound->Succeeded());
}

TEST_F(ManagerTest, KnowsPackagesByName) {
    Package& package = Packages::CreatePackage("Levels");
    EXPECT_EQ(&Packages::GetPackage("Levels"), &package);
    EXPECT_EQ(Packages::FindPackage("levels"), nullptr);
    EXPECT_THROW(Packages::GetPackage("levels"), std::invalid_argument);
    EXPECT_THROW(Packages::CreatePackage("Levels"), std::invalid_argument);
    EXPECT_THROW(Packages::CreatePackage("../Levels"), std::invalid_argument);
    EXPECT_THROW(Packages::DefaultPackage(), std::logic_error);
}

std::string AssemblyBytes(const std::string& name) {
    return Files::Read(BuildPath("tests/assemblies") / name).value();
}

using AssemblyLoaderTest = AppTest;

TEST_F(AssemblyLoaderTest, EachAssemblyBringsItsOwnComponents) {
    EXPECT_EQ(AssemblyLoader::Load("Hello.so", AssemblyBytes("Hello.so")).Name(), "Hello");
    EXPECT_EQ(AssemblyLoader::Load("Game.Howdy", AssemblyBytes("Howdy.so")).Name(), "Game.Howdy");
    EXPECT_TRUE(AssemblyLoader::Load("Versioned.so", AssemblyBytes("Versioned.so")).FindType("versioned"));

    Scene::Instantiate(R"({"name": "both", "components": [{"type": "hello"}, {"type": "howdy"}]})");
    EXPECT_THAT(Lines(), ElementsAre("hello from the assembly", "howdy from the assembly"));
    EXPECT_EQ(TypeRegistry::Instance().FindType("howdy")->assembly->Name(), "Game.Howdy");
}

TEST_F(AssemblyLoaderTest, WhatIsNoAssemblyThrowsAndRegistersNothing) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Cannot load the assembly Bad: it is not an ELF file"},
        {std::string(4096, 'x'), "Cannot load the assembly Bad"},
        {AssemblyBytes("Misnamed.so"), "does not export KivoRegisterTypes"},
        // Mapped as it is, it would fault inside the loader; called, the entry point would fault in the app.
        {ElfFixture(AssemblyBytes("Hello.so")).CutShort(),
         "Cannot load the assembly Bad: it is a malformed ELF file: it ends at byte "},
        {AssemblyBytes("DataEntry.so"), "exports KivoRegisterTypes as data, not as a function"},
    };
    if constexpr (sizeof(void*) == 8) {
        // Where there is not that much memory, no start could map it.
        cases.emplace_back(AssemblyBytes("Boundless.so"), "bytes of memory that this device has");
    }
    for (const auto& test : cases) {
        try {
            AssemblyLoader::Load("Bad.so", test.first);
            ADD_FAILURE() << test.second;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.second));
            // The device would give the version that holds them up.
            EXPECT_FALSE(IsPassingFailure(error)) << error.what();
        }
    }
    EXPECT_EQ(TypeRegistry::Instance().FindAssembly("Bad"), nullptr);
    EXPECT_TRUE(AssemblyLoader::Load("Hello.so", AssemblyBytes("Hello.so")).FindType("hello"));
}

TEST_F(AssemblyLoaderTest, AMomentaryLackOfMemoryMayPass) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers map memory of their own at any time";
#endif
    if (*Emulator()) {
        GTEST_SKIP() << "An emulator keeps the limit of the address space to itself";
    }
    const std::string bytes = AssemblyBytes("Howdy.so");
    // Not one more page can be mapped.
    std::size_t pages = 0;
    std::ifstream(std::filesystem::path("/proc/self/statm")) >> pages;
    rlimit previous{};
    getrlimit(RLIMIT_AS, &previous);
    const rlimit full{static_cast<rlim_t>(pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
                      previous.rlim_max};
    setrlimit(RLIMIT_AS, &full);
    try {
        AssemblyLoader::Load("Howdy.so", bytes);
        setrlimit(RLIMIT_AS, &previous);
        ADD_FAILURE() << "It loaded without memory";
    } catch (const std::exception& error) {
        setrlimit(RLIMIT_AS, &previous);
        EXPECT_THAT(error.what(), HasSubstr("Cannot load the assembly Howdy"));
        EXPECT_TRUE(IsPassingFailure(error)) << error.what();
    }
    EXPECT_TRUE(AssemblyLoader::Load("Howdy.so", bytes).FindType("howdy"));
}

TEST_F(AssemblyLoaderTest, AMetadataImageIsCheckedAgainstItsOwnAssembly) {
    TypeRegistry::Instance().GetOrAddAssembly("Other").Add<int>("Number");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"assembly": "Kivo.Engine", "types": ["Slider", "Button"]})", "OK"},
        {R"({"assembly": "Kivo.Engine", "types": ["Slider", "Number"]})", "TypeNotFound"},
        {R"({"assembly": "Kivo.Missing", "types": []})", "AssemblyNotFound"},
        {R"({"assembly": "Kivo.Engine", "types": "Slider"})", "BadImage"},
        {"{}", "BadImage"},
        {"MZ\x90", "BadImage"},
    };
    for (const auto& [image, result] : cases) {
        EXPECT_EQ(ToString(AssemblyLoader::LoadMetadata(image)), result) << image;
    }
    EXPECT_TRUE(Logged("Kivo.Engine has no type Number", LogType::Warning));
}

} // namespace
} // namespace Kivo::Testing
