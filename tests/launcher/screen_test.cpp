/*
 * Checks what the launcher shows: the patch window's progress and message boxes, and the console
 * that repeats the log on screen. The window tests send event messages or tap buttons, and then
 * read the widgets and the log. The console test draws into a recording object and compares the
 * text and scale that it was given.
 */
#include "launcher/console_to_screen.h"
#include "launcher/launcher.h"
#include "launcher/patch_window.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/immediate_gui.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo {

class PatchWindowAccess {
public:
    static void ShowMessageBox(PatchWindow& window, std::string content, std::function<void()> ok) {
        window.ShowMessageBox(std::move(content), std::move(ok));
    }
};

namespace Testing {
namespace {

using namespace PatchEventDefine;
using testing::ElementsAre;

class PatchWindowTest : public AppTest {
protected:
    // The resources have to be copied and the types registered before the window can be
    // instantiated from them.
    void OnStarted() override {
        CopyResources("launcher/resources");
        RegisterLauncherTypes();
        MessageBus::Initialize();
        window = Scene::InstantiateResource("PatchWindow");
    }

    Ref<SceneObject> window;
};

TEST_F(PatchWindowTest, ProgressShowsTheSliderAndSizesGoToTheLog) {
    const auto slider = window->Find("UIWindow/Slider");
    EXPECT_FALSE(slider->ActiveSelf());

    // 50'000 bytes are about 0.05 MB: this message reports them as 0.1MB, the progress line below
    // as 0.0MB.
    FoundUpdateFiles::SendEventMessage(1, 50'000);
    DownloadProgressUpdate::SendEventMessage(1, 0, 50'000, 0);
    // The arguments are total and current count, then total and current bytes. 5 << 30 needs 64
    // bits and prints as 5120.0MB; 256 << 10 is a quarter of a megabyte and prints as 0.3MB.
    DownloadProgressUpdate::SendEventMessage(4, 1, std::int64_t{5} << 30, 256 << 10);
    PatchStatesChange::SendEventMessage("ready ");

    EXPECT_THAT(Lines(), ElementsAre("Found update patch files, Total count 1 Total szie 0.1MB",
                                     "0/1 0.0MB/0.0MB", "1/4 0.3MB/5120.0MB"));
    EXPECT_TRUE(slider->ActiveSelf());
    // The slider follows the file count, 1 of 4, and not the bytes.
    EXPECT_EQ(slider->GetComponent<Slider>()->Value(), 0.25F);
    EXPECT_EQ(slider->Find("txt_tips")->GetComponent<TextWidget>()->Text(), "ready ");
}

TEST_F(PatchWindowTest, AClosedMessageBoxIsUsedAgain) {
    const auto show = [this](const std::string& text) {
        PatchWindowAccess::ShowMessageBox(*window->GetComponent<PatchWindow>(), text,
                                          [text] { Debug::Log(text); });
    };
    show("first");
    show("second");
    // Two boxes are open at this point, so this count already includes both.
    const std::size_t objects = window->Find("UIWindow")->Children().size();

    Finger::Tap(Finger::FindText("OK"));
    // The tap closed "second", whose box now serves "third". That one is answered before "first",
    // which has been open all along, and no object is added.
    show("third");
    Finger::Tap(Finger::FindText("OK"));
    Finger::Tap(Finger::FindText("OK"));

    EXPECT_THAT(Lines(), ElementsAre("second", "third", "first"));
    EXPECT_EQ(window->Find("UIWindow")->Children().size(), objects);
}

struct RecordingGui final : ImmediateGui {
    void SetScale(const Vector3& factors) override { scale = factors; }
    // Each call replaces the lines, so only the last drawing is kept.
    void TextArea(const Rect& /*area*/, std::string_view text) override { lines = Text::Split(text, '\n'); }

    Vector3 scale{};
    std::vector<std::string> lines;
};

TEST_F(AppTest, TheConsoleKeepsTheLastFiftyLinesCutAt120Characters) {
    const auto console = SceneObject::Create("console")->AddComponent<ConsoleToScreen>();
    // Each "é" takes two bytes in UTF-8, so a cut at 120 bytes instead of 120 characters would
    // show.
    const std::string wide = Text::ReplaceAll(std::string(120, 'x'), "x", "é");
    // This makes 46 lines: "dropped", "kept" and 44 empty ones. The next message adds 5, its
    // double-width line being cut in two, and the 51st line pushes out "dropped".
    Debug::Log("dropped\nkept" + std::string(44, '\n'));
    Debug::Log(wide + wide + "\n" + wide + "!\n");
    console->SetEnabled(false);
    // If the disabled console still listened, this line would push out "kept".
    Debug::Log("unheard");
    console->SetEnabled(true);

    RecordingGui gui;
    Screen::SetSize(600, 1600);
    Scene::DrawGui(gui);

    ASSERT_EQ(gui.lines.size(), 50U);
    EXPECT_EQ(gui.lines.front(), "kept");
    EXPECT_THAT(std::vector(gui.lines.end() - 5, gui.lines.end()), ElementsAre(wide, wide, wide, "!", ""));
    // 600 by 1600 gives 0.5 and 2, so the console is laid out for 1200 by 800.
    EXPECT_EQ(gui.scale, Vector3(0.5, 2, 1));
}

} // namespace
} // namespace Testing
} // namespace Kivo
