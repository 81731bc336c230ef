/*
 * Turns a room's entry, with its seats, keys and properties, into JSON text and back, and merges
 * property changes into a property map. Encoding trusts its input, while decoding checks types,
 * ranges and the relations between fields, and stops at the first problem with a reason. The hex
 * and property helpers come in pairs, so what one writes the other must keep accepting. Nothing
 * here holds state between calls.
 */
#include "platform/relay/room_entry.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Platform::Relay {
namespace {

// Writes two lowercase digits per byte, high half first, so the byte 175 becomes "af".
std::string Hex(const PublicKey& key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t byte : key) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

bool FromHex(const std::string& text, PublicKey& key) {
    // The exact length check also keeps the index 2 * i + 1 below inside the text.
    if (text.size() != key.size() * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        // Uppercase digits are refused too, so each key has a single accepted spelling.
        return -1;
    };
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // For "af" this is 10 * 16 + 15 = 175. A bad digit further on returns false with the
        // earlier bytes already written, so the key is usable only after true.
        key[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

nlohmann::json PropertiesJson(const Properties& properties) {
    // Starting from an object makes an empty map encode as {} and not null, which
    // PropertiesFromJson would refuse.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : properties)
        std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
    return out;
}

// Adds to what the map already holds and may leave it partly filled on false. Null, arrays and
// nested objects are refused.
bool PropertiesFromJson(const nlohmann::json& json, Properties& out) {
    if (!json.is_object()) return false;
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) out[key] = value.get<bool>();
        else if (value.is_number_integer()) out[key] = value.get<std::int64_t>();
        else if (value.is_number_float()) out[key] = value.get<double>();
        else if (value.is_string()) out[key] = value.get<std::string>();
        else return false;
    }
    return true;
}

}  // namespace

// An empty string is the delete marker: merging {b: "", c: true} into {a: 1, b: "x"} leaves {a: 1,
// c: true}. Erasing an absent key does nothing.
void MergeProperties(Properties& into, const Properties& changes) {
    for (const auto& [key, value] : changes) {
        if (const auto* text = std::get_if<std::string>(&value); text != nullptr && text->empty()) into.erase(key);
        else into[key] = value;
    }
}

std::string EncodeRoomEntry(const RoomEntry& entry) {
    // An explicit array keeps a room without seats as [], since the decoder refuses null here.
    nlohmann::json seats = nlohmann::json::array();
    for (const Seat& seat : entry.Seats)
        seats.push_back({{"actor", seat.Actor},
                         {"userId", seat.UserId},
                         {"key", Hex(seat.Key)},
                         {"properties", PropertiesJson(seat.CustomProperties)}});
    return nlohmann::json{{"maxPlayers", entry.MaxPlayers},
                          {"publishUserId", entry.PublishUserId},
                          {"nextActor", entry.NextActor},
                          {"seats", seats},
                          {"properties", PropertiesJson(entry.CustomProperties)}}
        .dump();
}

// The error text is set only on failure, and no partly decoded entry is ever returned.
std::optional<RoomEntry> DecodeRoomEntry(const std::string& text, std::string& error) {
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // turns into an ordinary failure.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](std::string reason) -> std::optional<RoomEntry> {
        error = std::move(reason);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not a JSON object");
    for (const char* key : {"maxPlayers", "nextActor"})
        if (!json.contains(key) || !json[key].is_number_integer()) return fail(std::string("missing ") + key);
    if (!json.contains("publishUserId") || !json["publishUserId"].is_boolean()) return fail("missing publishUserId");
    if (!json.contains("seats") || !json["seats"].is_array()) return fail("missing seats");
    RoomEntry entry;
    // Read wide so that the range checks run before the narrowing to int.
    const auto maxPlayers = json["maxPlayers"].get<long long>();
    const auto nextActor = json["nextActor"].get<long long>();
    if (maxPlayers < 0 || maxPlayers > 1000) return fail("player limit " + std::to_string(maxPlayers));
    if (nextActor < 1 || nextActor > 1'000'000) return fail("next actor " + std::to_string(nextActor));
    entry.MaxPlayers = static_cast<int>(maxPlayers);
    entry.NextActor = static_cast<int>(nextActor);
    entry.PublishUserId = json["publishUserId"].get<bool>();
    std::set<int> actors;
    for (const auto& seat : json["seats"]) {
        if (!seat.is_object() || !seat.contains("actor") || !seat["actor"].is_number_integer() ||
            !seat.contains("userId") || !seat["userId"].is_string() || !seat.contains("key") || !seat["key"].is_string())
            return fail("a seat without actor, userId or key");
        Seat s;
        const auto actor = seat["actor"].get<long long>();
        // Every seated actor must lie below the next number to hand out: with nextActor 4, only 1
        // to 3 pass, and with nextActor 1 no seat can.
        if (actor < 1 || actor >= entry.NextActor) return fail("seat actor " + std::to_string(actor));
        s.Actor = static_cast<int>(actor);
        s.UserId = seat["userId"].get<std::string>();
        if (!FromHex(seat["key"].get<std::string>(), s.Key)) return fail("a seat's key is not 32 hex bytes");
        // Properties may be absent, which leaves the map empty, but if present they must be valid.
        if (seat.contains("properties") && !PropertiesFromJson(seat["properties"], s.CustomProperties))
            return fail("bad properties of seat " + std::to_string(s.Actor));
        if (!actors.insert(s.Actor).second) return fail("duplicate actor " + std::to_string(s.Actor));
        entry.Seats.push_back(std::move(s));
    }
    if (json.contains("properties") && !PropertiesFromJson(json["properties"], entry.CustomProperties))
        return fail("bad room properties");
    // A limit of 0 skips this check, so such a room may hold any number of seats.
    if (entry.MaxPlayers > 0 && static_cast<int>(entry.Seats.size()) > entry.MaxPlayers)
        return fail(std::to_string(entry.Seats.size()) + " seats above the limit " + std::to_string(entry.MaxPlayers));
    return entry;
}

}  // namespace Platform::Relay
