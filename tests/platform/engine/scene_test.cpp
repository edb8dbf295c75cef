/*
 * Checks the life cycle of scene objects and their components, loading, cloning, handles and
 * messages from other threads. A probe component writes each call it receives to the log, and the
 * tests compare the log with the expected order. Through hooks kept in a shared slot, a test can
 * also run its own action inside a chosen call, such as destroying an object or throwing. Objects
 * are built from JSON, so the probe type must be registered before a test instantiates it.
 */
#include "platform/engine/scene/scene.h"

#include <map>
#include <thread>

#include "platform/engine/core/slot.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Logs each call as "NAME.CALL", and then runs what the test has hooked on that call.
class Probe final : public Component {
public:
    static void Describe(TypeBuilder<Probe>& type) {
        // These names are the keys that the JSON in the tests uses. A reference is given there as
        // a path, such as "../outside".
        type.Field("name", &Probe::name).Field("label", &Probe::label).Field("other", &Probe::other);
    }

    using Hooks = std::map<std::string, std::function<void()>>;

    std::string name;
    Ref<UIText> label;
    Ref<SceneObject> other;

private:
    void Note(const std::string& call) {
        Debug::Log(name + "." + call);
        // Taking the hook out of the map first makes it run once, and keeps the function alive
        // while it runs even if the action changes the map.
        if (const auto hook = Slot<Hooks>().extract(name + "." + call)) {
            hook.mapped()();
        }
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }
    bool OnMessage(std::string_view method, const std::string& message) override {
        // Logs the text of the message, not the method, so a "hello" sent to probe c shows up as
        // "c.hello". The result tells the caller whether the method was known.
        Note(message);
        return method == "Take";
    }
};

constexpr std::string_view Family = R"({"name": "parent", "components": [{"type": "Probe", "name": "p"}],
    "children": [{"name": "child", "components": [{"type": "Probe", "name": "c"}]}]})";

class SceneTest : public AppTest {
protected:
    // Registration is tied to the start of the app, so that the type is known before a test
    // creates objects from JSON.
    void OnStarted() override { TypeRegistry::Instance().GetOrAddAssembly("Tests").Add<Probe>("Probe"); }
    static void Hook(const std::string& call, std::function<void()> action) {
        Slot<Probe::Hooks>()[call] = std::move(action);
    }
    std::vector<std::string> TakeLines() {
        auto lines = Lines();
        ClearLog();
        return lines;
    }
};

TEST_F(SceneTest, ComponentsGetTheirCallsInOrder) {
    const auto parent = Scene::Instantiate(Family);
    Frames();
    // Each phase finishes for the whole family before the next begins, and the child comes before
    // the parent in each.
    EXPECT_THAT(TakeLines(), ElementsAre("c.create", "p.create", "c.enable", "p.enable", "c.start", "p.start",
                                         "c.update", "p.update"));

    parent->SetActive(false);
    Frames();
    // The child is already inactive through its parent, so switching it off logs nothing. It then
    // stays off when the parent returns, and the parent's start call is not repeated.
    parent->Find("child")->SetActive(false);
    parent->SetActive(true);
    Frames();
    EXPECT_THAT(TakeLines(), ElementsAre("p.disable", "c.disable", "p.enable", "p.update"));

    Stop();
    // The inactive child gets neither quit nor disable, but it is still destroyed.
    EXPECT_THAT(TakeLines(), ElementsAre("p.quit", "p.disable", "p.destroy", "c.destroy"));
}

TEST_F(SceneTest, AnyObjectCanBeDestroyedInAnyCall) {
    for (const std::string caller : {"p", "c"}) {
        // Two callers, six calls and two victims make 24 combinations, including an object that
        // destroys itself or its parent during its own creation.
        for (const std::string call : {"create", "enable", "start", "update", "disable", "destroy"}) {
            for (const std::string victim : {"parent", "child"}) {
                SCOPED_TRACE(caller + "." + call + " destroys " + victim);
                Hook(caller + "." + call, [victim] {
                    // The victim may not be found at this point, for instance when it is already
                    // being torn down.
                    if (const auto object = Scene::Find(victim)) {
                        object->Destroy();
                    }
                });
                const auto parent = Scene::Instantiate(Family);
                Frames(2);
                // Loading an empty scene removes whatever the hook left, and so also reaches the
                // disable and destroy hooks that plain frames do not trigger.
                Scene::Load(R"({"objects": []})");
                Frames();

                EXPECT_FALSE(parent);
                EXPECT_THAT(Scene::FindComponents<Probe>(), IsEmpty());
                EXPECT_THAT(Lines(LogType::Exception), IsEmpty());
                for (const std::string probe : {"p", "c"}) {
                    // Compares counts instead of fixed numbers, because an early destruction can
                    // keep a probe from being created or enabled at all. What did happen must be
                    // undone equally often.
                    EXPECT_EQ(LinesWith(probe + ".destroy").size(), LinesWith(probe + ".create").size());
                    EXPECT_EQ(LinesWith(probe + ".disable").size(), LinesWith(probe + ".enable").size());
                }
                // A hook whose call did not come would otherwise fire in the next combination.
                Slot<Probe::Hooks>().clear();
                ClearLog();
            }
        }
    }
}

