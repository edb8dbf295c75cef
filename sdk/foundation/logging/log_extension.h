/*
 * Takes the tag of a log line from the object that logs: each function tests its level, has
 * GetLogTag build the tag, and leaves formatting and writing to Log.
 */
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/core/type_name.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

/// Logs on behalf of any object, with its run-time type as the tag: "Kivo.ADService". Any thread.
class LogExtension {
public:
    template <class T, class... Args>
    static void Log(const T& object, std::string_view format, const Args&... args) {
        // Log tests the level again; this earlier test saves building the tag for a line that
        // would be dropped.
        if (Kivo::Log::IsEnabled(LogLevel::Info)) {
            Kivo::Log::I(GetLogTag(object), format, args...);
        }
    }

    template <class T, class... Args>
    static void LogWarning(const T& object, std::string_view format, const Args&... args) {
        if (Kivo::Log::IsEnabled(LogLevel::Warning)) {
            Kivo::Log::W(GetLogTag(object), format, args...);
        }
    }

    template <class T, class... Args>
    static void LogError(const T& object, std::string_view format, const Args&... args) {
        if (Kivo::Log::IsEnabled(LogLevel::Error)) {
            Kivo::Log::E(GetLogTag(object), format, args...);
        }
    }

    template <class T>
    static std::string GetLogTag(const T& object) {
        // typeid looks up the derived type only when T has virtual functions; for other objects it
        // names T itself.
        return Text::ReplaceAll(TypeName(typeid(object)), "::", ".");
    }
};

} // namespace Kivo
