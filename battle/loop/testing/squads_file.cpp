/*
 * Turns the JSON text of a squads file into the input of a headless battle, or throws
 * std::invalid_argument at the first thing that does not fit. ParseSquads reads the mode and hands
 * each seat to ReadSeat, which hands each unit to ReadUnit; on the way down they extend a path
 * such as seats[1].rounds[0][2].cell, which opens the error message. Rules that span seats, their
 * number and their uniqueness, are checked last. Keys the readers do not ask for are ignored.
 */
#include "battle/loop/testing/squads_file.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/text/json_depth.h"

namespace ORV::Battle::Testing {

namespace {

using ORV::Battle::Logic::FightMode;
using ORV::Battle::Logic::Team;
using nlohmann::json;

// The largest player whose highest unit id still fits: 2147482 * 1000 + 999 = 2147482999, while
// 2147483 would pass INT32_MAX.
constexpr std::int32_t MaxPlayerId = (INT32_MAX - 999) / 1000;
// Keeps a squad inside its player's block of a thousand ids, clear of the next player's.
constexpr std::size_t MaxSquadUnits = 999;

// Does not return, so callers may use a value right after the check that refuses it.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw std::invalid_argument(where + ": " + why);
}

// Returns a reference into the parsed document, valid only while that document lives. Callers
// check for an object first; on another type find would come up empty and the message would say
// "missing".
const json& Field(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) Refuse(where + "." + key, "missing");
    return *it;
}

std::int32_t Int(const json& value, const std::string& where) {
    // Refuses 3.0 as well as "3": the number must be written as an integer.
    if (!value.is_number_integer()) Refuse(where, "not an integer");
    // Read in 64 bits so that 3000000000 is refused, not cut down to some other 32-bit number.
    const auto wide = value.get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) Refuse(where, "out of range");
    return static_cast<std::int32_t>(wide);
}

// Only an absent key gives 0; a key that is present with null or text is refused by Int.
std::int32_t OptionalInt(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    return it == object.end() ? 0 : Int(*it, where + "." + key);
}

HeadlessUnit ReadUnit(const json& value, const std::string& where) {
    if (!value.is_object()) Refuse(where, "not an object");
    HeadlessUnit unit;
    unit.Card = Int(Field(value, "card", where), where + ".card");
    unit.Level = OptionalInt(value, "level", where);
    if (unit.Level < 0) Refuse(where + ".level", "negative");
    const json& cell = Field(value, "cell", where);
    if (!cell.is_array() || cell.size() != 2) Refuse(where + ".cell", "not [row, col]");
    unit.Cell = {Int(cell[0], where + ".cell[0]"), Int(cell[1], where + ".cell[1]")};
    // Without the key the unit keeps the default of HeadlessUnit.
    if (const auto it = value.find("stationary"); it != value.end()) {
        if (!it->is_boolean()) Refuse(where + ".stationary", "not true or false");
        unit.Stationary = it->get<bool>();
    }
    unit.UniqId = OptionalInt(value, "uniq", where);
    // An absent id also reads as 0, so contains is needed to refuse a 0 that was written out.
    if (value.contains("uniq") && unit.UniqId <= 0) Refuse(where + ".uniq", "not a positive id");
    return unit;
}

HeadlessSeat ReadSeat(const json& value, const std::string& where) {
    if (!value.is_object()) Refuse(where, "not an object");
    HeadlessSeat seat;
    seat.PlayerId = Int(Field(value, "player", where), where + ".player");
    if (seat.PlayerId <= 0) Refuse(where + ".player", "not a positive id");
    // A unit's id is the player's times 1000 plus its place in the squad.
    if (seat.PlayerId > MaxPlayerId) Refuse(where + ".player", "above " + std::to_string(MaxPlayerId));
    const json& team = Field(value, "team", where);
    // Comparing with a literal is false for a value that is not a string, so a number or null ends
    // in the refusal too. Case counts.
    if (team == "Blue") {
        seat.Team = Team::Blue;
    } else if (team == "Red") {
        seat.Team = Team::Red;
    } else {
        Refuse(where + ".team", "neither \"Blue\" nor \"Red\"");
    }
    seat.Order = OptionalInt(value, "order", where);
    if (seat.Order < 0 || seat.Order > 1) Refuse(where + ".order", "not 0 or 1");
    seat.Bot = OptionalInt(value, "bot", where);
    if (seat.Bot < 0) Refuse(where + ".bot", "not a bot id");
    // A bot plays its seat from its row: no squads to give.
    if (seat.Bot != 0 && value.find("rounds") == value.end()) return seat;
    const json& rounds = Field(value, "rounds", where);
    if (!rounds.is_array()) Refuse(where + ".rounds", "not a list");
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::string at = where + ".rounds[" + std::to_string(r) + "]";
        if (!rounds[r].is_array()) Refuse(at, "not a list");
        if (rounds[r].size() > MaxSquadUnits) Refuse(at, "more than " + std::to_string(MaxSquadUnits) + " units");
        // Added before its units are read, so an empty list still yields an empty squad and index
        // r stays round r.
        auto& squad = seat.Rounds.emplace_back();
        for (std::size_t u = 0; u < rounds[r].size(); ++u) {
            squad.push_back(ReadUnit(rounds[r][u], at + "[" + std::to_string(u) + "]"));
        }
    }
    return seat;
}

}  // namespace

HeadlessInput ParseSquads(const std::string& text) {
    // Done on the raw text, before a tree is built from it.
    if (::Platform::Text::JsonTooDeep(text)) Refuse("squads", ::Platform::Text::JsonTooDeepMessage());
    // The false turns off the library's exceptions: bad text comes back as a discarded value and
    // is refused with the same exception type as other errors.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Refuse("squads", "not JSON");
    if (!root.is_object()) Refuse("squads", "not an object");
    HeadlessInput input;
    const json& mode = Field(root, "mode", "squads");
    if (mode == "duel") {
        input.Mode = FightMode::Duel;
    } else if (mode == "coop") {
        input.Mode = FightMode::Coop;
    } else {
        Refuse("squads.mode", "neither \"duel\" nor \"coop\"");
    }
    const json& seats = Field(root, "seats", "squads");
    if (!seats.is_array()) Refuse("squads.seats", "not a list");
    for (std::size_t s = 0; s < seats.size(); ++s) {
        input.Seats.push_back(ReadSeat(seats[s], "seats[" + std::to_string(s) + "]"));
    }
    const std::size_t wanted = input.Mode == FightMode::Duel ? 2 : 4;
    if (input.Seats.size() != wanted) {
        // mode is known to be a string here, having matched one of the two names above.
        Refuse("squads.seats", "a " + mode.get<std::string>() + " has " + std::to_string(wanted) + " seats");
    }
    // Compares each pair once, at most six for four seats, and blames the later seat. A missing
    // order reads as 0, so two Blue seats without one collide.
    for (std::size_t a = 0; a < input.Seats.size(); ++a) {
        for (std::size_t b = a + 1; b < input.Seats.size(); ++b) {
            const auto& x = input.Seats[a];
            const auto& y = input.Seats[b];
            if (x.PlayerId == y.PlayerId) Refuse("seats[" + std::to_string(b) + "].player", "taken twice");
            if (x.Team == y.Team && x.Order == y.Order) Refuse("seats[" + std::to_string(b) + "]", "seat taken twice");
        }
    }
    return input;
}

}  // namespace ORV::Battle::Testing
