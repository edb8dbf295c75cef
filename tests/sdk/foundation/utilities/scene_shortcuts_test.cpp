/*
 * Exercises the shortcut functions for scene objects: transforms, copies, searches, hierarchy
 * changes, delayed actions, layers and components. Most of them return the object they were given,
 * so calls are nested and take effect from the inside out. The expected coordinates come from a
 * moved, turned and scaled parent, which makes local and world values differ. Time and frames pass
 * only when a test advances the app.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/widgets.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/utilities/shortcuts/quorl_extensions.h"
#include "sdk/foundation/utilities/shortcuts/scene_object_extension.h"
#include "sdk/foundation/utilities/shortcuts/transform_extension.h"
#include "tests/support/app_test.h"

namespace Kivo {
namespace {

using namespace std::chrono_literals;
using namespace ObjectExtension;
using namespace SceneObjectExtension;
using namespace TransformExtension;
using testing::ElementsAre;

// The tolerance absorbs the rounding of turned and scaled floats; the coordinates are printed
// because a failure would otherwise not show them.
MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::length(arg - Vector3(x, y, z)) < 1e-4F;
}

/// Turns x into y.
const Quaternion QuarterTurn = glm::angleAxis(glm::half_pi<float>(), Vector3(0, 0, 1));

struct Marker final : Component {
    // Records the world position at the moment of creation, which shows whether a copy was placed
    // before or after this call.
    void OnCreate() override { createdAt = Owner()->Position(); }
    Vector3 createdAt{};
};

class SceneShortcutsTest : public Testing::AppTest {
protected:
    void OnStarted() override { TypeRegistry::Instance().GetOrAddAssembly("Gameplay").Add<Marker>("Marker"); }

    static Ref<Marker> MakeMarker(const Ref<SceneObject>& parent = {}) {
        return SceneObject::Create("marker", parent)->AddComponent<Marker>();
    }

    // A child's local (x, y, z) ends up at world (10-2y, 2x, 2z): doubled, turned by a quarter and
    // moved by 10. The expected values in the tests follow from this.
    static Ref<SceneObject> MakeTurnedParent() {
        return LocalScale(LocalRotation(LocalPosition(SceneObject::Create("parent"), 10, 0), QuarterTurn), 2);
    }

    // The names b and c occur twice each, at different depths, so a search result reveals the
    // order of the search. One b starts inactive.
    static Ref<SceneObject> MakeTree() {
        return Scene::Instantiate(R"({"name": "root", "children": [
            {"name": "a", "children": [{"name": "b", "children": [{"name": "c"}]}, {"name": "c"}]},
            {"name": "b", "active": false}]})");
    }

    static std::vector<std::string> Paths(const Ref<SceneObject>& root) {
        std::vector<std::string> paths;
        ActionRecursion(root, [&paths](const Ref<SceneObject>& object) { paths.push_back(GetPath(object)); });
        return paths;
    }
};

TEST_F(SceneShortcutsTest, SettersKeepTheOtherCoordinates) {
    const Ref<Marker> marker = MakeMarker();
    // Setting only x and y must leave z at 3.
    EXPECT_THAT(GetLocalPosition(LocalPosition(LocalPosition(marker, 1, 2, 3), 4, 5)), IsAt(4, 5, 3));
    EXPECT_THAT(GetLocalPosition(LocalPositionZ(LocalPositionY(LocalPositionX(marker, 6), 7), 8)),
                IsAt(6, 7, 8));
    EXPECT_THAT(GetLocalScale(LocalScale(LocalScale(marker, 1, 2, 3), 4, 5)), IsAt(4, 5, 3));
    EXPECT_THAT(GetLocalScale(LocalScaleZ(LocalScaleY(LocalScaleX(marker, 6), 7), 8)), IsAt(6, 7, 8));

    Parent(marker, MakeTurnedParent());
    const auto twice = [](float coordinate) { return 2 * coordinate; };
    EXPECT_THAT(GetPosition(Position(Position(marker, 1, 2, 3), 4, 5)), IsAt(4, 5, 3));
    // Under the turned parent a change of world x is a change of local y, so each setter must
    // convert the whole position. Doubling 4, 5 and 3 in turn gives 8, 10 and 6.
    EXPECT_THAT(GetPosition(PositionZ(PositionY(PositionX(marker, twice), twice), twice)), IsAt(8, 10, 6));
}

TEST_F(SceneShortcutsTest, WorldValuesGoThroughEveryParent) {
    const Ref<SceneObject> parent = MakeTurnedParent();
    const Ref<Marker> marker = MakeMarker(LocalPositionY(SceneObject::Create("middle", parent), 1));
    LocalRotation(LocalScale(LocalPositionX(marker, 3), 1, 2, -3), QuarterTurn);

    // The middle object's y of 1 makes the marker (3, 1, 0) as seen from the parent, hence (10-2,
    // 6, 0). Two quarter turns make a half turn, and the scale (1, 2, -3) doubles.
    EXPECT_THAT(GetPosition(marker), IsAt(8, 6, 0));
    EXPECT_THAT(GetRotation(marker) * Vector3(1, 0, 0), IsAt(-1, 0, 0));
    EXPECT_THAT(
        (std::array{GetLossyScale(marker), GetScale(marker), GetWorldScale(marker), GetGlobalScale(marker)}),
        testing::Each(IsAt(2, 4, -6)));

    // Resets the world values, so the local ones must cancel the parents: 10-2y = 0 gives y = 5,
    // less the middle object's 1 leaves 4.
    Identity(marker);
    EXPECT_THAT(GetLocalPosition(marker), IsAt(0, 4, 0));
    EXPECT_THAT(GetLocalRotation(marker) * Vector3(1, 0, 0), IsAt(0, -1, 0));
    EXPECT_THAT(GetPosition(LocalIdentity(marker)), IsAt(8, 0, 0));

    // At scale 0 every child collapses onto the parent, so no local position reaches the target.
    // The result must stay finite, at the parent's own place.
    LocalScale(parent, 0);
    EXPECT_THAT(GetPosition(Position(marker, 1, 2, 3)), IsAt(10, 0, 0));
}

TEST_F(SceneShortcutsTest, CopiesArePlacedBeforeTheirCreateCall) {
    const Ref<SceneObject> parent = MakeTurnedParent();
    const Ref<Marker> original =
        Layer(LocalRotation(LocalScale(LocalPositionX(MakeMarker(), 1), 4), QuarterTurn), 3);

    const Ref<SceneObject> plain = Instantiate(original->Owner());
    EXPECT_EQ(plain->Layer(), 3);
    EXPECT_EQ(plain->LocalRotation(), GetLocalRotation(original));
    // The position is a world position, even though a parent is given.
    EXPECT_THAT(Instantiate(original, {5, 6, 7}, NoRotation, parent)->createdAt, IsAt(5, 6, 7));
    // Without the last argument the local values are kept, so (1, 0, 0) lands at (10, 2, 0).
    EXPECT_THAT(InstantiateWithParent(original, parent)->createdAt, IsAt(10, 2, 0));

    // Passing true keeps the world placement instead; under a parent of scale 2 the local scale
    // becomes 4/2 = 2.
    const Ref<Marker> staying = InstantiateWithParent(original, parent, true);
    EXPECT_THAT(staying->createdAt, IsAt(1, 0, 0));
    EXPECT_THAT(GetLocalScale(staying), IsAt(2, 2, 2));

    CopyDataFromTrans(plain, staying->Owner());
    EXPECT_THAT(GetPosition(plain), IsAt(1, 0, 0));
    // World scale is what counts: the local scale of the other object is 2, and copying that would
    // not give 4.
    EXPECT_THAT(GetScale(plain), IsAt(4, 4, 4));
}

TEST_F(SceneShortcutsTest, TheCopyOfAComponentIsItsCounterpart) {
    struct Unregistered final : Component {};
    const Ref<SceneObject> object = SceneObject::Create("object");
    // A component of an unregistered type and a first Image come before the one copied. The
    // returned reference must still be the copy's second Image, recognised by its radius of 5.
    object->AddComponent<Unregistered>();
    object->AddComponent<Image>();
    const Ref<Image> second =
        ApplySelfTo(object->AddComponent<Image>(), [](auto image) { image->cornerRadius = 5; });

    const Ref<Image> copy = Name(Instantiate(second), "copy");
    EXPECT_EQ(copy->cornerRadius, 5);
    // Renaming the copy must not touch the original.
    EXPECT_EQ(object->Name(), "object");
    EXPECT_TRUE(As<Graphic>(copy) && !As<Button>(copy));
}

TEST_F(SceneShortcutsTest, SearchesGoDepthFirst) {
    const Ref<SceneObject> root = MakeTree();
    // The level has to admit the "Hit" line that the predicate search below writes.
    Log::SetLogLevel(LogLevel::Info);

    EXPECT_EQ(GetPath(FindByPath(root, "a.b.c")), "root/a/b/c");
    // SeekTrans tries the path from the current object before it descends, so root/b wins over
    // root/a/b, and root/a/c over the deeper c.
    EXPECT_EQ(GetPath(SeekTrans(root, "b")), "root/b");
    EXPECT_EQ(GetPath(SeekTrans(root, "c")), "root/a/c");
    EXPECT_EQ(GetPath(SeekTrans(root, "b/c")), "root/a/b/c");
    // FindChildRecursion follows each branch to its end first, so the deeper c under a/b comes
    // before a/c. It also tests the starting object itself, which SeekTrans does not.
    EXPECT_EQ(GetPath(FindChildRecursion(root, "c")), "root/a/b/c");
    EXPECT_EQ(FindChildRecursion(root, "ROOT", StringComparison::OrdinalIgnoreCase), root);
    EXPECT_FALSE(FindChildRecursion(root, "ROOT") || SeekTrans(root, "root") || FindByPath(root, "c"));

    EXPECT_EQ(GetPath(FindChildRecursion(root, [](const auto& object) { return !object->ActiveSelf(); })),
              "root/b");
    EXPECT_THAT(Lines(), ElementsAre("Hit b"));
}

TEST_F(SceneShortcutsTest, RearrangesTheHierarchy) {
    const Ref<SceneObject> root = MakeTree();
    AsFirstSibling(root->Find("b"));
    AsLastSibling(root->Find("a/b"));
    // The object is not a root, yet the whole tree above it survives the load.
    DontDestroyOnLoad(root->Find("a"));
    // Moves c out of the tree, which is why a/b/c is absent from the paths below.
    AsRootTransform(root->Find("a/b/c"));
    Scene::Load(R"({"objects": []})");
    EXPECT_THAT(Paths(root), ElementsAre("root", "root/b", "root/a", "root/a/c", "root/a/b"));

    // The inner call returns the root it was given and not the child, so the outer path starts
    // from the root again.
    HideChildTransByPath(ShowChildTransByPath(root, "b"), "a/c");
    EXPECT_TRUE(root->Find("b")->ActiveSelf() && !root->Find("a/c")->ActiveSelf());
    EXPECT_TRUE(Show(Hide(root))->ActiveSelf());
    EXPECT_THROW(ShowChildTransByPath(root, "missing"), std::logic_error);

    // Destroying an object takes its children along, so the walk must cope with losing what it is
    // about to visit.
    ActionRecursion(root->Find("a"), [](const auto& object) { DestroySelf(object); });
    EXPECT_THAT(Paths(root), ElementsAre("root", "root/b"));
    EXPECT_THAT(Paths(DestroyAllChild(root)), ElementsAre("root"));
}

TEST_F(SceneShortcutsTest, DestroysAfterScaledTime) {
    const Ref<Marker> alone = MakeMarker();
    const Ref<SceneObject> survivor = alone->Owner();
    const Ref<Marker> withObject = MakeMarker();
    // Hidden beforehand, to show that an inactive object is destroyed on time as well.
    const Ref<SceneObject> doomed = Hide(withObject->Owner());
    DestroySelfAfterDelayGracefully(alone, 1s);
    DestroyGameObjAfterDelayGracefully(withObject, 1s);
    // The object goes at once, so its pending delayed destruction later finds nothing and must
    // stay silent.
    DestroyGameObj(DestroySelfAfterDelay(MakeMarker(), 1s));

    // At half speed 1.8 s count as 0.9 s and 2.2 s as 1.1 s, so the delay of 1 s runs out between
    // the two checks.
    Clock::SetTimeScale(0.5);
    Advance(1.8s);
    EXPECT_TRUE(alone && doomed);
    Advance(0.4s);
    EXPECT_FALSE(alone || doomed);
    EXPECT_TRUE(survivor);

    // The graceful variants ignore a reference whose object is gone; the plain one throws.
    DestroySelfGracefully(alone);
    DestroySelfAfterDelayGracefully(doomed, 1s);
    DestroyGameObjGracefully(alone);
    DestroyGameObjAfterDelayGracefully(alone, 1s);
    EXPECT_THROW(DestroySelf(alone), std::logic_error);
}

TEST_F(SceneShortcutsTest, DelayedCallbacksWaitAndStopWithTheirComponent) {
    using QuorlExtensions::StartDelayed;
    const Ref<Marker> marker = MakeMarker();
    std::string fired;
    // A delay of 0 runs the callback within the call itself.
    StartDelayed(marker, 0, [&] { fired += "now "; });
    EXPECT_EQ(fired, "now ");
    // A whole number counts frames, a duration counts seconds, and a wait object sets its own
    // condition.
    StartDelayed(marker, 2, [&] { fired += "frames "; });
    StartDelayed(marker, 1s, [&] { fired += "seconds "; });
    StartDelayed(marker, WaitForRealSeconds(2s), [&] { fired += "wait "; });
    StartDelayed(marker, 5s, [&] { fired += "late "; });
    // An absent callback is accepted and must leave no line in the log.
    StartDelayed(marker, 1, nullptr);

    Frames();
    EXPECT_EQ(fired, "now ");
    Frames();
    EXPECT_EQ(fired, "now frames ");
    Advance(3s);
    // Destroyed after about 3 s, so the callback due at 5 s is dropped although time moves past
    // it.
    marker->Destroy();
    Advance(3s);
    EXPECT_EQ(fired, "now frames seconds wait ");
    EXPECT_THAT(Lines(), testing::IsEmpty());
}

TEST_F(SceneShortcutsTest, LayersAreBitsOfAMask) {
    Layers::SetName(31, "Enemies");
    const Ref<Marker> marker = Layer(MakeMarker(), "Enemies");
    // Layer 31 is the highest of 32 bits, so this mask holds that layer alone and the next one all
    // the others.
    EXPECT_TRUE(IsInLayerMask(marker, {0x8000'0000}));
    EXPECT_FALSE(LayerMaskExtension::ContainsSceneObject({0x7FFF'FFFF}, marker->Owner()));
    EXPECT_THROW(Layer(marker, 32), std::out_of_range);
    EXPECT_THROW(Layer(marker, ""), std::invalid_argument);
}

TEST_F(SceneShortcutsTest, AddsAComponentOnlyWhenThereIsNone) {
    Assembly& gameplay = TypeRegistry::Instance().GetOrAddAssembly("Gameplay");
    gameplay.Add<Graphic>("Graphic");
    gameplay.Add<int>("Number");
    const auto type = [](std::string_view name) { return *TypeRegistry::Instance().FindType(name); };
    const Ref<SceneObject> object = SceneObject::Create("object");

    const Ref<Component> image = GetOrAddComponent(object, type("Image"));
    // An Image is a Graphic, so the existing component satisfies the request for the base type and
    // nothing is added.
    EXPECT_EQ(GetOrAddComponent(object, type("Graphic")), image);
    // Given a component, the search uses its owner, so both calls meet the same Marker; with the
    // Image that makes two components.
    EXPECT_EQ(GetOrAddComponent<Marker>(image), GetOrAddComponent<Marker>(object));
    EXPECT_EQ(object->Components().size(), 2U);
    // The type is registered but is no component, so it is refused.
    EXPECT_THROW(GetOrAddComponent(object, type("Number")), std::invalid_argument);
}

} // namespace
} // namespace Kivo
