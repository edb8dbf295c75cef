/*
 * Drives the input module with presses, releases, drags and scrolls on a scrolling list of two
 * buttons, and checks which handlers run and in what order. The fixture's Press and Release lay
 * the screen out anew for each call, so they meet the scene as it is at that moment. Clicks are
 * collected by button name in one list, which a test compares at its end.
 */
#include <stdexcept>

#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/layout_group.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;

// Takes both clicks and drags on one object and records the calls in one list, so that their order
// relative to each other can be checked.
struct GestureLog final : Component, IClickHandler, IDragHandler {
    void OnPointerClick() override { calls.emplace_back("click"); }
    void OnBeginDrag() override { calls.emplace_back("begin"); }
    void OnDrag(const Vector2& delta) override { calls.push_back(Format("{0},{1}", delta.x, delta.y)); }
    void OnEndDrag() override { calls.emplace_back("end"); }

    std::vector<std::string> calls;
};

/// A list in the upper 200 pixels, with two buttons that are 150 high.
class PointerTest : public AppTest {
protected:
    void OnStarted() override {
        Scene::Instantiate(R"({"name": "list", "components": [{"type": "Canvas"},
            {"type": "RectTransform", "anchorMax": [1, 0.25]}, {"type": "ColumnLayout"}, {"type": "ScrollView"}],
            "children": [
              {"name": "first", "components": [{"type": "RectTransform", "sizeDelta": [0, 150]}, {"type": "Button"}],
               "children": [{"name": "icon", "components": [{"type": "Image"}]}]},
              {"name": "last", "components": [{"type": "RectTransform", "sizeDelta": [0, 150]}, {"type": "Button"}]}]})");
        for (const char* name : {"first", "last"}) {
            // The captured name points to a string literal, so it stays valid after the loop.
            ButtonOf(name)->Clicked += [this, name] { clicks.emplace_back(name); };
        }
    }

    static Ref<Button> ButtonOf(std::string_view name) { return Scene::Find(name)->GetComponent<Button>(); }
    static float Offset() { return Scene::Find("list")->GetComponent<ScrollView>()->Offset(); }
    static StandardInputModule& Input() { return EventSystem::InputModule(); }
    static void Press(float y) { Input().Press(Finger::LayOut(), {50, y}); }
    static void Release(float y) { Input().Release(Finger::LayOut(), {50, y}); }

    std::vector<std::string> clicks;
};

TEST_F(PointerTest, ClicksNeedNoEventSystemButUseTheScenesOwn) {
    // The icon has no click handler, so the click goes up to the button that contains it.
    Finger::Tap(Scene::Find("icon"));

    const auto system = Scene::Instantiate(
        R"({"name": "events", "components": [{"type": "EventSystem"}, {"type": "StandardInputModule"}]})");
    Press(175);
    EXPECT_EQ(system->GetComponent<StandardInputModule>()->Pressed().Get(), ButtonOf("last").Get());
    Release(175);

    EXPECT_THAT(clicks, ElementsAre("first", "last"));
}

TEST_F(PointerTest, NoClickWhenMovedOffClippedCancelledDisabledOrCovered) {
    // The buttons meet at 150, so a move of only 4 pixels ends on the other one.
    Press(148);
    Release(152);

    // The last button reaches down to 300, but the list clips it at 200.
    Press(250);
    Release(250);

    Press(50);
    Input().Cancel();
    Release(50);

    ButtonOf("first")->interactable = false;
    Finger::Tap(Scene::Find("first"));

    Scene::Instantiate(R"({"name": "cover", "components": [{"type": "Canvas"}, {"type": "Image"}]})");
    // Aimed at the last button, since the first is disabled by now and would stay silent even
    // without the cover.
    Press(175);
    Release(175);

    EXPECT_THAT(clicks, testing::IsEmpty());
}

TEST_F(PointerTest, DraggingAButtonScrollsItsListButATrembleStillClicks) {
    // Moving the finger up by 40 scrolls the content on by 40. The list takes the drag, so the
    // button gets no click.
    Finger::Drag(Scene::Find("first"), {0, -40});
    EXPECT_EQ(Offset(), 40);
    EXPECT_THAT(clicks, testing::IsEmpty());

    // About 4.2 pixels in all, too short to begin a drag.
    Finger::Drag(Scene::Find("first"), {3, -3});
    EXPECT_EQ(Offset(), 40);
    EXPECT_THAT(clicks, ElementsAre("first"));

    Input().Scroll(Finger::LayOut(), {50, 50}, 15);
    EXPECT_EQ(Offset(), 25);
}

TEST_F(PointerTest, AnObjectThatTakesBothGesturesIsClickedBeforeItsDragEnds) {
    const auto log = Scene::Find("icon")->AddComponent<GestureLog>();
    Finger::Drag(Scene::Find("icon"), {12, 0});
    EXPECT_THAT(log->calls, ElementsAre("begin", "12,0", "click", "end"));
}

TEST_F(PointerTest, SurvivesHandlersThatThrowOrDestroyWhatIsOnScreen) {
    // Runs after the fixture's own handler, which has recorded the click by then.
    ButtonOf("first")->Clicked += [] {
        Scene::Find("list")->Destroy();
        throw std::runtime_error("from the handler");
    };
    // Kept from before the list is destroyed, so the second tap meets objects that are gone and
    // must call nothing.
    const ScreenLayout stale = Finger::LayOut();
    for (int tap = 0; tap < 2; ++tap) {
        Input().Press(stale, {50, 50});
        Input().Release(stale, {50, 50});
        Frames();
    }
    EXPECT_THAT(clicks, ElementsAre("first"));
    EXPECT_THAT(Lines(LogType::Exception),
                ElementsAre("OnPointerClick: std::runtime_error: from the handler"));
}

} // namespace
} // namespace Kivo::Testing
