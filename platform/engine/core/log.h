#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/core/event.h"

namespace Kivo {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// "type: message" of an exception.
std::string DescribeException(const std::exception& exception);

/// Writes and flushes one line, with its level in front unless it is an ordinary one.
void PrintLogLine(std::FILE* stream, LogType type, std::string_view message);

/// The engine log. Any thread; without an app, lines go to standard error.
class Debug {
public:
    static void Write(LogType type, std::string_view message);
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogException(const std::exception& exception);
    /// For a `catch (...)` block.
    static void LogCurrentException();

    /// Raised on the main thread with (message, stack trace, type): at once for a line of the main thread,
    /// in the next frame for any other. Lines that its listeners log do not raise it again. The stack
    /// trace is empty, since C++ exceptions carry none.
    static Event<const std::string&, const std::string&, LogType>& MessageReceived();
};

/// Raises the event to every listener: an exception from one is logged, and the next one still runs. For
/// the events that a game's code listens to, where one handler's mistake must cost neither the others nor
/// the raiser's own steps.
template <class... Args, class... Values>
void InvokeLogged(const Event<Args...>& event, Values&&... values) {
    event.InvokeEach([] { Debug::LogCurrentException(); }, std::forward<Values>(values)...);
}

/// Runs the action, and logs an exception instead of letting it out.
template <class Action>
void RunLogged(Action&& action) {
    try {
        action();
    } catch (...) {
        Debug::LogCurrentException();
    }
}

} // namespace Kivo
