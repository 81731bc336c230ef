#pragma once
// The battle's mobs: the living and the killed mob units, and the mob placement that the client
// with authority draws once per battle (with a generator it passes in) and sends in the
// battle-start message; every client then makes the same mob units from that list.

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/logic/coords.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/unit_handle.h"
#include "platform/random/generator.h"

namespace ServerData {
class SpecialCells;
}

namespace ORV::Battle::Logic {

// One kind of a league's spawn options.
struct SpawnCellOption {
    const ServerData::SpecialCells* Cell = nullptr;
    float Weight = 0;
};

struct MobOptions {
    std::vector<SpawnCellOption> SpawnCells;
    std::int32_t KindCount = 0;
    std::int32_t SpawnCount = 0;
};

// A tutorial's fixed placement.
struct PlaceMobInfo {
    Coords Cell;
    bool InOpponentField = false;
    std::int32_t SpecialCellId = 0;
};

struct MobPlacementInput {
    FieldSize Field;
    bool IsCoop = false;
    bool SkipBlue = false;
    bool SkipRed = false;
    MobOptions Options;
    std::function<std::int32_t(const ServerData::SpecialCells&)> CellId;
};

class MobsManager {
public:
    std::vector<UnitHandle> Mobs;
    std::vector<UnitHandle> DeadMobs;

    // `fixed`: a tutorial's placement, else none. `shuffle` orders the kinds, `draw` picks kinds
    // and cells: both local generators, the result is broadcast.
    static std::vector<Payloads::MobData> GenerateMobsData(const MobPlacementInput& input,
                                                           const std::vector<PlaceMobInfo>* fixed,
                                                           Platform::Random::Generator& shuffle,
                                                           Platform::Random::Generator& draw);
    static std::vector<const ServerData::SpecialCells*> GetRandomSpecialCells(const MobOptions& options,
                                                                              Platform::Random::Generator& draw);
};

}  // namespace ORV::Battle::Logic
