#pragma once
// Ed25519 keys of the relay's actors: each client makes a key when it joins a room and signs
// every envelope with it; the other clients verify with the public key of its join record.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/relay/envelope.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace Platform::Relay {

using PublicKey = std::array<std::uint8_t, 32>;

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const;
};

class SigningKey {
public:
    // A fresh random key; throws std::runtime_error when the library cannot make one.
    static SigningKey Generate();
    const PublicKey& Public() const { return _public; }
    Signature Sign(std::span<const std::uint8_t> message) const;

private:
    std::unique_ptr<EVP_PKEY, PkeyDeleter> _key;
    PublicKey _public{};
};

class VerifyingKey {
public:
    // An invalid key verifies nothing.
    explicit VerifyingKey(const PublicKey& key);
    bool Verify(std::span<const std::uint8_t> message, const Signature& signature) const;

private:
    std::unique_ptr<EVP_PKEY, PkeyDeleter> _key;
};

}  // namespace Platform::Relay
