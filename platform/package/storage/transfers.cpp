/*
 * Makes one HTTP request per call and turns a failed response into an exception; a text comes back
 * whole, while a bundle's bytes stream piece by piece into PackageCache::Store.
 */
#include "platform/package/storage/transfers.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/data/format.h"

namespace Kivo::Transfers {
namespace {

std::string Perform(HttpClient& client, const HttpRequest& request, const std::stop_token& cancel) {
    HttpResponse response = client.Perform(request, cancel);
    if (!response.Succeeded()) {
        throw std::runtime_error(Format("{}: {}", request.url, response.error));
    }
    return std::move(response.body);
}

} // namespace

std::string FetchText(const std::string& url, std::uint64_t maxBytes, Seconds timeout) {
    HttpClient client;
    return Perform(client, {.url = url, .timeout = timeout, .maxBodyBytes = maxBytes}, {});
}

void FetchBundle(HttpClient& client, const BundleRequest& request, PackageCache& cache) {
    cache.Store(request.bundle, [&](const PackageCache::ByteSink& store) {
        std::int64_t received = 0;
        const auto receive = [&](std::string_view piece) {
            // Storing comes before counting, so a write that throws reports no progress. Pieces of
            // 400 and 200 bytes report 400, then 600.
            store(piece);
            received += std::ssize(piece);
            if (request.onProgress) {
                request.onProgress(received);
            }
        };
        // A failed request throws through Store before the file is moved into place.
        Perform(client,
                {.url = request.url,
                 .stallTimeout = request.stallTimeout,
                 .maxBodyBytes = static_cast<std::uint64_t>(request.bundle.size),
                 .bodySink = receive},
                request.cancel);
    });
}

} // namespace Kivo::Transfers
