#include "desktop/window/surface.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Kivo {
namespace {

constexpr SDL_Color Background{18, 20, 26, 255};
constexpr int BytesPerPixel = 4;

[[noreturn]] void ThrowSdlError() {
    throw std::runtime_error(std::string("Cannot show the window: ") + SDL_GetError());
}

template <class T>
T* Checked(T* created) {
    if (!created) {
        ThrowSdlError();
    }
    return created;
}

SDL_Rect ToPixels(const ImVec4& corners) {
    const auto round = [](float coordinate) { return static_cast<int>(std::lround(coordinate)); };
    return {round(corners.x), round(corners.y), round(corners.z) - round(corners.x),
            round(corners.w) - round(corners.y)};
}

bool StartVideo() {
    // The app has its own handlers for a clean shutdown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

} // namespace

Surface::Sdl::Sdl() {
    if (!StartVideo()) {
        ThrowSdlError();
    }
}

bool Surface::ConnectToDisplay() {
    // SDL falls back to a driver that shows nothing when the display does not answer.
    const std::string_view driver = StartVideo() ? SDL_GetCurrentVideoDriver() : "dummy";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_Quit();
        return false;
    }
    return true;
}

Surface::Surface(const std::string& title, int width, int height) {
    _window.reset(Checked(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           width, height, SDL_WINDOW_RESIZABLE)));
    _renderer.reset(Checked(SDL_CreateRenderer(_window.get(), -1, 0)));

    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    Upload(*io.Fonts);
}

void Surface::Upload(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    SDL_Texture* texture = Checked(
        SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    SDL_UpdateTexture(texture, nullptr, pixels, width * BytesPerPixel);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    atlas.SetTexID(texture);
    atlas.ClearTexData();
}

void Surface::DrawFrame(const Drawing& draw) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    Paint(width, height, Background, draw);
    SDL_RenderPresent(_renderer.get());
}

void Surface::DrawImage(Texture& image, const Color& background, const Drawing& draw) {
    if (_drawing) {
        throw std::logic_error("Cannot draw into an image while the window is being drawn");
    }
    // Destroying the texture makes the window the target again.
    const Owned<SDL_Texture> target(
        Checked(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                  image.width, image.height)),
        SDL_DestroyTexture);
    if (SDL_SetRenderTarget(_renderer.get(), target.get()) != 0) {
        ThrowSdlError();
    }
    const ImU32 pixel =
        ImGui::ColorConvertFloat4ToU32({background.r, background.g, background.b, background.a});
    Paint(image.width, image.height, std::bit_cast<SDL_Color>(pixel), draw);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * BytesPerPixel) != 0) {
        ThrowSdlError();
    }
}

void Surface::Paint(int width, int height, const SDL_Color& background, const Drawing& draw) {
    ImGui::GetIO().DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    _drawing = true;
    draw(list);
    _drawing = false;
    ImGui::EndFrame();

    SDL_SetRenderDrawColor(_renderer.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(_renderer.get());
    for (const ImDrawCmd& command : list.CmdBuffer) {
        Render(list, command);
    }
}

void Surface::Render(const ImDrawList& list, const ImDrawCmd& command) {
    const SDL_Rect clip = ToPixels(command.ClipRect);
    if (command.ElemCount == 0 || SDL_RectEmpty(&clip)) {
        return;
    }
    const ImDrawVert& first = list.VtxBuffer.Data[command.VtxOffset];
    constexpr int Stride = sizeof(ImDrawVert);
    SDL_RenderSetClipRect(_renderer.get(), &clip);
    SDL_RenderGeometryRaw(_renderer.get(), static_cast<SDL_Texture*>(command.GetTexID()), &first.pos.x,
                          Stride, reinterpret_cast<const SDL_Color*>(&first.col), Stride, &first.uv.x, Stride,
                          list.VtxBuffer.Size - static_cast<int>(command.VtxOffset),
                          list.IdxBuffer.Data + command.IdxOffset, static_cast<int>(command.ElemCount),
                          sizeof(ImDrawIdx));
}

} // namespace Kivo
