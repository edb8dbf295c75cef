#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/data/json.h"
#include "platform/engine/data/json_writer.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

/// Reads and writes records through their ReadJson and WriteJson overloads. A failure goes to
/// Log::Exception and never to the caller. Any thread.
class JsonParser {
public:
    /// Looks only at the outer brackets, "{...}" or "[...]".
    static bool IsValidJson(std::string_view jsonStr);

    /// Absent, silently, when the text fails IsValidJson, and with a logged exception when it is no `T`.
    template <class T>
    static std::optional<T> ToObject(std::string_view jsonStr) {
        if (!IsValidJson(jsonStr)) {
            return std::nullopt;
        }
        try {
            return FromJson<T>(jsonStr);
        } catch (const std::exception& error) {
            Log::Exception(error);
            return std::nullopt;
        }
    }

    /// Empty after a failure.
    template <class T>
    static std::string ToJson(const T& object, bool prettyFormat = false) {
        try {
            return BuildJson([&object](Json& json) { WriteJson(json, object); }, prettyFormat);
        } catch (const std::exception& error) {
            Log::Exception(error);
            return {};
        }
    }
};

} // namespace Kivo
