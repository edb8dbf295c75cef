#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace Kivo {

/// Digests are 64 lower-case hexadecimal digits.
class Sha256 {
public:
    static std::string Of(std::string_view bytes);
    /// Reads the file piece by piece. Throws std::system_error.
    static std::string OfFile(const std::filesystem::path& file);
    static bool IsDigest(std::string_view text);

    Sha256();
    void Add(std::string_view bytes);
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> _context;
};

/// `previous` is the CRC-32 of the bytes before these.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);

} // namespace Kivo
