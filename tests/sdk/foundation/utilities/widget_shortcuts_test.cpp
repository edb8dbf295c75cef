#include <cmath>
#include <numeric>

#include "platform/engine/graphics/renderer.h"
#include "platform/engine/scene/scene.h"
#include "sdk/foundation/utilities/shortcuts/animator_extension.h"
#include "sdk/foundation/utilities/shortcuts/graphics_extensions.h"
#include "sdk/foundation/utilities/shortcuts/widget_extensions.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo {
namespace {

using testing::ElementsAre;
using WidgetShortcutsTest = Testing::AppTest;

TEST_F(WidgetShortcutsTest, MeasuresARectangleAsItIsNow) {
    using namespace RectTransformExtension;
    const Ref<SceneObject> canvas = Scene::Instantiate(R"({
        "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "bar", "components": [
            {"type": "RectTransform", "anchorMax": [1, 0], "pivot": [0, 0]}]}]})");
    const Ref<RectTransform> bar = canvas->Find("bar")->GetComponent<RectTransform>();
    Screen::SetSize(400, 800);

    EXPECT_EQ(GetWorldSize(SetSizeHeight(SetSizeWidth(bar, -100), 40)), Vector2(300, 40));
    EXPECT_EQ(GetPosInRootTrans(AnchorPosY(AnchorPosX(bar, 10), 30), canvas->GetComponent<RectTransform>()),
              Vector2(160 - 200, 50 - 400));

    canvas->SetActive(false);
    EXPECT_EQ(GetWorldSize(SetSizeWidth(bar, -200)), Vector2(200, 40));
    EXPECT_EQ(GetPosInRootTrans(bar, canvas->GetComponent<RectTransform>()), Vector2(110 - 200, 50 - 400));
}

TEST_F(WidgetShortcutsTest, AClickFlipsAnInteractableToggle) {
    const Ref<SceneObject> object = Scene::Instantiate(
        R"({"components": [{"type": "Canvas"}, {"type": "Image"}, {"type": "Toggle", "graphic": ""}]})");
    const Ref<Toggle> toggle = object->GetComponent<Toggle>();
    std::vector<bool> values;
    ToggleExtension::RegOnValueChangedEvent(toggle, [&values](bool isOn) { values.push_back(isOn); });
    EXPECT_FALSE(toggle->graphic->Enabled());

    Testing::Finger::Tap(object);
    EXPECT_TRUE(toggle->graphic->Enabled());
    SelectableExtension::DisableInteract(toggle);
    Testing::Finger::Tap(object);
    BehaviourExtension::Disable(SelectableExtension::EnableInteract(toggle));
    Testing::Finger::Tap(object);
    BehaviourExtension::Enable(toggle)->SetIsOn(true);
    Testing::Finger::Tap(object);
    EXPECT_THAT(values, ElementsAre(true, false));
}

TEST_F(WidgetShortcutsTest, ColoursAndFillAmountsStayValid) {
    const Ref<Image> image = SceneObject::Create("image")->AddComponent<Image>();
    image->color = ColorExtension::HtmlStringToColor("#F00");
    EXPECT_EQ(GraphicExtension::ColorAlpha(image, 0.5F)->color, (Color{1, 0, 0, 0.5F}));
    EXPECT_EQ(ColorExtension::HtmlStringToColor("#F0"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(ImageExtension::FillAmount(image, 1.5F)->FillAmount(), 1);
}

TEST_F(WidgetShortcutsTest, CapturesAPartOfTheScreenAndCleansUp) {
    struct Numbering final : Renderer {
        void DrawImage(Texture& image, const Color&) override {
            std::iota(image.pixels.begin(), image.pixels.end(), std::uint8_t{0});
        }
    } numbering;
    const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
    Screen::SetSize(4, 3);

    camera->backgroundColor = {1, 0.5F, -1, 1};
    EXPECT_THAT(CameraExtension::CaptureCamera(camera, {0, 0, 1, 1})->pixels, ElementsAre(255, 128, 0));

    Renderer::SetCurrent(&numbering);
    const auto texture = CameraExtension::CaptureCamera(camera, {3, 1, 1, 2});
    Renderer::SetCurrent(nullptr);
    EXPECT_THAT(texture->pixels, ElementsAre(28, 29, 30, 44, 45, 46));
    EXPECT_EQ(TextureExtensions::CreateSprite(texture).rect, (Rect{0, 0, 1, 2}));

    for (const Rect& outside : {Rect{3, 0, 2, 1}, Rect{0, -1, 1, 1}, Rect{0, 0, 1, std::nanf("")}}) {
        EXPECT_THROW(CameraExtension::CaptureCamera(camera, outside), std::out_of_range);
    }
    EXPECT_FALSE(camera->target || RenderTarget::Active());
}

TEST_F(WidgetShortcutsTest, AnimatorSettersCheckWhatTheirFormPromises) {
    using namespace AnimatorExtension;
    const Ref<Animator> animator = Scene::Instantiate(R"({"components": [{"type": "Animator", "parameters": [
        {"name": "speed", "type": "Float"}, {"name": "lives", "type": "Int"},
        {"name": "alive", "type": "Bool"}, {"name": "jump", "type": "Trigger"}]}]})")
                                       ->GetComponent<Animator>();
    std::vector<std::string> known;
    AddAnimatorParameterIfExists(animator, "speed", AnimatorParameterType::Float, known);
    AddAnimatorParameterIfExists(animator, "jump", AnimatorParameterType::Bool, known);
    EXPECT_THAT(known, ElementsAre("speed"));

    UpdateAnimatorFloat(animator, "speed", 2, known);
    UpdateAnimatorIntegerIfExists(animator, "lives", 3);
    UpdateAnimatorInteger(animator, "lives", 9, known);
    UpdateAnimatorFloatIfExists(animator, "lives", 9);
    UpdateAnimatorBoolIfExists(animator, "alive", true);
    UpdateAnimatorBool(animator, "alive", false, known);
    SetAnimatorTrigger(animator, "jump", known);
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));
    SetAnimatorTriggerIfExists(animator, "jump");
    EXPECT_TRUE(animator->ConsumeTrigger("jump"));

    const auto holds = [](auto value) { return testing::Field(&AnimatorParameter::value, value); };
    using Held = decltype(AnimatorParameter::value);
    EXPECT_THAT(animator->Parameters(),
                ElementsAre(holds(Held(2.0F)), holds(Held(3)), holds(Held(true)), holds(Held(false))));
    EXPECT_THAT(Lines(), testing::IsEmpty());

    UpdateAnimatorBool(animator, "speed", true);
    EXPECT_TRUE(Logged("\"speed\"", LogType::Warning));
}

} // namespace
} // namespace Kivo