TEST_F(SceneTest, AHandleReadsAsAbsentOnceItsObjectIsDestroyed) {
    const auto probe = Scene::Instantiate(Family)->GetComponent<Probe>();
    const auto child = Scene::Find("child");
    probe->Owner()->Destroy();
    // The probe reads as absent at once, before a frame has passed; the child is checked after
    // one.
    EXPECT_FALSE(probe);
    Frames();
    EXPECT_FALSE(child);
    EXPECT_THROW(child->SetActive(true), std::logic_error);
}

TEST_F(SceneTest, AnExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    Hook("c.update", [] { throw std::runtime_error("boom"); });
    Scene::Instantiate(Family);
    Frames();
    EXPECT_THAT(Lines(LogType::Exception), ElementsAre("std::runtime_error: boom"));
    // The parent updates after the child, so this line shows that the throw did not end the round
    // of updates.
    EXPECT_TRUE(Logged("p.update"));
}

TEST_F(SceneTest, LoadingReplacesAllButPersistentObjects) {
    const auto kept = SceneObject::Create("kept");
    kept->MarkPersistent();
    const auto dropped = SceneObject::Create("dropped");

    for (const char* malformed : {"{", "[]", "{}", R"({"objects": [{"children": 3}]})"}) {
        EXPECT_THROW(Scene::Load(malformed), JsonError) << malformed;
    }
    // A malformed scene must be rejected before anything is removed, even when the error sits deep
    // inside, as in the last sample.
    EXPECT_TRUE(dropped);

    // An unknown type, a path that leads nowhere and an unknown field each cost one warning, and
    // the probe is still enabled.
    Scene::Load(R"({"objects": [{"name": "new", "components": [
        {"type": "Unheard"}, {"type": "Probe", "label": "nowhere", "colour": 1, "name": "n"}]}]})");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre(HasSubstr("Unheard"), HasSubstr("Probe.label"), HasSubstr("Probe.colour")));
    EXPECT_TRUE(Logged("n.enable"));
}

TEST_F(SceneTest, ACloneRefersToItsOwnDescendantsAndToTheSameOutsiders) {
    const auto root = Scene::Instantiate(R"({"name": "root", "children": [{"name": "outside"},
        {"name": "box", "components": [{"type": "Probe", "label": "text", "other": "../outside"}],
         "children": [{"name": "text", "components": [{"type": "UIText", "text": "hi"}]}]}]})");

    // The copy goes below the very object being cloned, so cloning must not take in its own
    // result.
    const auto copy = Scene::Clone(root->Find("box"), root->Find("box"));

    const auto probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->label->Owner(), copy->Find("text"));
    EXPECT_EQ(probe->label->Text(), "hi");
    EXPECT_EQ(probe->other, root->Find("outside"));
    // The copy is a descendant of root, so this would close a cycle.
    EXPECT_THROW(root->SetParent(copy), std::invalid_argument);
}

TEST_F(SceneTest, PluginMessagesArriveInTheNextFrame) {
    Scene::Instantiate(Family);
    std::thread([] {
        Scene::SendMessage("child", "Take", "hello");
        // The thread is joined before the checks, so only the frame, not timing, decides when the
        // message arrives.
        Scene::SendMessage("nobody", "Take", "lost");
    }).join();
    EXPECT_FALSE(Logged("c.hello"));
    Frames();
    EXPECT_TRUE(Logged("c.hello"));
    EXPECT_THAT(Lines(LogType::Warning), ElementsAre(HasSubstr("nobody.Take")));
}

} // namespace
} // namespace Kivo::Testing
