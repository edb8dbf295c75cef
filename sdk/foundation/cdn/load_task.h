#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/graphics/texture.h"

namespace Kivo {

enum class LoadType { Text = 0, Bytes = 1, Texture2D = 2 };

constexpr std::string_view ToString(LoadType type) {
    switch (type) {
        case LoadType::Bytes: return "Bytes";
        case LoadType::Texture2D: return "Texture2D";
        case LoadType::Text: break;
    }
    return "Text";
}

/// After a success, the one of `text`, `data` and `texture` that belongs to the type is filled.
struct LoadResult {
    std::string id;
    LoadType type = LoadType::Text;
    bool success = false;
    /// The rewritten address of the last attempt.
    std::string url;
    std::string error;
    std::string text;
    std::string data;
    std::shared_ptr<Texture> texture;
};

/// One asset that CDNLoader is to download.
struct LoadTask {
    void Dispose() {
        onComplete = nullptr;
        onProgress = nullptr;
    }

    /// The source address, and the rewritten one of the current attempt.
    std::string url;
    std::string fixedUrl;
    std::string id;
    std::function<void(const LoadResult&)> onComplete;
    /// Kept, but never called.
    std::function<void(float)> onProgress;
    bool useFallback = false;
    /// Failed attempts on the current host.
    std::int32_t retryNum = 0;
    LoadType type = LoadType::Text;
    /// Has no effect on the order.
    std::int32_t piority = 100;
};

} // namespace Kivo
