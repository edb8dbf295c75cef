#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

class LayoutTest : public AppTest {
protected:
    void OnStarted() override { Screen::SetSize(400, 800); }

    static Rect RectOf(std::string_view name) { return Finger::RectOf(Scene::Find(name)); }
};

TEST_F(LayoutTest, AnchorsFollowTheParentAndTheLocalPositionMovesTheChildrenToo) {
    Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "pivot": [0.5, 1],
                                        "anchoredPosition": [0, -10], "sizeDelta": [-40, 50]}],
         "children": [{"name": "fill"}]}]})");
    // Anchor y 1 is the parent's lower edge and pivot y 1 the bar's own: that edge lies at 800 -
    // 10 = 790, so the top is at 740.
    EXPECT_EQ(RectOf("bar"), (Rect{20, 740, 360, 50}));

    Screen::SetSize(800, 400);
    Scene::Find("bar")->SetLocalPosition({5, -7, 0});
    // An object without a RectTransform fills its parent. The bar is now at y = 400 - 10 - 50 - 7
    // = 333, as the local position comes on top of the anchored one.
    EXPECT_EQ(RectOf("fill"), (Rect{25, 333, 760, 50}));
    EXPECT_EQ(Scene::Find("bar")->GetComponent<RectTransform>()->screenRect, RectOf("fill"));
}

TEST_F(LayoutTest, ColumnSizesItsActiveChildrenAndSharesOutTheRest) {
    Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"},
        {"type": "ColumnLayout", "padding": [20, 10], "spacing": 5}], "children": [
        {"name": "text", "components": [{"type": "UIText", "text": "two\nlines"}]},
        {"name": "hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [0, 99]}]},
        {"name": "rest", "components": [{"type": "RectTransform", "flexible": 1}]},
        {"name": "fixed", "components": [{"type": "RectTransform", "sizeDelta": [100, 30]}]}]})");

    EXPECT_EQ(RectOf("text"), (Rect{20, 10, 360, 40}));
    // The hidden child takes neither height nor spacing: 10 + 40 + 5 = 55. The fixed child ends at
    // the lower padding, so it starts at 760, and 760 - 5 - 55 = 700 are left.
    EXPECT_EQ(RectOf("rest"), (Rect{20, 55, 360, 700}));
    EXPECT_EQ(RectOf("fixed"), (Rect{150, 760, 100, 30}));
}

TEST_F(LayoutTest, RowGrowsWithAWrappedTextAndGoesOnInANewLine) {
    Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "anchorMax": [1, 0], "pivot": [0, 0]},
        {"type": "RowLayout", "spacing": 10, "fitHeight": true}], "children": [
        {"name": "name", "components": [{"type": "UIText", "text": "12345"}]},
        {"name": "value", "components": [{"type": "RectTransform", "sizeDelta": [50, 0], "flexible": 1},
                                         {"type": "UIText"}]},
        {"name": "button", "components": [{"type": "RectTransform", "sizeDelta": [100, 0]}]},
        {"name": "wide", "components": [{"type": "RectTransform", "sizeDelta": [999, 30]}]}]})");
    Scene::Find("value")->GetComponent<UIText>()->SetText(std::string(61, 'x'));

    EXPECT_EQ(RectOf("name"), (Rect{0, 20, 40, 20}));
    // The widths 40, 50 and 100 and two gaps make 210, and the flexible child gets the other 190.
    // At 240 wide, 30 characters fit a line, so 61 need three lines.
    EXPECT_EQ(RectOf("value"), (Rect{50, 0, 240, 60}));
    EXPECT_EQ(RectOf("button"), (Rect{300, 0, 100, 60}));
    // A child wider than the row gets a line of its own, below 60 and a gap of 10, and is cut to
    // the row's width.
    EXPECT_EQ(RectOf("wide"), (Rect{0, 70, 400, 30}));
    EXPECT_EQ(RectOf("ui").height, 100);
}

TEST_F(LayoutTest, ScrollViewClipsAndNeverScrollsPastItsContent) {
    Scene::Instantiate(R"({"name": "list", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "anchorMax": [1, 0.25]}, {"type": "ColumnLayout"}, {"type": "ScrollView"}],
        "children": [{"name": "first", "components": [{"type": "RectTransform", "sizeDelta": [0, 150]}]},
                     {"name": "last", "components": [{"type": "RectTransform", "sizeDelta": [0, 150]}]}]})");
    EXPECT_EQ(Finger::LayOut().back().clip, (Rect{0, 0, 400, 200}));

    Scene::Find("list")->GetComponent<ScrollView>()->SetOffset(999);
    // The content is 300 high in a window of 200, so the offset stops at 100.
    EXPECT_EQ(RectOf("last").y, 50);

    Scene::Find("first")->Destroy();
    // The remaining 150 fit the window, so the offset must fall back to 0 without another
    // SetOffset.
    EXPECT_EQ(RectOf("last").y, 0);
}

TEST_F(LayoutTest, CanvasesComeInSortingOrderAndCanvasGroupsMultiply) {
    Scene::Load(R"({"objects": [
        {"name": "top", "components": [{"type": "Canvas", "sortingOrder": 1}, {"type": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "faint", "components": [{"type": "CanvasGroup", "alpha": 0.5}]}]},
        {"name": "holder", "children": [{"name": "bottom", "components": [{"type": "Canvas"}]}]},
        {"name": "off", "active": false, "components": [{"type": "Canvas"}]}]})");

    std::vector<std::pair<std::string, float>> drawn;
    for (const PlacedObject& placed : Finger::LayOut()) {
        drawn.emplace_back(placed.object->Name(), placed.alpha);
    }
    // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, which floats hold exactly, so comparing
    // with == is sound.
    EXPECT_EQ(drawn, (decltype(drawn){{"bottom", 1.0F}, {"top", 0.5F}, {"faint", 0.25F}}));
}

} // namespace
} // namespace Kivo::Testing
