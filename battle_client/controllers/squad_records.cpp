/*
 * Filters the records of a squad broadcast down to those this client can show. A record goes
 * through the checks in a fixed order and is dropped at the first one it fails, with a warning
 * that names this reason; the records kept stay in broadcast order.
 */
#include "battle_client/controllers/squad_records.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

namespace {

void Skip(const Payloads::SquadUpdateData& data, const Payloads::SquadUnitInfo& record, const char* reason) {
    Platform::Log::Warning("#logic# squad record " + std::to_string(record.UniqId) + " of player " +
                           std::to_string(data.PlayerId) + " skipped: " + reason);
}

}  // namespace

void ShownSquadRecords(const Payloads::SquadUpdateData& data, Logic::FieldSize half, const Grid::CardLookup& cards,
                       std::vector<SquadRecord>& out) {
    out.clear();
    for (const auto& record : data.Squad) {
        // Only records already kept count here: one dropped for another reason does not block a
        // later record with the same id.
        const bool repeated = std::any_of(out.begin(), out.end(),
                                          [&](const SquadRecord& taken) { return taken.Info->UniqId == record.UniqId; });
        if (repeated) {
            Skip(data, record, "unique id repeated");
            continue;
        }
        if (record.OwnerId != data.PlayerId) {
            Skip(data, record, "owned by another player");
            continue;
        }
        if (!record.Coords.HasValue || !record.Coords.IsInside(half)) {
            Skip(data, record, "cell off the half");
            continue;
        }
        // An empty lookup is not called; it counts as finding no card, so no record gets past this
        // point.
        const ServerData::Cards* card = cards ? cards(record.CardUnitId) : nullptr;
        if (card == nullptr) {
            Skip(data, record, "card not in the content");
            continue;
        }
        out.push_back({&record, card});
    }
}

}  // namespace ORV::Battle::Controllers
