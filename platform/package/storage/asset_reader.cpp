#include "platform/package/storage/asset_reader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/package/format/checksums.h"
#include "platform/package/storage/transfers.h"

namespace Kivo {
namespace {

/// Opening a bundle reads all of it, but each open one takes a file descriptor.
constexpr std::size_t MaxOpenBundles = 32;
constexpr Seconds FetchStallTimeout{60};

} // namespace

std::string AssetReader::Read(const Request& request) {
    const std::shared_ptr<OpenBundle> open = Acquire(request.path);
    const std::lock_guard lock(open->mutex);
    try {
        return ReadOrFetch(*open, request);
    } catch (...) {
        open->loaded = {};
        throw;
    }
}

std::string AssetReader::ReadOrFetch(OpenBundle& open, const Request& request) const {
    try {
        return ReadVerified(open, request);
    } catch (const std::exception& error) {
        open.loaded = {};
        if (IsPassingFailure(error) || !request.cache) {
            throw;
        }
        // An intact file that cannot be read has content that this app cannot open, such as another scramble
        // key. Opened again, the version would fail again at every start, even where the game could play the
        // built-in one.
        if (request.cache->Check(request.location.bundle)) {
            request.cache->GiveUp(*request.manifest);
            throw;
        }
    }
    // A file that the fetch cannot bring is no longer on the device, and the next start gives its version up.
    HttpClient client;
    Transfers::FetchBundle(client, {request.location.bundle, request.url, FetchStallTimeout}, *request.cache);
    // The saved version may list this file, and the next start would then take it as whole.
    request.cache->Sync();
    try {
        return ReadVerified(open, request);
    } catch (const std::exception& error) {
        if (!IsPassingFailure(error)) {
            request.cache->GiveUp(*request.manifest);
        }
        throw;
    }
}

std::shared_ptr<AssetReader::OpenBundle> AssetReader::Acquire(const std::filesystem::path& path) {
    const std::lock_guard lock(_mutex);
    const auto found =
        std::find_if(_open.begin(), _open.end(), [&path](const auto& open) { return open->path == path; });
    if (found != _open.end()) {
        _open.splice(_open.begin(), _open, found);
    } else {
        _open.emplace_front(std::make_shared<OpenBundle>())->path = path;
    }
    if (_open.size() > MaxOpenBundles) {
        _open.pop_back();
    }
    return _open.front();
}

DecryptedBundle AssetReader::Load(const Request& request) const {
    const BundleRecord& bundle = request.location.bundle;
    if (_decryption) {
        return _decryption->LoadBundle({bundle.name, request.path, bundle.contentCrc});
    }
    return {.bundle = Bundle::LoadFromFile(request.path, bundle.contentCrc)};
}

std::string AssetReader::ReadVerified(OpenBundle& open, const Request& request) const {
    if (!open.loaded.bundle) {
        open.loaded = Load(request);
    }
    // A CRC can be forged and the file can change once it is open, so the very bytes handed out are checked.
    std::string bytes = open.loaded.bundle->ReadAsset(request.location.asset.name);
    if (Sha256::Of(bytes) != request.location.asset.sha256) {
        throw std::runtime_error("The asset does not match the manifest's SHA-256");
    }
    return bytes;
}

} // namespace Kivo
