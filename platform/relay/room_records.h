#pragma once
// The bodies of the room's envelopes, one per kind, and their byte forms. Decoding takes
// untrusted bytes and throws RecordError for anything malformed.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/relay/properties.h"
#include "platform/relay/raise_event_options.h"
#include "platform/relay/signing_key.h"

namespace Platform::Relay {

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JoinBody {
    PublicKey Key{};
    std::string UserId;
    Properties CustomProperties;
};

struct EventBody {
    std::uint8_t Code = 0;
    ReceiverGroup Receivers = ReceiverGroup::Others;
    std::uint8_t InterestGroup = 0;
    std::vector<std::uint8_t> Content;
};

struct GroupsBody {
    std::vector<std::uint8_t> Remove;
    std::vector<std::uint8_t> Add;
};

std::vector<std::uint8_t> EncodeJoin(const JoinBody& body);
JoinBody DecodeJoin(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeEvent(const EventBody& body);
EventBody DecodeEvent(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeGroups(const GroupsBody& body);
GroupsBody DecodeGroups(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeProperties(const Properties& properties);
Properties DecodeProperties(std::span<const std::uint8_t> bytes);
// Leave (the actor declared gone), max players, heartbeat (the sender's send time in µs).
std::vector<std::uint8_t> EncodeNumber(std::uint64_t value);
std::uint64_t DecodeNumber(std::span<const std::uint8_t> bytes);

}  // namespace Platform::Relay
