/*
 * Covers how singletons come into being and go: components on scene objects, whose attribute lists
 * the ways to obtain an instance, and a plain one shared by threads. Instance() looks for or makes
 * the object when asked, while InstanceExists() merely tells whether one is already held. The
 * frame task host, itself a scene singleton, also serves to check delays in seconds and in frames.
 * Objects are followed through Ref, which turns null once its object is destroyed.
 */
#include "sdk/foundation/runtime/singleton.h"

#include <atomic>
#include <thread>

#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "sdk/foundation/runtime/frame_task_host.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using enum ESceneSingletonType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::string_view EmptyScene = R"({"objects": []})";

/// A singleton whose attribute is the test's to choose.
class Radar final : public SceneSingleton<Radar> {
public:
    // Dereferences the optional, so a test has to choose an attribute before Instance() or
    // SetInstance() needs it.
    static SceneSingletonAttribute Attribute() { return *Chosen(); }
    static std::optional<SceneSingletonAttribute>& Chosen() {
        return Slot<std::optional<SceneSingletonAttribute>>();
    }
};

class Unmarked final : public SceneSingleton<Unmarked> {};

class SceneSingletonTest : public AppTest {
protected:
    // Lets the type name "Radar" in a template such as radar.json resolve to the class.
    void OnStarted() override { TypeRegistry::Instance().GetOrAddAssembly("Test").Add<Radar>("Radar"); }
};

