/*
 * Turns envelopes into bytes and back, writing each number byte by byte so that the result doesn't
 * depend on the host's byte order. Encoding takes two steps, because the signature is computed
 * over the output of EncodeUnsigned and appended afterwards. DecodeEnvelope checks the form only
 * and returns the signature with the bytes it covers, for the caller to verify.
 */
#include "platform/relay/envelope.h"

#include <cstring>
#include <stdexcept>

namespace Platform::Relay {
namespace {

// Writes the lowest `bytes` bytes, least significant first, and drops any above them: 70000 in 4
// bytes becomes 70 11 01 00 in hex.
void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLE(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    // Widened before the shift, since an int can't be shifted by up to 56 bits.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeUnsigned(const Envelope& envelope) {
    // Counts the signature that is still to come, so the finished envelope fits as well: the
    // longest body is 65536 - 18 - 64 = 65454 bytes.
    if (EnvelopeHeaderSize + envelope.Body.size() + SignatureSize > MaxEnvelopeSize)
        throw std::length_error("relay envelope body of " + std::to_string(envelope.Body.size()) + " bytes is too long");
    std::vector<std::uint8_t> out;
    out.reserve(EnvelopeHeaderSize + envelope.Body.size() + SignatureSize);
    out.push_back(EnvelopeVersion);
    out.push_back(static_cast<std::uint8_t>(envelope.Kind));
    PutLE(out, envelope.Actor, 4);
    PutLE(out, envelope.Sequence, 8);
    PutLE(out, envelope.Body.size(), 4);
    out.insert(out.end(), envelope.Body.begin(), envelope.Body.end());
    return out;
}

void AppendSignature(std::vector<std::uint8_t>& bytes, const Signature& signature) {
    bytes.insert(bytes.end(), signature.begin(), signature.end());
}

std::optional<DecodedEnvelope> DecodeEnvelope(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > MaxEnvelopeSize) {
        error = "oversized (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    // Everything below relies on this minimum of 82 bytes: the reads at fixed offsets stay inside,
    // and the subtraction in the length check can't wrap around.
    if (bytes.size() < EnvelopeHeaderSize + SignatureSize) {
        error = "truncated (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    if (bytes[0] != EnvelopeVersion) {
        error = "unknown version " + std::to_string(bytes[0]);
        return std::nullopt;
    }
    const std::uint8_t kind = bytes[1];
    // Kinds run without gaps from 1 to MaxPlayers, so a kind added after it has to move this
    // bound.
    if (kind < 1 || kind > static_cast<std::uint8_t>(EnvelopeKind::MaxPlayers)) {
        error = "unknown kind " + std::to_string(kind);
        return std::nullopt;
    }
    const std::uint64_t bodySize = GetLE(bytes.data() + 14, 4);
    // Demands an exact match, which refuses both missing and trailing bytes; an input of 100 bytes
    // must declare a body of 18.
    if (bodySize != bytes.size() - EnvelopeHeaderSize - SignatureSize) {
        error = "body length " + std::to_string(bodySize) + " does not match " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    DecodedEnvelope decoded;
    decoded.Value.Kind = static_cast<EnvelopeKind>(kind);
    decoded.Value.Actor = static_cast<std::uint32_t>(GetLE(bytes.data() + 2, 4));
    decoded.Value.Sequence = GetLE(bytes.data() + 6, 8);
    const auto body = bytes.subspan(EnvelopeHeaderSize, bodySize);
    decoded.Value.Body.assign(body.begin(), body.end());
    std::memcpy(decoded.Value.Sig.data(), bytes.data() + EnvelopeHeaderSize + bodySize, SignatureSize);
    // A view into the caller's buffer, which has to outlive it; the body and signature are copies.
    decoded.Signed = bytes.first(EnvelopeHeaderSize + bodySize);
    return decoded;
}

}  // namespace Platform::Relay
