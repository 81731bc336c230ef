#pragma once
// The relay's wire unit: one signed record of a room's order. Layout (little-endian):
//   u8 version (1) | u8 kind | u32 actor | u64 sequence | u32 body length | body | 64-byte
//   Ed25519 signature of everything before it.
// At most MaxEnvelopeSize bytes. Decode takes untrusted bytes and never throws.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Relay {

enum class EnvelopeKind : std::uint8_t {
    Join = 1,
    Leave = 2,
    Heartbeat = 3,
    RoomProperties = 4,
    PlayerProperties = 5,
    Groups = 6,
    Event = 7,
    MaxPlayers = 8,
};

inline constexpr std::uint8_t EnvelopeVersion = 1;
inline constexpr std::size_t MaxEnvelopeSize = 64 * 1024;
inline constexpr std::size_t EnvelopeHeaderSize = 18;
inline constexpr std::size_t SignatureSize = 64;

using Signature = std::array<std::uint8_t, SignatureSize>;

struct Envelope {
    EnvelopeKind Kind = EnvelopeKind::Heartbeat;
    std::uint32_t Actor = 0;
    std::uint64_t Sequence = 0;
    std::vector<std::uint8_t> Body;
    Signature Sig{};
};

// The header and body, the bytes the signature covers; throws std::length_error past the limit.
std::vector<std::uint8_t> EncodeUnsigned(const Envelope& envelope);
// Appends the signature to the bytes of EncodeUnsigned.
void AppendSignature(std::vector<std::uint8_t>& bytes, const Signature& signature);

struct DecodedEnvelope {
    Envelope Value;
    std::span<const std::uint8_t> Signed;  // inside the decoded bytes
};

// nullopt with the reason in error for anything but one whole envelope of a known kind.
std::optional<DecodedEnvelope> DecodeEnvelope(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace Platform::Relay
