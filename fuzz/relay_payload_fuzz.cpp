// A relay message's content from another player: the payload registry must turn any bytes
// into a value or a PayloadError (which the room logs and drops), never another failure, and
// what it decodes must encode, decode again and encode to the same bytes.

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/battle_net/payload_serializer.h"
#include "core/battle_net/testing/sample_payload.h"
#include "platform/relay/payload_registry.h"

namespace {

struct Codec {
    Codec() { serializer.Register<Modules::Network::Testing::SamplePayload>(registry, 1); }
    Platform::Relay::PayloadRegistry registry;
    Modules::Network::PayloadSerializer serializer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Codec codec;
    std::any content;
    try {
        content = codec.registry.Decode(std::span<const std::uint8_t>(data, size));
    } catch (const Platform::Relay::PayloadError&) {
        return 0;
    }
    // Any failure to encode what was decoded escapes and is a crash.
    std::vector<std::uint8_t> encoded;
    codec.registry.Encode(content, encoded);
    std::any again;
    try {
        again = codec.registry.Decode(encoded);
    } catch (const Platform::Relay::PayloadError&) {
        std::abort();
    }
    std::vector<std::uint8_t> reencoded;
    codec.registry.Encode(again, reencoded);
    if (reencoded != encoded) std::abort();
    return 0;
}
