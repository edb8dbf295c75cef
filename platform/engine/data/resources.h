#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    /// As Load, for a file that the game's programmer writes: the first load of a run warns of the keys that
    /// no reader of `T` knows, which are ignored.
    template <class T>
    static std::optional<T> LoadSettings(std::string_view name) {
        std::optional<T> value;
        LoadJson(name, [&value, name](const Json& json) {
            const MemberLookups lookups;
            ReadJson(json, value);
            WarnOnceOfUnknownKeys(name, lookups.Unknown(json));
        });
        return value;
    }

    /// Calls `read` unless the resource is missing or malformed. A JsonError from it is logged.
    static void LoadJson(std::string_view name, const std::function<void(const Json&)>& read);

    /// The one warning that names a settings text, as "HotUpdateConfig.json" does, and each key of it that
    /// no reader knows. Nothing without such keys.
    static void WarnOfUnknownKeys(std::string_view source, const std::vector<std::string>& keys);

private:
    static void WarnOnceOfUnknownKeys(std::string_view name, const std::vector<std::string>& keys);
};

} // namespace Kivo
