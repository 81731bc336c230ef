#include "platform/relay/signing_key.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Platform::Relay {
namespace {

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

}  // namespace

void PkeyDeleter::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

SigningKey SigningKey::Generate() {
    SigningKey result;
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    const bool made = ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &key) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!made) throw std::runtime_error("relay: cannot make an Ed25519 key");
    result._key.reset(key);
    std::size_t size = result._public.size();
    if (EVP_PKEY_get_raw_public_key(key, result._public.data(), &size) != 1 || size != result._public.size())
        throw std::runtime_error("relay: cannot read an Ed25519 public key");
    return result;
}

Signature SigningKey::Sign(std::span<const std::uint8_t> message) const {
    Signature signature{};
    MdCtx ctx(EVP_MD_CTX_new());
    std::size_t size = signature.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, _key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature.data(), &size, message.data(), message.size()) != 1)
        throw std::runtime_error("relay: cannot sign an envelope");
    return signature;
}

VerifyingKey::VerifyingKey(const PublicKey& key)
    : _key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size())) {}

bool VerifyingKey::Verify(std::span<const std::uint8_t> message, const Signature& signature) const {
    if (!_key) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, _key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

}  // namespace Platform::Relay
