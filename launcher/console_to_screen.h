#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// A testing aid: while enabled, it shows the last lines of the log in the top left of the screen.
class ConsoleToScreen final : public Component {
private:
    static constexpr std::size_t maxLines = 50;
    static constexpr std::size_t maxLineLength = 120;

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(ImmediateGui& gui) override;
    void Log(const std::string& logString, const std::string& stackTrace, LogType type);

    std::vector<std::string> _lines;
    std::string _logStr;
};

} // namespace Kivo
