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
    /// For a `catch (...)` block. Around a game's handler, `handled` names the event or the callback, and
    /// the line begins with it: "OnRewardedADClosed: std::runtime_error: …".
    static void LogCurrentException(std::string_view handled = {});

    /// Raised on the main thread with (message, stack trace, type): at once for a line of the main thread,
    /// in the next frame for any other. Lines that its listeners log do not raise it again. The stack
    /// trace is empty, since C++ exceptions carry none.
    static Event<const std::string&, const std::string&, LogType>& MessageReceived();
};

/// Raises the event to every listener: an exception from one is logged under the event's `name`, and the
/// next one still runs. For the events that a game's code listens to, where one handler's mistake must cost
/// neither the others nor the raiser's own steps.
template <class... Args, class... Values>
void InvokeLogged(std::string_view name, const Event<Args...>& event, Values&&... values) {
    event.InvokeEach([name] { Debug::LogCurrentException(name); }, std::forward<Values>(values)...);
}

/// Runs the action, and logs an exception instead of letting it out. For a callback that the game gave,
/// `name` names it in the line.
template <class Action>
void RunLogged(std::string_view name, Action&& action) {
    try {
        action();
    } catch (...) {
        Debug::LogCurrentException(name);
    }
}

template <class Action>
void RunLogged(Action&& action) {
    RunLogged({}, std::forward<Action>(action));
}

} // namespace Kivo
