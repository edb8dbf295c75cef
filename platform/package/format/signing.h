#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Ed25519 keys. Signatures and public keys travel as lower-case hexadecimal text. Any thread.
namespace Kivo {

class PublicKey {
public:
    /// Absent unless the text is a key, allowing white space around it.
    static std::optional<PublicKey> Parse(std::string_view text);
    std::string ToString() const;

    bool Verify(std::string_view message, std::string_view signature) const;

private:
    friend class SigningKey;
    PublicKey() = default;

    std::array<unsigned char, 32> _bytes{};
};

/// Failures throw std::runtime_error.
class SigningKey {
public:
    static SigningKey Generate();
    /// Reads an unencrypted PEM file.
    static SigningKey Load(const std::filesystem::path& file);
    /// Writes a PEM file that only its owner can read. It never replaces a file: a lost key would cut every
    /// installed app off from its updates.
    void Save(const std::filesystem::path& file) const;

    PublicKey Public() const;
    std::string Sign(std::string_view message) const;

private:
    SigningKey() = default;

    std::array<unsigned char, 32> _bytes{};
};

} // namespace Kivo
