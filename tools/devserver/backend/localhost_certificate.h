#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <openssl/types.h>

namespace Kivo {

/// A new self-signed certificate for "localhost" and 127.0.0.1, with the subject "O=kivo-devserver,
/// CN=localhost" that tells it from others. Its key exists only in memory.
class LocalhostCertificate {
public:
    /// Throws std::runtime_error.
    LocalhostCertificate();

    X509* Certificate() const { return _certificate.get(); }
    EVP_PKEY* Key() const { return _key.get(); }

    /// The certificate alone, as a client's CA file holds it.
    std::string ToPem() const;
    /// Whether the text is such a file: one certificate that this class made and nothing else. Earlier ones,
    /// whose subject was "CN=localhost" alone, count by that subject and their serial number 1.
    static bool IsOwnPem(std::string_view text);

private:
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> _key;
    std::unique_ptr<X509, void (*)(X509*)> _certificate;
};

} // namespace Kivo
