#include "launcher/bundles/bundle_encryption.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/data/files.h"

namespace Kivo {
namespace {

std::string ReadBuiltFile(const EncryptionInput& fileInfo) {
    std::optional<std::string> bytes = Files::Read(fileInfo.filePath);
    if (!bytes) {
        throw std::runtime_error("There is no file " + fileInfo.filePath.string());
    }
    return std::move(*bytes);
}

} // namespace

EncryptionResult FileStreamEncryption::Encrypt(const EncryptionInput& fileInfo) const {
    std::string bytes = ReadBuiltFile(fileInfo);
    BundleStream::Scramble(bytes, _key);
    return {.encrypted = true, .bytes = std::move(bytes)};
}

std::optional<EncryptionStream> FileStreamEncryption::EncryptAsItGoes(
    const std::string& /*bundleName*/) const {
    return EncryptionStream{
        .transform = [key = _key](std::span<char> bytes) { BundleStream::Scramble(bytes, key); }};
}

DecryptedBundle FileStreamDecryption::LoadBundle(const DecryptionInput& fileInfo) const {
    const auto stream = std::make_shared<BundleStream>(fileInfo.loadPath, FileMode::Open, FileAccess::Read,
                                                       FileShare::Read, _key);
    return {.bundle = Bundle::LoadFromStream(stream, fileInfo.contentCrc, GetManagedReadBufferSize()),
            .managedStream = stream};
}

EncryptionResult FileOffsetEncryption::Encrypt(const EncryptionInput& fileInfo) const {
    const std::string prefix(FileOffsetDecryption::GetFileOffset(), '\0');
    return {.encrypted = true, .bytes = prefix + ReadBuiltFile(fileInfo)};
}

std::optional<EncryptionStream> FileOffsetEncryption::EncryptAsItGoes(
    const std::string& /*bundleName*/) const {
    return EncryptionStream{.prefix = std::string(FileOffsetDecryption::GetFileOffset(), '\0')};
}

DecryptedBundle FileOffsetDecryption::LoadBundle(const DecryptionInput& fileInfo) const {
    return {.bundle = Bundle::LoadFromFile(fileInfo.loadPath, fileInfo.contentCrc, GetFileOffset())};
}

} // namespace Kivo
