#include "desktop/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "desktop/window/fonts.h"
#include "desktop/window/painter.h"
#include "desktop/window/surface.h"
#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/app.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/event_system.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

namespace Kivo {
namespace {

constexpr int PhoneWidth = 450;
constexpr int PhoneHeight = 800;
constexpr float PixelsPerWheelStep = 48;

/// Both requests may come from any thread, and SDL takes them only on the main one.
void PostToSdl(int (*call)(const char*), const std::string& argument, std::string_view failure) {
    MainThread::Post([call, argument, failure] {
        if (call(argument.c_str()) != 0) {
            Debug::LogWarning(std::string(failure) + SDL_GetError());
        }
    });
}

void CopyToClipboard(const std::string& text) {
    PostToSdl(SDL_SetClipboardText, text, "Cannot write to the clipboard: ");
}

void OpenUrl(const std::string& url) {
    PostToSdl(SDL_OpenURL, url, "Cannot open the address: ");
}

/// A pressed mouse is followed beyond the window, where no finger could go.
Vector2 OnScreen(int x, int y) {
    return {std::max(0, std::min(x, Screen::Width() - 1)), std::max(0, std::min(y, Screen::Height() - 1))};
}

} // namespace

class Window::State final : public Renderer {
public:
    explicit State(const std::string& title) : _surface(title, PhoneWidth, PhoneHeight), _fonts(_surface) {}

    void PollInput() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (event.type) {
                case SDL_QUIT: App::Current().Quit(); break;
                case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
                case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
                case SDL_MOUSEWHEEL: OnMouseWheel(event.wheel); break;
                default: break;
            }
        }
    }

    void Draw() {
        if (_minimised) {
            return;
        }
        _layout = LayOut();
        _surface.DrawFrame([this](ImDrawList& list) {
            Painter painter(list, _fonts);
            painter.DrawWidgets(_layout, EventSystem::InputModule().Pressed());
            Scene::DrawGui(painter);
        });
    }

    FontMetrics Measure(const TextWidget& text) override { return _fonts.Of(text).Metrics(); }

    void DrawImage(Texture& image, const Color& background) override {
        const ScreenLayout layout = LayOut();
        _surface.DrawImage(image, background,
                           [&](ImDrawList& list) { Painter(list, _fonts).DrawWidgets(layout, nullptr); });
    }

private:
    ScreenLayout LayOut() {
        return LayOutScreen([this](const TextWidget& text) { return Measure(text); });
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(event.data1, event.data2); break;
            case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: SetMinimised(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: App::Current().SetFocused(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                EventSystem::InputModule().Cancel();
                App::Current().SetFocused(false);
                break;
            default: break;
        }
    }

    void SetMinimised(bool minimised) {
        _minimised = minimised;
        App::Current().SetPaused(minimised);
    }

    void OnMouseButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) {
            return;
        }
        _pointer = OnScreen(event.x, event.y);
        if (event.state == SDL_PRESSED) {
            EventSystem::InputModule().Press(_layout, _pointer);
        } else {
            EventSystem::InputModule().Release(_layout, _pointer);
        }
    }

    void OnMouseMotion(const SDL_MouseMotionEvent& event) {
        _pointer = OnScreen(event.x, event.y);
        EventSystem::InputModule().Move(_pointer);
    }

    void OnMouseWheel(const SDL_MouseWheelEvent& event) {
        EventSystem::InputModule().Scroll(_layout, _pointer, event.preciseY * PixelsPerWheelStep);
    }

    Surface _surface;
    Fonts _fonts;
    /// What was drawn last, and so what the user aims at.
    ScreenLayout _layout;
    Vector2 _pointer{0, 0};
    bool _minimised = false;
};

bool Window::IsAvailable() {
    return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && Surface::ConnectToDisplay();
}

Window::Window(const std::string& title) : _state(std::make_unique<State>(title)) {
    Screen::SetSize(PhoneWidth, PhoneHeight);
    Services::Provide(std::make_shared<IDisplay>());
    Renderer::SetCurrent(_state.get());
    Device::ClipboardChanged() += CopyToClipboard;
    Device::UrlRequested() += OpenUrl;
}

Window::~Window() {
    Device::UrlRequested() -= OpenUrl;
    Device::ClipboardChanged() -= CopyToClipboard;
    Renderer::SetCurrent(nullptr);
    Services::Provide<IDisplay>(nullptr);
}

void Window::Present() {
    _state->PollInput();
    _state->Draw();
}

} // namespace Kivo
