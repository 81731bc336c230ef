/*
 * Generates a P-256 authority and a server certificate signed with its key, then writes them as
 * PEM files. Keys and certificates are held by unique_ptr owners, so a throw from Check part way
 * through releases them. Names, public key and extensions must be in place before X509_sign,
 * because the signature covers them. The authority's private key is not written out, so nothing
 * more can be signed with it once Make returns.
 */
#include "net/testing/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Modules::ServerConnection::Testing {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Turns a failed step into an exception that names it, so a test stops at its setup and not at a
// later handshake.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The context gives OpenSSL both certificates, since "hash" is computed from the subject's key and
// "keyid:always" is taken from the issuer. A self-signed certificate is passed as both.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // X509_add_ext stores a copy (-1 appends it), so the local extension still has to be freed.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

Cert NewCertificate(EVP_PKEY* key, const std::string& commonName, long serial) {
    Cert cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, which tolerates a slightly slow clock, until 30 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    return cert;
}

void WriteCertificate(const std::string& path, X509* cert) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "open certificate file");
    // The result is kept until the file is closed, so a throw from Check doesn't leak the handle.
    const bool ok = PEM_write_X509(file, cert) == 1;
    std::fclose(file);
    Check(ok, "write certificate");
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "open key file");
    // No cipher and no password: the key is stored unencrypted and loads without a prompt.
    const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    Check(ok, "write key");
}

}  // namespace

TestCertificates TestCertificates::Make(const std::string& folder, const std::string& authorityName) {
    std::filesystem::create_directories(folder);
    const Key caKey = NewKey();
    const Cert ca = NewCertificate(caKey.get(), authorityName, 1);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be there before the server's authority key identifier is made: "keyid:always" copies it
    // from the issuer and fails without it.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "sign the authority");

    const Key serverKey = NewKey();
    const Cert server = NewCertificate(serverKey.get(), "127.0.0.1", 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // An IP address in a URL is matched against IP entries, not DNS ones, so both forms are
    // listed.
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "sign the server");

    TestCertificates made{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
    WriteCertificate(made.CaPath, ca.get());
    WriteCertificate(made.CertificatePath, server.get());
    WriteKey(made.KeyPath, serverKey.get());
    return made;
}

}  // namespace Modules::ServerConnection::Testing
