/*
 * Makes key pairs, signs messages and checks signatures through libsodium. Generate starts the
 * library and is the one way to a new key; after that a secret lives in a single SigningKey,
 * because moves wipe the source and the destructor wipes what it holds.
 */
#include "platform/relay/signing_key.h"

#include <sodium.h>

#include <stdexcept>

namespace Platform::Relay {
namespace {

// The fixed-size arrays are handed to the library as bare pointers, so a size mismatch has to stop
// the build.
static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_SECRETKEYBYTES == 64 && crypto_sign_BYTES == SignatureSize);

void StartLibrary() {
    // Safe to call from several threads and more than once; negative only when no entropy source opens.
    if (sodium_init() < 0) throw std::runtime_error("relay: cannot start the signing library");
}

}  // namespace

SigningKey SigningKey::Generate() {
    StartLibrary();
    SigningKey result;
    crypto_sign_keypair(result._public.data(), result._secret.data());
    return result;
}

SigningKey::SigningKey(SigningKey&& other) noexcept : _secret(other._secret), _public(other._public) {
    sodium_memzero(other._secret.data(), other._secret.size());
}

SigningKey& SigningKey::operator=(SigningKey&& other) noexcept {
    // Without this test a self-move would wipe the only copy of the secret.
    if (this != &other) {
        _secret = other._secret;
        _public = other._public;
        sodium_memzero(other._secret.data(), other._secret.size());
    }
    return *this;
}

SigningKey::~SigningKey() { sodium_memzero(_secret.data(), _secret.size()); }

Signature SigningKey::Sign(std::span<const std::uint8_t> message) const {
    Signature signature{};
    // The null skips the length output, as a signature's size is fixed.
    if (crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), _secret.data()) != 0)
        throw std::runtime_error("relay: cannot sign an envelope");
    return signature;
}

bool VerifyingKey::Verify(std::span<const std::uint8_t> message, const Signature& signature) const {
    return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), _key.data()) == 0;
}

}  // namespace Platform::Relay
