#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/data/json.h"

namespace Kivo {

/// The resources packed with the app. A resource is the file named after it, with the extension ".json",
/// ".txt" or none. Any thread.
class Resources {
public:
    /// Absent when there is no such resource or the name leads out of the resources folder.
    static std::optional<std::filesystem::path> Locate(std::string_view name);

    /// Absent when the resource is missing or, with an error line, unreadable.
    static std::optional<std::string> LoadText(std::string_view name);

    /// Reads a JSON resource as a `T` (see ReadJson). Absent when it is missing or, with an error line,
    /// not a valid `T`.
    template <class T>
    static std::optional<T> Load(std::string_view name) {
        std::optional<T> value;
        LoadJson(name, [&value](const Json& json) { ReadJson(json, value); });
        return value;
    }

    /// Calls `read` unless the resource is missing or malformed. A JsonError from it is logged.
    static void LoadJson(std::string_view name, const std::function<void(const Json&)>& read);
};

} // namespace Kivo
