#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/scene/component.h"
#include "sdk/foundation/cdn/cdn_config.h"
#include "sdk/foundation/cdn/load_task.h"

namespace Kivo {

/// Downloads the game's assets one at a time, with three attempts on the main host of the content-delivery
/// network and then three on its fallback host. An asset longer than 16 MiB fails its attempts. Pending tasks
/// end with the loader, uncalled. Main thread.
class CDNLoader final : public Component {
public:
    /// The query keys that survive the rewrite.
    static constexpr std::array<std::string_view, 1> protectedParamKeys{"generation"};

    /// A new loader, which lasts until the next scene load. A non-empty `defaultValue`, the JSON of a
    /// CDNConfig, becomes the default of `remoteKey` ("cdn_config" when empty). The configuration itself is
    /// always read from "cdn_config".
    static Ref<CDNLoader> Create(std::string_view defaultValue = "", std::string_view remoteKey = "");

    /// Without one, every task completes as failed.
    const std::optional<CDNConfig>& Config() const { return _config; }

    /// Queues a task and returns. `onComplete` is called once, in a later frame; an empty `id` means `url`.
    void LoadAsset(std::string url, LoadType type = LoadType::Text, std::string id = "",
                   std::function<void(const LoadResult&)> onComplete = {},
                   std::function<void(float)> onProgress = {});

    /// The address on the main or the fallback host; `originUrl` itself without a configuration.
    std::string GetUrl(std::string_view originUrl, bool useFallback = false) const;
    /// Turns "%2F" into "/" and drops every query pair but those of protectedParamKeys.
    static std::string FixUrlParameter(std::string_view originUrl);

protected:
    void OnCreate() override { _config = CDNConfig::Load(); }
    void OnFrame() override;

private:
    Task LoadNext();
    Task Download(LoadTask task);
    void RetryOrFail(LoadTask task, int responseCode, std::string error);

    std::optional<CDNConfig> _config;
    std::deque<LoadTask> _loadList;
    bool _isOnLoading = false;
};

} // namespace Kivo
