/*
 * Makes, stores and uses Ed25519 keys through OpenSSL. Both key classes hold only 32 raw bytes,
 * and the operations build a fresh OpenSSL key from them and free it on return, so calls share no
 * OpenSSL object. ExportPrivateKey takes the bytes out of a generated or loaded key, and
 * PrivateKeyOf turns them back for saving, signing and deriving the public key. Verify answers
 * false for a failure, whereas the signing side throws through Require.
 */
#include "platform/package/format/signing.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Channel = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Signature = std::array<unsigned char, 64>;

// Empties this thread's OpenSSL error queue before throwing, so that a later OpenSSL call is not
// blamed for this failure.
void Require(bool succeeded, const std::string& error) {
    if (!succeeded) {
        ERR_clear_error();
        throw std::runtime_error(error);
    }
}

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Needs exactly two digits for each byte, so 64 for a key and 128 for a signature. On false, part
// of the output may already be written.
bool ReadHex(std::string_view text, std::span<unsigned char> bytes) {
    if (text.size() != 2 * bytes.size()) {
        return false;
    }
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char* digits = text.data() + 2 * index;
        // Both digits must be consumed: "4g" stops after the "4" and is refused. Upper-case digits
        // pass as well.
        if (std::from_chars(digits, digits + 2, bytes[index], 16).ptr != digits + 2) {
            return false;
        }
    }
    return true;
}

Key PrivateKeyOf(std::span<const unsigned char> bytes) {
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes.data(), bytes.size()),
            EVP_PKEY_free);
    Require(key != nullptr, "Ed25519 is not available");
    return key;
}

// Accepts a null key and answers false, so callers can pass on a failed creation unchecked. The
// type test refuses other keys that a PEM file may hold, such as RSA.
bool ExportPrivateKey(const Key& key, std::span<unsigned char> bytes) {
    std::size_t size = bytes.size();
    return key && EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 &&
           EVP_PKEY_get_raw_private_key(key.get(), bytes.data(), &size) == 1;
}

/// Gives the file its name, unless that name is taken.
void PlaceNew(const std::string& temporary, const std::filesystem::path& file) {
    int error = 0;
    // The flag makes the test for an existing file and the rename one step, so a file created
    // meanwhile by another process is not replaced.
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        // A file system that cannot rename so can mostly link.
        if (error == EINVAL && link(temporary.c_str(), file.c_str()) == 0) {
            // The file has both names at this point; only the temporary one goes.
            unlink(temporary.c_str());
            error = 0;
        } else if (error == EINVAL) {
            // The error is now that of the link, which also refuses a taken name and so ends in
            // the same message below.
            error = errno;
        }
    }
    if (error == EEXIST) {
        throw std::runtime_error("Path already exists: " + file.string());
    }
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "Cannot write " + file.string());
    }
}

} // namespace

std::optional<PublicKey> PublicKey::Parse(std::string_view text) {
    PublicKey key;
    return ReadHex(Text::Trim(text), key._bytes) ? std::optional(key) : std::nullopt;
}

std::string PublicKey::ToString() const {
    return Text::ToHex(_bytes);
}

bool PublicKey::Verify(std::string_view message, std::string_view signature) const {
    Signature bytes{};
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, _bytes.data(), _bytes.size()),
                  EVP_PKEY_free);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The order matters: each step needs the ones before it. No digest is named, because Ed25519
    // does its own hashing.
    const bool verified =
        ReadHex(signature, bytes) && key && context &&
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), bytes.data(), bytes.size(), BytesOf(message), message.size()) == 1;
    // An error left on this thread would be taken for one of its next TLS connection.
    ERR_clear_error();
    return verified;
}

SigningKey SigningKey::Generate() {
    SigningKey result;
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    Require(ExportPrivateKey(key, result._bytes), "Cannot generate a key");
    return result;
}

SigningKey SigningKey::Load(const std::filesystem::path& file) {
    const Files::Descriptor input = Files::Descriptor::Open(file, O_RDONLY);
    // The channel only borrows the descriptor and leaves it open when freed.
    const Channel channel(BIO_new_fd(input.Get(), BIO_NOCLOSE), BIO_free);
    // Without a callback OpenSSL would ask for a password at the terminal; -1 makes an encrypted
    // file fail instead.
    const auto noPassword = [](char*, int, int, void*) { return -1; };
    const Key key(channel ? PEM_read_bio_PrivateKey(channel.get(), nullptr, noPassword, nullptr) : nullptr,
                  EVP_PKEY_free);
    SigningKey result;
    Require(ExportPrivateKey(key, result._bytes),
            file.string() + " is not an unencrypted Ed25519 private key");
    return result;
}

void SigningKey::Save(const std::filesystem::path& file) const {
    const Key key = PrivateKeyOf(_bytes);
    const Channel memory(BIO_new(BIO_s_mem()), BIO_free);
    Require(
        memory && PEM_write_bio_PrivateKey(memory.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr),
        "Cannot encode the key");
    char* pem = nullptr;
    // The text stays in the channel's own memory, so `pem` is valid only while `memory` lives.
    const long size = BIO_get_mem_data(memory.get(), &pem);
    const std::string_view text(pem, static_cast<std::size_t>(size));

    // The key is written whole beside its place, and then given its name, which no failure and no kill can
    // leave half written: a retry would find the name taken.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The same folder keeps the rename within one file system. For "key.pem" the pattern is
    // ".key.pem.XXXXXX", whose last six characters mkostemp replaces in place.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const Files::Descriptor output(mkostemp(temporary.data(), O_CLOEXEC), file);
    if (!output) {
        throw std::system_error(errno, std::generic_category(), "Cannot create a file in " + folder.string());
    }
    try {
        output.WriteAll(text);
        // The text is the private key in the clear, so it is wiped once written; the handler below
        // does the same when writing fails.
        OPENSSL_cleanse(pem, text.size());
        output.Sync();
        PlaceNew(temporary, file);
    } catch (const std::exception&) {
        OPENSSL_cleanse(pem, text.size());
        unlink(temporary.c_str());
        throw;
    }
    try {
        // The new name is an entry of the folder, which needs its own sync. If that fails the file
        // is removed, so that a retry finds the name free.
        Files::Sync(folder);
    } catch (const std::exception&) {
        unlink(file.c_str());
        throw;
    }
}

PublicKey SigningKey::Public() const {
    PublicKey result;
    std::size_t size = result._bytes.size();
    // The temporary key lives until the end of the whole expression, so the pointer stays valid
    // during the call.
    Require(EVP_PKEY_get_raw_public_key(PrivateKeyOf(_bytes).get(), result._bytes.data(), &size) == 1,
            "Cannot derive the public key");
    return result;
}

std::string SigningKey::Sign(std::string_view message) const {
    Signature signature{};
    std::size_t size = signature.size();
    const Key key = PrivateKeyOf(_bytes);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The size goes in as the room available, 64 bytes, and the result is 128 digits of text.
    Require(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                EVP_DigestSign(context.get(), signature.data(), &size, BytesOf(message), message.size()) == 1,
            "Cannot sign");
    return Text::ToHex(signature);
}

} // namespace Kivo
