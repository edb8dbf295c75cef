/*
 * Builds the banner and the full-screen test ad from two JSON scene templates. Both paths
 * instantiate a template, mark its root persistent, then look up children by name to style them
 * and attach click listeners. The returned root is the caller's only handle: SetCaption takes it
 * again to change the text of a full-screen ad. Nothing is kept here between calls.
 */
#include "desktop/standins/ads/placeholders.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/widgets.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

namespace Kivo::Placeholders {
namespace {

// The code finds "strip" and "ad" by these names, so a rename must be made in both places. Sorting
// order 900 keeps the banner below the full-screen ad's 20000.
constexpr std::string_view BannerTemplate = R"({
  "name": "test_banner",
  "components": [{"type": "Canvas", "sortingOrder": 900}],
  "children": [{
    "name": "strip",
    "components": [{"type": "RectTransform", "sizeDelta": [0, 50]}, {"type": "Image"}],
    "children": [{
      "name": "ad",
      "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "sizeDelta": [320, 0]},
        {"type": "Image", "color": "#F2C94C"},
        {"type": "UIText", "text": "TEST AD - Banner", "color": "#202020"},
        {"type": "Button"}]}]}]})";

constexpr std::string_view FullScreenTemplate = R"({
  "name": "test_ad",
  "components": [{"type": "Canvas", "sortingOrder": 20000}],
  "children": [
    {"name": "ad", "components": [
      {"type": "RectTransform"}, {"type": "Image", "color": "#1C2430"}, {"type": "Button"}]},
    {"name": "mark", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.36], "anchorMax": [1, 0.46]},
      {"type": "UIText", "text": "TEST AD", "fontSize": 44, "color": "#F2C94C"}]},
    {"name": "caption", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.46], "anchorMax": [1, 0.6]},
      {"type": "UIText", "fontSize": 20, "alignment": "UpperCenter"}]},
    {"name": "close", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-16, 16], "sizeDelta": [96, 44]},
      {"type": "Image", "color": "#46526A", "cornerRadius": 8},
      {"type": "UIText", "text": "Close"},
      {"type": "Button"}]}]})";

Ref<SceneObject> Open(std::string_view json) {
    Ref<SceneObject> root = Scene::Instantiate(json);
    root->MarkPersistent();
    return root;
}

void OnClick(const Ref<SceneObject>& root, std::string_view path, const Listener<>& listener) {
    // The path is relative to the given root and must lead to an object with a Button, since
    // neither lookup is checked.
    root->Find(path)->GetComponent<Button>()->Clicked += listener;
}

/// The mediation may be handed channels above 1.
Color Saturate(Color color) {
    // For example, 1.5 becomes 1 and -0.2 becomes 0.
    const auto unit = [](float channel) { return std::clamp(channel, 0.0F, 1.0F); };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

} // namespace

// The Show functions do not ask this themselves, so the caller has to ask first.
bool CanShow() {
    return Services::Find<IDisplay>() != nullptr;
}

Ref<SceneObject> ShowBanner(BannerPosition position, Color background, const Listener<>& onClick) {
    Ref<SceneObject> root = Open(BannerTemplate);
    const Ref<SceneObject> strip = root->Find("strip");
    RectTransform& rect = *strip->GetComponent<RectTransform>();
    // Anchors and pivot share one y, so the 50 units of height extend inwards from that edge:
    // downwards from 0 at the top, upwards from 1 at the bottom. Any position but TopCenter goes
    // to the bottom.
    rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = position == BannerPosition::TopCenter ? 0.0F : 1.0F;
    strip->GetComponent<Image>()->color = Saturate(background);
    OnClick(strip, "ad", onClick);
    return root;
}

Ref<SceneObject> ShowFullScreenAd(const std::string& caption, const Listener<>& onClick) {
    Ref<SceneObject> pane = Open(FullScreenTemplate);
    SetCaption(pane, caption);
    // A click on the ad only runs the listener; the pane stays until it is destroyed.
    OnClick(pane, "ad", onClick);
    OnClick(pane, "close", {pane.Get(), &SceneObject::Destroy});
    return pane;
}

void SetCaption(const Ref<SceneObject>& pane, const std::string& caption) {
    pane->Find("caption")->GetComponent<UIText>()->SetText(caption);
}

} // namespace Kivo::Placeholders
