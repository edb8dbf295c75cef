#pragma once

#include <concepts>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {

enum class LogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Info = 4, Max = 5 };

/// The runtime logger. A line that passes the level goes to the engine log and to this run's file in the
/// folder "Log" of the data folder; no call waits for the disk. Any thread.
///
/// I, W and E take `(message, arguments...)` or `(tag, message, arguments...)`. The message is any
/// value that Format takes. The first of several values is the tag when it is a text without a placeholder:
///
///     Log::I("Remote", "value {0}", 5);   // [Remote]::value 5
///     Log::I("Remote", 5);                // [Remote]::5
///     Log::I("hello {0}", name);          // hello Ada
///
/// The message is a format only when there are arguments, and an invalid format is logged as it stands.
class Log {
public:
    /// Max in a debug build and Error otherwise, until it is set.
    static Kivo::LogLevel LogLevel();
    static void SetLogLevel(Kivo::LogLevel level);
    static bool IsEnabled(Kivo::LogLevel level) { return LogLevel() >= level; }

    static bool LogFile();
    static void SetLogFile(bool enabled);

    template <class... Values>
    static void I(const Values&... values) {
        Write(Kivo::LogLevel::Info, LogType::Log, values...);
    }
    template <class... Values>
    static void W(const Values&... values) {
        Write(Kivo::LogLevel::Warning, LogType::Warning, values...);
    }
    template <class... Values>
    static void E(const Values&... values) {
        Write(Kivo::LogLevel::Error, LogType::Error, values...);
    }
    static void Exception(const std::exception& exception);

private:
    template <class Message>
    static void Write(Kivo::LogLevel level, LogType type, const Message& message) {
        if (IsEnabled(level)) {
            Emit(type, GetLogMessage("", message));
        }
    }

    template <class First, class Second, class... Rest>
    static void Write(Kivo::LogLevel level, LogType type, const First& first, const Second& second,
                      const Rest&... rest) {
        if (!IsEnabled(level)) {
            return;
        }
        if constexpr (std::convertible_to<const First&, std::string_view>) {
            if (!HasPlaceholder(first)) {
                Emit(type, GetLogMessage(first, second, rest...));
                return;
            }
        }
        Emit(type, GetLogMessage("", first, second, rest...));
    }

    template <class Message, class... Args>
    static std::string GetLogMessage(std::string_view tag, const Message& message, const Args&... args) {
        std::string text = FormatOrKeep(Format("{0}", message), args...);
        return tag.empty() ? text : Format("[{0}]::{1}", tag, text);
    }

    static std::string FormatOrKeep(std::string text) { return text; }

    template <class... Args>
    static std::string FormatOrKeep(std::string text, const Args&... args) {
        try {
            return Format(fmt::runtime(text), args...);
        } catch (const std::runtime_error&) {
            return text;
        }
    }

    static bool HasPlaceholder(std::string_view text);
    static void Emit(LogType type, std::string_view line);
};

} // namespace Kivo
