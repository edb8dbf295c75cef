#include "platform/engine/data/resources.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/engine/core/app.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

void LogUnreadable(std::string_view name, const std::exception& error) {
    Debug::LogError(Format("Cannot read the resource \"{}\": {}", name, error.what()));
}

/// The settings resources of this run whose unknown keys have had their warning.
struct WarnedResources {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

} // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view name) {
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        return std::nullopt;
    }
    for (const char* extension : {".json", ".txt", ""}) {
        std::filesystem::path file = (App::Options().resourcesFolder / relative).concat(extension);
        if (std::error_code ignored; std::filesystem::is_regular_file(file, ignored)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    try {
        const auto file = Locate(name);
        return file ? Files::Read(*file) : std::nullopt;
    } catch (const std::system_error& error) {
        LogUnreadable(name, error);
        return std::nullopt;
    }
}

void Resources::LoadJson(std::string_view name, const std::function<void(const Json&)>& read) {
    try {
        if (const auto text = LoadText(name)) {
            ParseJson(*text, read);
        }
    } catch (const JsonError& error) {
        LogUnreadable(name, error);
    }
}

void Resources::WarnOfUnknownKeys(std::string_view source, const std::vector<std::string>& keys) {
    if (!keys.empty()) {
        Debug::LogWarning(Format("Unknown keys in {}, which are ignored (check their spelling and case): {}",
                                 source, Text::Join(keys, ", ")));
    }
}

void Resources::WarnOnceOfUnknownKeys(std::string_view name, const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return;
    }
    WarnedResources& warned = Slot<WarnedResources>();
    {
        const std::lock_guard lock(warned.mutex);
        if (!warned.names.emplace(name).second) {
            return;
        }
    }
    const auto file = Locate(name);
    WarnOfUnknownKeys(file ? file->filename().string() : std::string(name), keys);
}

} // namespace Kivo
