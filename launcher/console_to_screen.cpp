#include "launcher/console_to_screen.h"

#include "platform/engine/core/device.h"
#include "platform/engine/data/text.h"
#include "platform/engine/ui/immediate_gui.h"

namespace Kivo {
namespace {

// The console is laid out on a screen of this size, which is stretched to the real one.
constexpr float VirtualWidth = 1200;
constexpr float VirtualHeight = 800;
constexpr Rect Area{10, 10, 800, 570};

} // namespace

void ConsoleToScreen::OnEnable() {
    Debug::MessageReceived() += {this, &ConsoleToScreen::Log};
}

void ConsoleToScreen::OnDisable() {
    Debug::MessageReceived() -= {this, &ConsoleToScreen::Log};
}

void ConsoleToScreen::OnGUI(ImmediateGui& gui) {
    gui.SetScale({static_cast<float>(Screen::Width()) / VirtualWidth,
                  static_cast<float>(Screen::Height()) / VirtualHeight, 1});
    gui.TextArea(Area, _logStr);
}

void ConsoleToScreen::Log(const std::string& logString, const std::string& /*stackTrace*/, LogType /*type*/) {
    for (const std::string& piece : Text::Split(logString, '\n')) {
        std::string_view rest = piece;
        do {
            _lines.emplace_back(Text::Truncate(rest, maxLineLength));
            rest.remove_prefix(_lines.back().size());
        } while (!rest.empty());
    }
    if (_lines.size() > maxLines) {
        _lines.erase(_lines.begin(), _lines.end() - maxLines);
    }
    _logStr = Text::Join(_lines, "\n");
}

} // namespace Kivo
