#pragma once
// A room's entry in the relay's key-value store: its player limit, the next actor number, the
// seats taken (with each player's properties) and the room's properties. It changes only by compare-and-set on its revision. The text is JSON and is
// untrusted when read: DecodeRoomEntry refuses a malformed or inconsistent one.

#include <optional>
#include <string>
#include <vector>

#include "platform/relay/properties.h"
#include "platform/relay/signing_key.h"

namespace Platform::Relay {

struct Seat {
    int Actor = 0;
    std::string UserId;
    PublicKey Key{};
    Properties CustomProperties;
};

struct RoomEntry {
    int MaxPlayers = 0;  // 0: no limit
    bool PublishUserId = false;
    int NextActor = 1;
    std::vector<Seat> Seats;
    Properties CustomProperties;

    bool Full() const { return MaxPlayers > 0 && static_cast<int>(Seats.size()) >= MaxPlayers; }
};

std::string EncodeRoomEntry(const RoomEntry& entry);
// nullopt with the reason in error: not JSON, missing fields, a seat count above the limit,
// duplicate actors, actor numbers not below the next one, properties that are not an object of
// booleans, integers, numbers and texts. Entries without properties have none.
std::optional<RoomEntry> DecodeRoomEntry(const std::string& text, std::string& error);

// Applies property changes as the room's records do: an empty text removes the key.
void MergeProperties(Properties& into, const Properties& changes);

}  // namespace Platform::Relay
