#pragma once
// The records of another player's squad broadcast that this client shows: each once (the first
// of a repeated unique id), of the broadcasting player, on the half and of a card the content
// has. Every record left out is logged as a warning "#logic# squad record {uniq} of player {id}
// skipped: {reason}".

#include <cstdint>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/logic/coords.h"
#include "battle/payloads/global_payloads.h"

namespace ORV::Battle::Controllers {

struct SquadRecord {
    const Payloads::SquadUnitInfo* Info = nullptr;
    const ServerData::Cards* Card = nullptr;
};

// `out` is emptied first; its records point into `data`.
void ShownSquadRecords(const Payloads::SquadUpdateData& data, Logic::FieldSize half, const Grid::CardLookup& cards,
                       std::vector<SquadRecord>& out);

}  // namespace ORV::Battle::Controllers
