#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

#include "platform/engine/net/http.h"
#include "platform/package/storage/package_cache.h"

/// One attempt at one file of the server. These block, and throw std::runtime_error when the attempt fails.
namespace Kivo::Transfers {

std::string FetchText(const std::string& url, std::uint64_t maxBytes, Seconds timeout);

struct BundleRequest {
    const BundleRecord& bundle;
    std::string url;
    Seconds stallTimeout;
    std::stop_token cancel;
    /// Told how many bytes have arrived so far.
    std::function<void(std::int64_t)> onProgress;
};

void FetchBundle(HttpClient& client, const BundleRequest& request, PackageCache& cache);

} // namespace Kivo::Transfers
