#pragma once
// Several clients of one battle building their round units side by side: each has its own
// context, grid, registry, mobs and units controller, seated as one of the battle's players, and
// receives the same relay-delivered squad updates (in an order of its own). Cards and special
// cells are built in code.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/controllers/battle_units_controller.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "data/tables/effect_cells.h"

namespace ORV::Battle::Testing {

struct RigSeat {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
};

class UnitsRig {
public:
    struct Client {
        ManualBattleClock Clock;
        std::unique_ptr<Logic::BattleContext> Context;
        std::unique_ptr<Grid::NumericBattleground> View;
        FakeIndicatorPool Indicators;
        std::unique_ptr<Grid::SlotManager> Slots;
        Logic::BattleManager Manager;
        Logic::MobsManager Mobs;
        std::unique_ptr<Controllers::BattleUnitsController> Controller;
        std::int32_t SelfId = 0;
    };

    // One client per seat (2: a duel, 4: co-op); client k seats its players rotated by k.
    UnitsRig(const std::vector<RigSeat>& seats, std::int32_t cardCount = 6);

    std::size_t Size() const { return _clients.size(); }
    Client& At(std::size_t index) { return *_clients[index]; }
    const ServerData::Cards* Card(std::int32_t id) const;

    // Every client receives the updates, client k starting at the k-th one.
    void Deliver(const std::vector<std::shared_ptr<Payloads::SquadUpdateData>>& updates);
    void StartBattle(const Payloads::PlayerStartBattleData& data);
    void StartRound(std::int32_t roundIndex);
    void FinishPreparation();

    std::uint64_t Digest(std::size_t index) const;
    // Empty when every client's units and mobs digest as client 0's; else the first field apart.
    std::string FirstDifference() const;

    static std::shared_ptr<Payloads::SquadUpdateData> Update(std::int32_t playerId,
                                                              std::vector<Payloads::SquadUnitInfo> squad);
    static Payloads::SquadUnitInfo Record(std::int32_t uniqId, std::int32_t cardId, std::int32_t ownerId,
                                          Logic::Coords cell);

private:
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    std::shared_ptr<ServerData::SpecialCells> _specialCell;
    std::vector<std::unique_ptr<Client>> _clients;
};

}  // namespace ORV::Battle::Testing
