#pragma once
// The payload types one relay client can carry: 32-bit integers natively, and every type
// registered under a one-byte code with its serialise and deserialise steps. Encode turns a
// content value into the bytes the room carries; Decode turns received bytes back, throwing
// PayloadError for anything malformed or unknown (the caller drops that event).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace Platform::Relay {

// The bytes of one content value; valid until the next call of the same method.
using SerializeMethod = std::function<std::span<const std::uint8_t>(const std::any& content)>;
using DeserializeMethod = std::function<std::any(std::span<const std::uint8_t> bytes)>;

class PayloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PayloadRegistry {
public:
    // False when the type or the code is taken (std::int32_t is built in).
    bool RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                      DeserializeMethod deserialize);

    // Appends the content's bytes; throws std::invalid_argument for a type never registered.
    void Encode(const std::any& content, std::vector<std::uint8_t>& out) const;
    std::any Decode(std::span<const std::uint8_t> bytes) const;

private:
    struct Entry {
        std::uint8_t Code;
        SerializeMethod Serialize;
        DeserializeMethod Deserialize;
    };
    std::map<std::type_index, Entry> _byType;
    std::map<std::uint8_t, const Entry*> _byCode;
};

}  // namespace Platform::Relay
