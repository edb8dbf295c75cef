#pragma once

#include <string>
#include <string_view>

#include <fmt/compile.h>

namespace Kivo {

/// A text formatted on the stack from an FMT_COMPILE format. Every event writes up to six log lines, and
/// with Format they would be the greatest part of its cost.
class EventLine {
public:
    template <class CompiledFormat, class... Args>
    explicit EventLine(const CompiledFormat& format, const Args&... args) {
        fmt::format_to(fmt::appender(_text), format, args...);
    }

    std::string_view View() const { return {_text.data(), _text.size()}; }
    std::string Text() const { return std::string(View()); }

private:
    fmt::memory_buffer _text;
};

} // namespace Kivo
