// The relay's envelopes and their bodies come from any peer on the room's subjects.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/relay/envelope.h"
#include "platform/relay/room_records.h"

using namespace Platform::Relay;

// Decodes the bytes as an envelope, then hands its body to the reader that its kind selects. Input
// refused as an envelope ends the run before any body is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // This call is outside the try block: a refusal must come as an empty result, and an exception
    // here is a crash.
    const auto decoded = DecodeEnvelope(std::span<const std::uint8_t>(data, size), error);
    if (!decoded) return 0;
    // A reference into decoded, which must stay alive while the body is read.
    const std::vector<std::uint8_t>& body = decoded->Value.Body;
    try {
        switch (decoded->Value.Kind) {
            case EnvelopeKind::Join: DecodeJoin(body); break;
            case EnvelopeKind::Event: DecodeEvent(body); break;
            case EnvelopeKind::Groups: DecodeGroups(body); break;
            case EnvelopeKind::RoomProperties:
            case EnvelopeKind::PlayerProperties: DecodeProperties(body); break;
            case EnvelopeKind::Leave:
            case EnvelopeKind::Heartbeat:
            case EnvelopeKind::MaxPlayers: DecodeNumber(body); break;
        }
    } catch (const RecordError&) {
    }
    return 0;
}
