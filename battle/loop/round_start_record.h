#pragma once
// What a round's fight starts from, kept at the end of its preparation: the squads every seat
// sent, the mobs standing (card, cell, hit points, id), and the shared state outside the units
// that a fight changes: the round frame, the generator, the unit id counter, the buff numbers and
// the units marked to break their stationary next round.
// A client that simulated past the master's last frame of the round puts these back and plays
// the round again headless, so that its kills, castles and statistics are those of the master's
// frames. Mobs come back as new units of their card at their cell with their hit points; a mob
// holding buffs at the start cannot be put back as it was, and the record says so.

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/loop/battle_controller.h"
#include "battle/payloads/squad_unit_info.h"
#include "platform/random/generator.h"

namespace ServerData {
class SpecialCells;
}

namespace ORV::Battle::Controllers {
class BattleUnitsController;
}

namespace ORV::Battle::Talents::Effects {
class BuffPool;
}

namespace ORV::Battle::Logic {

class RoundStartRecord final : public IRoundRestart {
public:
    RoundStartRecord(BattleContext& context, BattleManager& manager, MobsManager& mobs,
                     Controllers::BattleUnitsController& units, Talents::Effects::BuffPool& buffs,
                     std::int32_t selfId)
        : _context(context), _manager(manager), _mobs(mobs), _units(units), _buffs(buffs), _selfId(selfId) {}

    // At the end of the preparation, before the round's units are built.
    void Capture();
    // Frees the round's units, puts the record back and builds the units again (the ready
    // handlers run as at the preparation end). False without a record of this round, or when
    // the record could not hold every mob's state.
    bool RestoreRoundStart() override;

private:
    struct MobRecord {
        const ServerData::Cards* Card = nullptr;
        const ServerData::SpecialCells* Special = nullptr;
        Logic::Coords At{};
        std::int32_t UniqId = 0;
        std::int32_t Hp = 0;
    };

    BattleContext& _context;
    BattleManager& _manager;
    MobsManager& _mobs;
    Controllers::BattleUnitsController& _units;
    Talents::Effects::BuffPool& _buffs;
    std::int32_t _selfId = 0;
    bool _captured = false;
    bool _complete = true;
    std::int32_t _round = -1;
    std::int32_t _frame = 0;
    std::vector<std::pair<std::int32_t, std::vector<Payloads::SquadUnitInfo>>> _squads;
    std::vector<MobRecord> _alive;
    std::vector<UnitHandle> _dead;
    Platform::Random::Generator::State _rand{};
    std::uint64_t _draws = 0;
    std::int32_t _lastId = 0;
    std::uint32_t _lastBuffNumber = 0;
    std::vector<std::int32_t> _breakStationary;
};

}  // namespace ORV::Battle::Logic
