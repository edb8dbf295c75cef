/*
 * Builds a short-lived P-256 certificate signed with its own key, writes it as PEM, and recognises
 * such a PEM text again. MakeName supplies the subject both for building and for recognising, so a
 * change to it also changes which existing files count as own. OpenSSL calls report failure by
 * zero or null, which Require turns into an exception, while unique pointers free what was made up
 * to then.
 */
#include "tools/devserver/backend/localhost_certificate.h"

#include <stdexcept>
#include <utility>

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {

namespace {

constexpr long Day = 24 * 60 * 60;

// Takes the oldest entry from OpenSSL's error queue as the reason. With an empty queue there is
// none, and the text falls back to "unknown error".
void Require(bool succeeded) {
    if (!succeeded) {
        const char* reason = ERR_reason_error_string(ERR_get_error());
        throw std::runtime_error(Format("Cannot make a certificate: {0}", reason ? reason : "unknown error"));
    }
}

void AddExtension(X509* certificate, int id, const char* value) {
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, id, value), X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the extension is still freed here; -1 appends it after the
    // others.
    Require(extension && X509_add_ext(certificate, extension.get(), -1));
}

void AddNameEntry(X509_NAME* name, const char* field, const char* value) {
    Require(X509_NAME_add_entry_by_txt(name, field, MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>(value), -1, -1, 0));
}

using Name = std::unique_ptr<X509_NAME, decltype(&X509_NAME_free)>;

// The entries count in their order when names are compared, so O has to stay before CN.
Name MakeName(bool earlier) {
    Name name(X509_NAME_new(), X509_NAME_free);
    Require(name != nullptr);
    if (!earlier) {
        AddNameEntry(name.get(), "O", "kivo-devserver");
    }
    AddNameEntry(name.get(), "CN", "localhost");
    return name;
}

bool IsOwn(const X509* certificate) {
    static const Name Subject = MakeName(false);
    static const Name EarlierSubject = MakeName(true);
    const X509_NAME* subject = X509_get_subject_name(certificate);
    // A self-signed certificate names itself as issuer; one issued by an authority fails here,
    // even with the same subject.
    if (X509_NAME_cmp(subject, X509_get_issuer_name(certificate)) != 0) {
        return false;
    }
    // The current subject is enough by itself. "CN=localhost" alone is a common name for test
    // certificates, so it also needs the serial number: with serial 5 it is not own.
    return X509_NAME_cmp(subject, Subject.get()) == 0 ||
           (X509_NAME_cmp(subject, EarlierSubject.get()) == 0 &&
            ASN1_INTEGER_get(X509_get0_serialNumber(certificate)) == 1);
}

} // namespace

LocalhostCertificate::LocalhostCertificate()
    : _key(EVP_EC_gen("P-256"), EVP_PKEY_free), _certificate(X509_new(), X509_free) {
    Require(_key && _certificate);
    X509* certificate = _certificate.get();
    Require(X509_set_version(certificate, X509_VERSION_3));
    Require(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1));
    // Valid from a day ago, so that a client whose clock is somewhat behind does not find it not
    // yet valid. With the 30 days ahead, the whole span is 31 days.
    Require(X509_gmtime_adj(X509_getm_notBefore(certificate), -Day));
    Require(X509_gmtime_adj(X509_getm_notAfter(certificate), 30 * Day));

    const Name name = MakeName(false);
    // Both setters copy the name, so one object serves as subject and issuer.
    Require(X509_set_subject_name(certificate, name.get()));
    Require(X509_set_issuer_name(certificate, name.get()));
    AddExtension(certificate, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");

    Require(X509_set_pubkey(certificate, _key.get()));
    // Must stay last: the signature covers the fields set above, and a later change would make it
    // invalid.
    Require(X509_sign(certificate, _key.get(), EVP_sha256()));
}

std::string LocalhostCertificate::ToPem() const {
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    Require(memory && PEM_write_bio_X509(memory.get(), _certificate.get()));
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    // The text belongs to the BIO, so it is copied before the BIO is freed on return.
    return std::string(text, static_cast<std::size_t>(length));
}

bool LocalhostCertificate::IsOwnPem(std::string_view text) {
    // The PEM reader skips text and other blocks before the certificate, so it has to come first.
    const std::string_view blocks = Text::Trim(text);
    // BIO_new_mem_buf takes its length as an int, so a larger text is turned down before the cast.
    if (!blocks.starts_with("-----BEGIN " PEM_STRING_X509 "-----") || !std::in_range<int>(blocks.size())) {
        return false;
    }
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(
        BIO_new_mem_buf(blocks.data(), static_cast<int>(blocks.size())), BIO_free);
    Require(memory != nullptr);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509(memory.get(), nullptr, nullptr, nullptr), X509_free);
    // Nothing may follow: a bundle of certificates, or one with its key, is another program's file.
    const bool isAlone = certificate && BIO_eof(memory.get()) != 0;
    // A text that does not parse leaves errors in the queue, and a later Require would give one of
    // them as its own reason.
    ERR_clear_error();
    return isAlone && IsOwn(certificate.get());
}

} // namespace Kivo
