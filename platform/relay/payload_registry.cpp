/*
 * Translates between a std::any and the tagged bytes a room carries. The first byte selects the
 * form: nothing, a built-in 32-bit integer, or a registered type followed by its one-byte code and
 * its own bytes. RegisterType fills two maps over the same entries, one searched by type in Encode
 * and one by code in Decode, so both ends of a room need the same codes for the same types.
 */
#include "platform/relay/payload_registry.h"

#include <string>

namespace Platform::Relay {

namespace {

// The first byte of a content's bytes says what follows.
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kInt32 = 'i';
constexpr std::uint8_t kCustom = 'c';

}  // namespace

bool PayloadRegistry::RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                                   DeserializeMethod deserialize) {
    // int32 is refused because Encode handles it before looking at the map, so such an entry would
    // never be used.
    if (type == typeid(std::int32_t) || _byType.contains(type) || _byCode.contains(code)) return false;
    auto [it, added] = _byType.emplace(type, Entry{code, std::move(serialize), std::move(deserialize)});
    // Points into the other map. Nodes of a std::map do not move when more are inserted, so the
    // pointer stays valid as types are added.
    _byCode.emplace(code, &it->second);
    return added;
}

void PayloadRegistry::Encode(const std::any& content, std::vector<std::uint8_t>& out) const {
    if (!content.has_value()) {
        out.push_back(kNone);
        return;
    }
    // Matches exactly std::int32_t; an int64 or a short goes on to the registered types.
    if (const auto* number = std::any_cast<std::int32_t>(&content)) {
        out.push_back(kInt32);
        const auto bits = static_cast<std::uint32_t>(*number);
        // Lowest byte first, whatever the machine's order: 258 is stored as 2, 1, 0, 0 after the
        // tag, and -2 as 254, 255, 255, 255.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return;
    }
    auto found = _byType.find(content.type());
    if (found == _byType.end()) {
        throw std::invalid_argument(std::string("relay: no payload type registered for ") + content.type().name());
    }
    out.push_back(kCustom);
    out.push_back(found->second.Code);
    const auto bytes = found->second.Serialize(content);
    // Copied at once, since the span is valid only until the serialiser's next call.
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::any PayloadRegistry::Decode(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) throw PayloadError("empty content");
    switch (bytes[0]) {
        case kNone:
            return {};
        case kInt32: {
            // The tag and four bytes make 5. The message leaves the tag out, so 4 bytes in total
            // are reported as an int32 of 3.
            if (bytes.size() != 5) throw PayloadError("an int32 of " + std::to_string(bytes.size() - 1) + " bytes");
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[1 + i]) << (8 * i);
            return static_cast<std::int32_t>(bits);
        }
        case kCustom: {
            // Only the code is required: with exactly two bytes the deserialiser gets an empty
            // span.
            if (bytes.size() < 2) throw PayloadError("no payload type code");
            auto found = _byCode.find(bytes[1]);
            if (found == _byCode.end()) throw PayloadError("unregistered payload type " + std::to_string(bytes[1]));
            try {
                return found->second->Deserialize(bytes.subspan(2));
            } catch (const std::exception& error) {
                // Turns a deserialiser's own std::exception into the one type that callers of
                // Decode catch, with the code added.
                throw PayloadError("payload type " + std::to_string(bytes[1]) + ": " + error.what());
            }
        }
        default:
            throw PayloadError("unknown content kind " + std::to_string(bytes[0]));
    }
}

}  // namespace Platform::Relay
