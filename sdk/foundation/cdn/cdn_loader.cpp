/*
 * Works through a queue of downloads, one at a time. LoadAsset appends a task, and OnFrame starts
 * LoadNext when none is running. Download rewrites the address, fetches it and has textures
 * decoded on a worker. A failure goes to RetryOrFail, which queues the task again or gives up, and
 * Complete reports the outcome to the caller.
 */
#include "sdk/foundation/cdn/cdn_loader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/net/http.h"
#include "platform/engine/scene/scene_object.h"
#include "sdk/foundation/firebase/firebase_util.h"

namespace Kivo {
namespace {

constexpr std::int32_t AttemptsPerHost = 3;
/// Each answer is held whole until it completes its task.
constexpr std::uint64_t MaxAssetBytes = std::uint64_t{16} << 20;

// Compares the whole key, in its exact case: "generation=12" is kept, while "Generation=12" and a
// bare "generation" are not.
bool IsProtectedPair(std::string_view pair) {
    const std::size_t equals = pair.find('=');
    const auto& keys = CDNLoader::protectedParamKeys;
    return equals != std::string_view::npos &&
           std::find(keys.begin(), keys.end(), pair.substr(0, equals)) != keys.end();
}

// The order of the list decides, not the place in the address, and every occurrence of the chosen
// fragment goes. An empty fragment is skipped because it would be found in any address and end the
// search.
std::string RemoveFirstFragment(std::string_view url, const std::vector<std::string>& fragments) {
    for (const std::string& fragment : fragments) {
        if (!fragment.empty() && url.find(fragment) != std::string_view::npos) {
            return Text::ReplaceAll(url, fragment, "");
        }
    }
    return std::string(url);
}

// The job owns the bytes, so they stay valid on the other thread whatever becomes of the caller.
Future<std::shared_ptr<Texture>> DecodeOnWorker(std::string bytes) {
    return Workers::Run([bytes = std::move(bytes)] { return DecodeImage(bytes); });
}

void Complete(LoadTask& task, LoadResult result) {
    result.id = task.id;
    result.type = task.type;
    result.url = task.fixedUrl;
    if (task.onComplete) {
        RunLogged("CDNLoader::LoadAsset's onComplete", [&] { task.onComplete(result); });
    }
    // Drops both callbacks, and with them whatever they captured.
    task.Dispose();
}

} // namespace

Ref<CDNLoader> CDNLoader::Create(std::string_view defaultValue, std::string_view remoteKey) {
    // Must come before AddComponent: OnCreate loads the configuration and would miss a default
    // added later.
    if (!defaultValue.empty()) {
        FirebaseUtil::AppendDefaultValue(remoteKey.empty() ? CDNConfig::CdnConfigRemoteKey : remoteKey,
                                         defaultValue);
    }
    return SceneObject::Create("CDNLoader")->AddComponent<CDNLoader>();
}

void CDNLoader::LoadAsset(std::string url, LoadType type, std::string id,
                          std::function<void(const LoadResult&)> onComplete,
                          std::function<void(float)> onProgress) {
    LoadTask& task = _loadList.emplace_back();
    // The id is taken before the url is moved away below; in the other order an empty id would
    // copy a moved-from string.
    task.id = id.empty() ? url : std::move(id);
    task.url = std::move(url);
    task.type = type;
    task.onComplete = std::move(onComplete);
    task.onProgress = std::move(onProgress);
}

std::string CDNLoader::GetUrl(std::string_view originUrl, bool useFallback) const {
    if (!_config) {
        return std::string(originUrl);
    }
    const std::string& host = useFallback ? _config->fallback : _config->main;
    return host + FixUrlParameter(RemoveFirstFragment(originUrl, _config->replace));
}

// For example, "a%2Fb?alt=media&generation=7" becomes "a/b?generation=7". When no pair survives,
// the question mark goes too.
std::string CDNLoader::FixUrlParameter(std::string_view originUrl) {
    const std::string url = Text::ReplaceAll(originUrl, "%2F", "/");
    const auto parts = Text::Split(url, '?');
    if (parts.size() < 2) {
        return url;
    }
    auto pairs = Text::Split(parts[1], '&');
    std::erase_if(pairs, [](const std::string& pair) { return !IsProtectedPair(pair); });
    return pairs.empty() ? parts[0] : parts[0] + "?" + Text::Join(pairs, "&");
}

void CDNLoader::OnFrame() {
    if (!_isOnLoading && !_loadList.empty()) {
        StartTask(LoadNext());
    }
}

Task CDNLoader::LoadNext() {
    _isOnLoading = true;
    // Taken out of the queue before the first suspension, because LoadAsset and RetryOrFail may
    // change the queue while the download runs.
    LoadTask task = std::move(_loadList.front());
    _loadList.pop_front();
    try {
        co_await Download(std::move(task));
    } catch (...) {
        Debug::LogCurrentException();
    }
    // Reached after an exception as well, thanks to the catch. If the flag stayed set, OnFrame
    // would never start another task.
    _isOnLoading = false;
}

Task CDNLoader::Download(LoadTask task) {
    if (!_config) {
        const std::string error = Format("CDNLoader has no usable \"{0}\"", CDNConfig::CdnConfigRemoteKey);
        Debug::LogError(error);
        Complete(task, {.error = error});
        co_return;
    }
    task.fixedUrl = GetUrl(task.url, task.useFallback);
    Debug::Log("<color=#88ff00>--- 下载地址: " + task.fixedUrl + "</color>");

    // A negative timeout is raised to 0, which means no limit.
    const HttpCall call({.url = task.fixedUrl,
                         .timeout = Seconds(std::max(_config->timeout, 0)),
                         .maxBodyBytes = MaxAssetBytes});
    HttpResponse response = co_await call;
    if (!response.Succeeded()) {
        RetryOrFail(std::move(task), response.responseCode, response.error);
        co_return;
    }

    LoadResult result{.success = true};
    if (task.type == LoadType::Texture2D) {
        const auto decoding = DecodeOnWorker(std::move(response.body));
        co_await decoding;
        // An image that cannot be decoded counts as a failed attempt, so it is fetched again and
        // in the end from the fallback host.
        if (!decoding.Succeeded()) {
            RetryOrFail(std::move(task), response.responseCode, decoding.Error());
            co_return;
        }
        result.texture = decoding.Result();
    } else {
        (task.type == LoadType::Text ? result.text : result.data) = std::move(response.body);
    }
    Complete(task, std::move(result));
}

void CDNLoader::RetryOrFail(LoadTask task, int responseCode, std::string error) {
    Debug::LogError(Format("Load asset fail, code:{0}  error:{1}  url:{2}   type:{3}", responseCode, error,
                           task.fixedUrl, task.type));
    // The count goes 1, 2, 3: the first two failures keep the host, and the third switches to the
    // fallback with a count of 0. Three more failures there complete the task as failed.
    if (++task.retryNum >= AttemptsPerHost) {
        if (task.useFallback) {
            Complete(task, {.error = std::move(error)});
            return;
        }
        task.useFallback = true;
        task.retryNum = 0;
    }
    // A retry goes to the back, so tasks already waiting have their turn first.
    _loadList.push_back(std::move(task));
}

} // namespace Kivo
