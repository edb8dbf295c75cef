/*
 * Drives a window through SDL's event queue and checks what reaches the widgets, the app and the
 * drawn image. The fixture opens the window once the app has started and closes it before the app
 * is torn down. Input goes in through Send, whose Present both handles the event and draws, so
 * each event meets the layout of the frame before it.
 */
#include "desktop/window/window.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/engine/core/device.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/widgets.h"
#include "platform/services/display.h"
#include "platform/services/services.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps both kinds of call in one list, so that their order among each other can be checked.
struct LifecycleLog final : Component {
    void OnPause(bool paused) override { calls.push_back(Format("paused {0}", paused)); }
    void OnFocus(bool focused) override { calls.push_back(Format("focused {0}", focused)); }

    std::vector<std::string> calls;
};

/// The real window, drawn into memory by SDL's dummy driver.
class WindowTest : public AppTest {
protected:
    void OnStarted() override {
        // SDL reads the variable when its video starts, so it has to be set before the window is
        // made.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window.emplace("test");
    }

    void TearDown() override {
        window.reset();
        AppTest::TearDown();
    }

    void Send(SDL_Event event) {
        // SDL copies the event into its queue, so the address of a parameter is enough.
        SDL_PushEvent(&event);
        window->Present();
    }

    void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        Send({.button = {
                  .type = SDL_MOUSEBUTTONDOWN, .button = button, .state = SDL_PRESSED, .x = x, .y = y}});
        Send(
            {.button = {.type = SDL_MOUSEBUTTONUP, .button = button, .state = SDL_RELEASED, .x = x, .y = y}});
    }

    void SendWindowEvent(Uint8 kind, int first = 0, int second = 0) {
        Send({.window = {.type = SDL_WINDOWEVENT, .event = kind, .data1 = first, .data2 = second}});
    }

    // Optional, so that it can open after the app has started and a test can close it early.
    std::optional<Window> window;
};

TEST_F(WindowTest, TheLeftButtonClicksWhatWasDrawnAlsoAfterAResize) {
    int clicks = 0;
    const auto lowerHalf = Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "anchorMin": [0, 0.5]}, {"type": "Image"}, {"type": "Button"}]})");
    lowerHalf->GetComponent<Button>()->Clicked += [&clicks] { ++clicks; };
    window->Present();

    // In a window 800 high the button begins at 400, so this click lands above it. The next one
    // lands on it, but with the wrong mouse button.
    Click(100, 300);
    Click(100, 500, SDL_BUTTON_RIGHT);
    EXPECT_EQ(clicks, 0);

    // At a height of 400 the button begins at 200, so the point that missed before now hits.
    SendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 450, 400);
    Click(100, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, PassesOnFocusMinimisingAndClosing) {
    const auto log = SceneObject::Create("log")->AddComponent<LifecycleLog>();
    for (const Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                             SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SendWindowEvent(kind);
    }
    // Exactly one call for each event: minimising does not report a loss of focus as well.
    EXPECT_THAT(log->calls, ElementsAre("focused False", "paused True", "paused False", "focused True"));

    Send({.type = SDL_QUIT});
    // The first request decides the exit code. Had the closing not been passed on, Run would
    // return 1 here instead of running on without end.
    App::Current().Quit(1);
    EXPECT_EQ(App::Current().Run(), 0);
}

TEST_F(WindowTest, ServesAsDisplayAndClipboardWhileItExists) {
    EXPECT_NE(Services::Find<IDisplay>(), nullptr);
    Device::SetClipboard("copied");
    Frames();
    // SDL allocates the text for the caller, who has to release it with SDL_free.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    EXPECT_STREQ(text.get(), "copied");

    window.reset();
    EXPECT_EQ(Services::Find<IDisplay>(), nullptr);
}

TEST_F(WindowTest, HandsAnAddressToTheDesktopsOpenerAsOneUninterpretedArgument) {
    const std::filesystem::path opener = folder / "xdg-open";
    const std::filesystem::path arguments = folder / "xdg-open.out";
    // The shell repeats the printf format for each argument, so an address split in two would show
    // as two pairs of brackets. "$0" is the script's own path, which puts the output beside it.
    Files::Write(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$0.out\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Copied, since setenv may invalidate what getenv returned.
    const std::string searchPath = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);

    // A shell would expand or split nearly every part of this: the substitutions, the semicolon,
    // the variable, the spaces and the star.
    const std::string url = "mailto:a@b.invalid?subject=$(echo a) `echo b`;'c'&body=\"$HOME\" *";
    Device::OpenUrl(url);
    // The opener runs as a process of its own. The closing bracket is the last thing it writes, so
    // a half-written file does not end the wait.
    EXPECT_TRUE(RunUntil([&] { return Files::Read(arguments).value_or("").ends_with(']'); }));
    setenv("PATH", searchPath.c_str(), 1);
    EXPECT_EQ(Files::Read(arguments), "[" + url + "]");
}

TEST_F(WindowTest, DrawsTheRowsOfAListAsFarAsTheyAreScrolledIntoIt) {
    const auto list = Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "anchorMin": [0, 0.25], "anchorMax": [1, 0.5]},
        {"type": "ColumnLayout"}, {"type": "ScrollView"}]})");
    for (const float red : {0.2F, 0.4F, 0.6F, 0.8F}) {
        const auto row = SceneObject::Create("row", list);
        row->AddComponent<RectTransform>()->sizeDelta = {0, 200};
        row->AddComponent<Image>()->color = {red, 0, 0, 1};
    }
    window->Present();
    list->GetComponent<ScrollView>()->SetOffset(300);

    constexpr std::size_t BytesPerLine = std::size_t{450} * 4;
    Texture image{.width = 450, .height = 800, .pixels = std::vector<std::uint8_t>(800 * BytesPerLine)};
    Renderer::Current().DrawImage(image, {0, 0, 0, 1});
    for (const auto& [line, red] : {std::pair{195U, 0}, {205U, 102}, {395U, 153}, {405U, 0}}) {
        EXPECT_EQ(image.pixels[line * BytesPerLine + BytesPerLine / 2], red) << line;
    }
}

TEST_F(WindowTest, DrawsAnyCharacterAndWarnsOnceOfAFontItCannotUse) {
    WriteResource("broken", "This is not a TrueType file.");
    // The first 400 bytes make a font that starts properly and then breaks off.
    WriteResource("cut.ttf", Files::Read(KIVO_WINDOW_FONT).value().substr(0, 400));
    Scene::Instantiate(R"({"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "a", "components": [{"type": "UIText", "font": "broken", "text": "Aя广😀\uffff"}]},
        {"name": "b", "components": [{"type": "SdfText", "fontAsset": "absent", "fontSize": -1, "text": "b"}]},
        {"name": "c", "components": [{"type": "UIText", "font": "cut", "text": "c"}]}]})");
    window->Present();
    // A second frame meets the same fonts again and must add no warning.
    window->Present();
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre(HasSubstr("broken"), HasSubstr("absent"), HasSubstr("cut")));
}

} // namespace
} // namespace Kivo::Testing
