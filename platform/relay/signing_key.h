#pragma once
// Ed25519 keys of the relay's actors: each client makes a key when it joins a room and signs
// every envelope with it; the other clients verify with the public key of its join record.

#include <array>
#include <cstdint>
#include <span>

#include "platform/relay/envelope.h"

namespace Platform::Relay {

using PublicKey = std::array<std::uint8_t, 32>;

class SigningKey {
public:
    // A fresh random key; throws std::runtime_error when the library cannot start.
    static SigningKey Generate();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;
    SigningKey(SigningKey&& other) noexcept;
    SigningKey& operator=(SigningKey&& other) noexcept;
    ~SigningKey();

    const PublicKey& Public() const { return _public; }
    Signature Sign(std::span<const std::uint8_t> message) const;

private:
    SigningKey() = default;
    std::array<std::uint8_t, 64> _secret{};
    PublicKey _public{};
};

class VerifyingKey {
public:
    // A key that is no curve point, or a weak one, verifies nothing.
    explicit VerifyingKey(const PublicKey& key) : _key(key) {}
    bool Verify(std::span<const std::uint8_t> message, const Signature& signature) const;

private:
    PublicKey _key;
};

}  // namespace Platform::Relay
