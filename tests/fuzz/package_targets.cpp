/*
 * Feeds arbitrary bytes to the readers of the package format and checks what they accept. Refusal
 * by a runtime error is fine, and both targets filter it through IsAccepted. Whatever gets past
 * the readers must keep the promises stated in the Require calls, which abort and so are not
 * caught there.
 */
#include <stdexcept>

#include "platform/engine/data/files.h"
#include "platform/package/format/bundle.h"
#include "platform/package/format/checksums.h"
#include "platform/package/format/manifest.h"
#include "tests/fuzz/targets.h"

namespace Kivo::Fuzz {
namespace {

/// A runtime error is the sound answer to bad bytes; any other exception is a finding.
template <class Action>
bool IsAccepted(Action action) {
    try {
        action();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool StaysInItsFolder(const std::string& name) {
    // The length of 3 is needed for the null character to be part of the set. "a/b", ".." and an
    // empty name are all refused.
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_of(std::string("/\\\0", 3)) == name.npos;
}

} // namespace

void FuzzManifest(const std::string& input, const std::filesystem::path& /*folder*/) {
    static const PublicKey key = SigningKey::Generate().Public();
    // The key is made afresh in this process, so no input can carry its signature.
    Require(!IsAccepted([&] { Manifest::ParseSigned(input, key); }), "only the key's owner can sign");

    IsAccepted([&] {
        const Manifest manifest = Manifest::ParseTrusted(input);
        Require(StaysInItsFolder(manifest.PackageName()) && StaysInItsFolder(manifest.Version()),
                "names are no paths");
        for (const BundleRecord& bundle : manifest.Bundles()) {
            Require(StaysInItsFolder(bundle.FileName()), "bundle files stay in the cache");
            for (const AssetRecord& asset : bundle.assets) {
                // Comparing addresses catches duplicates as well: of two assets with one name,
                // Locate could return only one.
                Require(&manifest.Locate(asset.name).asset == &asset, "every listed asset is found");
            }
        }
    });
}

void FuzzBundle(const std::string& input, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "bundle";
    Files::Write(file, input);
    // One more than the true checksum differs from it even where the sum wraps round to 0.
    Require(!IsAccepted([&] { Bundle::LoadFromFile(file, Crc32(input) + 1); }), "a wrong CRC is refused");

    IsAccepted([&] {
        const auto bundle = Bundle::LoadFromFile(file, Crc32(input));
        for (const char* name : {"a", "b"}) {
            Require(input.find(bundle->ReadAsset(name)) != input.npos, "an asset is a piece of its bundle");
        }
    });
}

} // namespace Kivo::Fuzz
