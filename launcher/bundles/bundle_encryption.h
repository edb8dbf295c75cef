#pragma once

#include <cstddef>
#include <cstdint>

#include "launcher/bundles/bundle_stream.h"
#include "platform/package/package_services.h"

/// Two ways to store bundles, each a build step and the service that undoes it. They only keep casual
/// readers out; it is the signed manifest that protects the content.
namespace Kivo {

/// Scrambles every byte.
class FileStreamEncryption final : public IBundleEncryption {
public:
    explicit FileStreamEncryption(std::uint8_t key = BundleStream::KEY) : _key(key) {}

    EncryptionResult Encrypt(const EncryptionInput& fileInfo) const override;
    std::optional<EncryptionStream> EncryptAsItGoes(const std::string& bundleName) const override;

private:
    std::uint8_t _key;
};

class FileStreamDecryption final : public IBundleDecryption {
public:
    explicit FileStreamDecryption(std::uint8_t key = BundleSettings::Load().scrambleKey) : _key(key) {}

    DecryptedBundle LoadBundle(const DecryptionInput& fileInfo) const override;

    static constexpr std::size_t GetManagedReadBufferSize() { return 1024; }

private:
    std::uint8_t _key;
};

/// Puts zeros in front of the bundle.
class FileOffsetEncryption final : public IBundleEncryption {
public:
    EncryptionResult Encrypt(const EncryptionInput& fileInfo) const override;
    std::optional<EncryptionStream> EncryptAsItGoes(const std::string& bundleName) const override;
};

class FileOffsetDecryption final : public IBundleDecryption {
public:
    DecryptedBundle LoadBundle(const DecryptionInput& fileInfo) const override;

    static constexpr std::size_t GetFileOffset() { return 32; }
};

} // namespace Kivo
