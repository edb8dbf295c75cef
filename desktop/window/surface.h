#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <imgui.h>

#include "platform/engine/graphics/color.h"
#include "platform/engine/graphics/texture.h"

namespace Kivo {

/// An SDL window that shows Dear ImGui draw lists, with or without a graphics driver. Main thread.
class Surface {
public:
    using Drawing = std::function<void(ImDrawList&)>;

    /// Whether a display answers. The connection stays open for the surface: an X server without another
    /// client would reset when it closed, and refuse the next one.
    static bool ConnectToDisplay();

    /// Throws std::runtime_error when SDL cannot open it.
    Surface(const std::string& title, int width, int height);

    /// Builds the atlas and gives it a texture that lives as long as the surface.
    void Upload(ImFontAtlas& atlas);

    /// Replaces the window's content with what `draw` puts into the list.
    void DrawFrame(const Drawing& draw);
    /// The same into an RGBA image. Throws std::logic_error within another drawing.
    void DrawImage(Texture& image, const Color& background, const Drawing& draw);

private:
    template <class T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    struct Sdl {
        Sdl();
        ~Sdl() { SDL_Quit(); }
    };

    void Paint(int width, int height, const SDL_Color& background, const Drawing& draw);
    void Render(const ImDrawList& list, const ImDrawCmd& command);

    Sdl _sdl;
    Owned<SDL_Window> _window{nullptr, SDL_DestroyWindow};
    Owned<SDL_Renderer> _renderer{nullptr, SDL_DestroyRenderer};
    Owned<ImGuiContext> _context{ImGui::CreateContext(), ImGui::DestroyContext};
    bool _drawing = false;
};

} // namespace Kivo
