#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/async/future.h"
#include "platform/package/format/bundle.h"

/// What an app plugs into a package, and into the build of one.
namespace Kivo {

/// Whether a failure is the device's and may pass, such as too many open files, a read error or a lack of
/// memory: a std::system_error other than a missing file, or a std::bad_alloc. It then says nothing of what
/// was being read, and the version that holds it is kept. Any other failure of a verified file is its
/// content's.
bool IsPassingFailure(const std::exception& error);

/// Turns a file name into its addresses on the server. Called on the main thread.
class IRemoteAddresses {
public:
    virtual ~IRemoteAddresses() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) const = 0;
    /// Every second attempt at a bundle file goes here.
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) const = 0;
};

/// Tells whether a bundle file is packed with the app. Called on the main thread; an exception fails the
/// operation that asked.
class IBuiltinQuery {
public:
    virtual ~IBuiltinQuery() = default;
    virtual bool Query(const std::string& packageName, const std::string& fileName,
                       const std::string& fileCRC) const = 0;
};

struct DecryptionInput {
    std::string bundleName;
    std::filesystem::path loadPath;
    std::uint32_t contentCrc = 0;
};

struct DecryptedBundle {
    std::shared_ptr<Bundle> bundle;
    /// The stream that the bundle reads, when the service opened one for it.
    std::shared_ptr<Stream> managedStream;
};

/// Opens the files that an IBundleEncryption wrote.
class IBundleDecryption : public std::enable_shared_from_this<IBundleDecryption> {
public:
    virtual ~IBundleDecryption() = default;

    /// Reads the whole file, so packages call it on workers, several at a time. Throws std::system_error when
    /// the device fails to open or read it, and std::runtime_error for bytes that are no such bundle.
    virtual DecryptedBundle LoadBundle(const DecryptionInput& fileInfo) const = 0;
    /// LoadBundle on a worker. The service must be owned by a shared pointer.
    Future<DecryptedBundle> LoadBundleAsync(DecryptionInput fileInfo) const;
};

struct EncryptionInput {
    std::string bundleName;
    std::filesystem::path filePath;
};

struct EncryptionResult {
    bool encrypted = false;
    /// What to store in place of the file, when `encrypted` is set.
    std::string bytes;
};

/// A stored form that a build makes as it writes the bundle, holding none of it whole: a prefix, then each
/// byte of the bundle changed where it stands.
struct EncryptionStream {
    std::string prefix;
    /// Turns the bundle's next bytes into their stored form. None leaves them as they are.
    std::function<void(std::span<char>)> transform;
};

/// Gives a built bundle the form in which it is stored. Needs no running app.
class IBundleEncryption {
public:
    virtual ~IBundleEncryption() = default;
    virtual EncryptionResult Encrypt(const EncryptionInput& fileInfo) const = 0;
    /// The form that Encrypt gives, byte for byte, made as the bundle is written. Absent for one that needs
    /// the whole bundle, which a build then holds in memory.
    virtual std::optional<EncryptionStream> EncryptAsItGoes(const std::string& /*bundleName*/) const {
        return std::nullopt;
    }
};

} // namespace Kivo
