/*
 * Computes SHA-256 through OpenSSL and CRC-32 through zlib, either of them over content that
 * arrives in pieces. A digest takes any number of Add calls, then one Finish, which closes the
 * calculation.
 */
#include "platform/package/format/checksums.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <zlib.h>

#include "platform/engine/data/text.h"
#include "platform/package/format/stream.h"

namespace Kivo {
namespace {

constexpr std::size_t DigestSize = 32;

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("SHA-256 is not available");
    }
}

} // namespace

std::string Sha256::Of(std::string_view bytes) {
    Sha256 digest;
    digest.Add(bytes);
    return digest.Finish();
}

std::string Sha256::OfFile(const std::filesystem::path& file) {
    Sha256 digest;
    FileStream stream(file, FileMode::Open, FileAccess::Read);
    stream.ReadToEnd([&digest](std::string_view piece) { digest.Add(piece); });
    return digest.Finish();
}

bool Sha256::IsDigest(std::string_view text) {
    // Upper-case digits are refused, so that one digest has just one spelling and can be compared
    // as text.
    return text.size() == 2 * DigestSize && text.find_first_not_of("0123456789abcdef") == text.npos;
}

Sha256::Sha256() : _context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    // The context may be null when memory runs out, so it is tested before OpenSSL gets it.
    Require(_context && EVP_DigestInit_ex(_context.get(), EVP_sha256(), nullptr) == 1);
}

void Sha256::Add(std::string_view bytes) {
    Require(EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size()) == 1);
}

std::string Sha256::Finish() {
    std::array<unsigned char, DigestSize> digest{};
    Require(EVP_DigestFinal_ex(_context.get(), digest.data(), nullptr) == 1);
    return Text::ToHex(digest);
}

std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous) {
    // An empty view may hold a null pointer, for which zlib returns its initial value 0 and would
    // lose the CRC so far.
    if (bytes.empty()) {
        return previous;
    }
    return static_cast<std::uint32_t>(
        crc32_z(previous, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

} // namespace Kivo
