#pragma once

#include <memory>
#include <string>

namespace Kivo {

/// The phone's screen, as a desktop window: it shows the widgets, passes the mouse on as the pointer, and
/// serves the clipboard and requests to open an address. Minimising it pauses the app, and closing it quits.
///
/// Main thread. One exists at a time, within the life of the app.
class Window {
public:
    /// Whether there is a display to open it on.
    static bool IsAvailable();

    /// Provides IDisplay and sets the screen size. Throws std::runtime_error when it cannot open.
    explicit Window(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the input that has arrived, and draws. Call it after each frame.
    void Present();

private:
    class State;
    std::unique_ptr<State> _state;
};

} // namespace Kivo
