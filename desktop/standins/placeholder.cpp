#include "desktop/standins/placeholder.h"

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo {

namespace {

constexpr int SortingOrder = 30000;
constexpr Color PanelColor{0.11F, 0.12F, 0.15F, 1};
constexpr Color ButtonColor{0.2F, 0.45F, 0.8F, 1};
constexpr float Margin = 12;

/// A child that spans the given fractions of its parent, less a margin.
Ref<SceneObject> AddArea(const Ref<SceneObject>& parent, std::string name, Vector2 from, Vector2 to) {
    const Ref<SceneObject> area = SceneObject::Create(std::move(name), parent);
    const Ref<RectTransform> rect = area->AddComponent<RectTransform>();
    rect->anchorMin = from;
    rect->anchorMax = to;
    rect->sizeDelta = {-2 * Margin, -Margin};
    return area;
}

Ref<SceneObject> AddPanel(const Ref<SceneObject>& root, const std::optional<Rect>& frame) {
    const Ref<SceneObject> panel = SceneObject::Create("Panel", root);
    const Ref<RectTransform> rect = panel->AddComponent<RectTransform>();
    if (frame) {
        rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {frame->x, frame->y};
        rect->sizeDelta = {frame->width, frame->height};
    }
    panel->AddComponent<Image>()->color = PanelColor;
    return panel;
}

void AddButton(const Ref<SceneObject>& area, const Ref<SceneObject>& root, PlaceholderButton button) {
    const Ref<Image> image = area->AddComponent<Image>();
    image->color = ButtonColor;
    image->cornerRadius = 8;
    area->AddComponent<UIText>()->SetText(std::move(button.label));
    area->AddComponent<Button>()->Clicked += [root, action = std::move(button.action)] {
        root->Destroy();
        if (action) {
            action();
        }
    };
}

} // namespace

Ref<SceneObject> ShowPlaceholder(std::string name, std::string text, std::vector<PlaceholderButton> buttons,
                                 std::optional<Rect> frame) {
    const Ref<SceneObject> root = SceneObject::Create(std::move(name));
    root->MarkPersistent();
    root->AddComponent<Canvas>()->sortingOrder = SortingOrder;

    const Ref<SceneObject> panel = AddPanel(root, frame);
    const float textBottom = buttons.empty() ? 1 : 0.6F;
    AddArea(panel, "Text", {0, 0}, {1, textBottom})->AddComponent<UIText>()->SetText(std::move(text));

    float left = 0;
    for (PlaceholderButton& button : buttons) {
        const float right = left + 1 / static_cast<float>(buttons.size());
        const Ref<SceneObject> area = AddArea(panel, button.label, {left, textBottom}, {right, 0.68F});
        AddButton(area, root, std::move(button));
        left = right;
    }
    return root;
}

} // namespace Kivo