TEST_F(SceneSingletonTest, TriesTheMethodsInOrderAndReportsOnlyTheLast) {
    // Both methods fail, but just the message of the second, the search in the scene, is logged.
    Radar::Chosen().emplace(std::vector{LoadedFromResources, ExitsInScene});
    EXPECT_FALSE(Radar::Instance());
    EXPECT_THAT(Lines(), ElementsAre("Cannot find an object with a Radar .  Please add one to the scene."));

    ClearLog();
    Radar::Chosen().emplace(std::vector{ExitsInScene, CreateOnNewSceneObject});
    const Ref<Radar> placed = SceneObject::Create("placed")->AddComponent<Radar>();
    EXPECT_FALSE(Radar::InstanceExists());
    EXPECT_EQ(Radar::Instance(), placed);

    // Loading destroys placed, so the search finds nothing and the second method creates a new
    // object.
    Scene::Load(EmptyScene);
    EXPECT_FALSE(Radar::InstanceExists());
    EXPECT_EQ(Radar::Instance()->Owner()->Name(), "(Singleton)Radar");
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(SceneSingletonTest, LoadsATemplateAndLeavesNothingOfAnUnfitOne) {
    WriteResource("plain.json", R"({"name": "plain"})");
    WriteResource("broken.json", "{");
    WriteResource("radar.json", R"({"name": "radar", "components": [{"type": "Radar"}]})");
    // In order: an empty path, a missing file, a template without a Radar and one that is not
    // valid JSON. None of them may leave an object among the scene's roots.
    const std::pair<const char*, const char*> failures[] = {
        {"", "SceneSingletonAttribute.resourcesLoadPath is not a valid Resources location in Radar"},
        {"missing",
         "Failed to load prefab with Radar component attached to it from folder Resources/missing."},
        {"plain", "Failed to load prefab with Radar component attached to it from folder Resources/plain."},
        {"broken", "Failed to create instance of prefab broken with component Radar."},
    };
    for (const auto& [path, error] : failures) {
        Radar::Chosen().emplace(LoadedFromResources, true, path);
        EXPECT_FALSE(Radar::Instance());
        EXPECT_TRUE(Logged(error, LogType::Error)) << error;
    }
    EXPECT_THAT(Scene::Roots(), IsEmpty());

    Radar::Chosen().emplace(LoadedFromResources, true, "radar");
    EXPECT_EQ(Radar::Instance()->Owner()->Name(), "(Singleton)Radar");
}

TEST_F(SceneSingletonTest, ASecondComponentDestroysItsOwnObject) {
    const Ref<FrameTaskHost> host = FrameTaskHost::Instance();
    const Ref<SceneObject> copy = SceneObject::Create("copy");
    // An instance exists already, so this component destroys the object it was added to and copy
    // turns null.
    copy->AddComponent<FrameTaskHost>();

    EXPECT_FALSE(copy);
    EXPECT_EQ(FrameTaskHost::Instance(), host);
}

TEST_F(SceneSingletonTest, DestroyingTakesTheComponentOrItsWholeObject) {
    const Ref<SceneObject> first = FrameTaskHost::Instance()->Owner();
    // false removes the component but leaves its object in the scene, so the next Instance() gets
    // a second object. true then removes that one whole, and first remains as the sole root.
    FrameTaskHost::DestroyInstance(false);
    const Ref<SceneObject> second = FrameTaskHost::Instance()->Owner();
    EXPECT_NE(first, second);

    FrameTaskHost::DestroyInstance(true);
    EXPECT_THAT(Scene::Roots(), ElementsAre(first));
}

TEST_F(SceneSingletonTest, TheAttributeDecidesWhetherAnInstanceMayBeSet) {
    const Ref<Radar> radar = SceneObject::Create("radar")->AddComponent<Radar>();
    Radar::Chosen().emplace(ExitsInScene);
    Radar::SetInstance(radar);
    // radar is in the scene, yet it is not held as the instance until it is set or searched for.
    EXPECT_FALSE(Radar::InstanceExists());

    Radar::Chosen()->AllowSetInstance = true;
    Radar::SetInstance(radar);
    EXPECT_TRUE(Radar::InstanceExists());

    EXPECT_FALSE(Unmarked::Instance());
    EXPECT_THAT(Lines(LogType::Error), ElementsAre(StartsWith("Radar is not allowed to set instances."),
                                                   "Cannot find SceneSingleton attribute on Unmarked"));
}

using SingletonTest = AppTest;

TEST_F(SingletonTest, RacingThreadsGetOneInitialisedInstance) {
    struct Service : Singleton<Service> {
        void Init() override { ++inits; }
        int inits = 0;
        std::atomic<int> seenInitialised{0};
    };
    {
        std::vector<std::jthread> threads(8);
        for (std::jthread& thread : threads) {
            // The 8 threads each add the inits they see. The sum is 8 when Init() ran once and had
            // finished before Instance() returned; a thread served too early would add 0.
            thread = std::jthread([] { Service::Instance().seenInitialised += Service::Instance().inits; });
        }
    }
    EXPECT_EQ(Service::Instance().seenInitialised, 8);
}

using FrameTaskHostTest = AppTest;

TEST_F(FrameTaskHostTest, DelaysFollowGameTimeAcrossSceneLoadsUnlessStopped) {
    const Ref<FrameTaskHost> host = FrameTaskHost::Instance();
    std::string ran;
    host->StartDelayed(2s, [&] { ran += "delayed"; });
    // Falls due during the first Advance, where an empty callback must pass without a log line.
    host->StartDelayed(1s, nullptr);
    host->Stop(host->StartDelayed(WaitForSeconds(1s), [&] { ran += "stopped"; }));
    Scene::Load(EmptyScene);

    Clock::SetTimeScale(0.5);
    // At half speed 2 s of game time take 4 s: after 3.8 s the game has reached 1.9 s, and after
    // 4.2 s it has reached 2.1 s.
    Advance(3.8s);
    EXPECT_EQ(ran, "");
    Advance(0.4s);
    EXPECT_EQ(ran, "delayed");
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(FrameTaskHostTest, CountsFrames) {
    std::vector<int> ran;
    // Counts of 0 and below run inside the call itself, so they come before the 2, which waits for
    // two frames.
    for (const int frames : {2, 0, -1}) {
        FrameTaskHost::Instance()->StartDelayedWithFrame(frames, [&ran, frames] { ran.push_back(frames); });
    }
    EXPECT_THAT(ran, ElementsAre(0, -1));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre(0, -1));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre(0, -1, 2));
}

} // namespace
} // namespace Kivo::Testing
