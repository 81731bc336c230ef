#pragma once
// The battle a run plays, from its JSON file:
//   {"mode": "duel" | "coop",
//    "seats": [{"player": 1, "team": "Blue" | "Red", "order": 0,
//               "rounds": [[{"card": 1, "level": 0, "cell": [row, col], "stationary": false, "uniq": 400}, ...], ...]}]}
// "order" (co-op order on the side), "level", "stationary" and "uniq" (the unit's unique id, as
// a seat placing by touches sent it; left out: the driver picks one) may be left out. A seat with
// "bot": id is played by that bot row and needs no "rounds". A bad file is refused with the place
// of the first fault.

#include <string>

#include "battle/loop/testing/battle_input.h"

namespace ORV::Battle::Testing {

// Throws std::invalid_argument naming the field ("seats[1].rounds[0][2].card: not an integer").
HeadlessInput ParseSquads(const std::string& text);

}  // namespace ORV::Battle::Testing
