#pragma once
// Several clients of one battle building their round units side by side, on a LockstepRig: each
// has the rig's context and its own grid, registry, mobs and units controller, seated as one of
// the battle's players. Squad updates, the battle start and round starts travel as encoded
// payloads through the rig's relay room, each seat's update raised by its own client (the echo
// included); the units, players and mobs sections join the rig's digest. Cards and effect cells
// are built in code.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/controllers/battle_units_controller.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/testing/lockstep_rig.h"
#include "battle/units/testing/unit_fakes.h"
#include "data/tables/effect_cells.h"

namespace ORV::Battle::Testing {

struct RigSeat {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
};

// Counts the reveal computations the units controller asked for.
struct RecordingReveal final : Controllers::IOpponentAnimations {
    void ComputeRevealAnimation() override { ++Computed; }
    std::int32_t Computed = 0;
};

class UnitsRig {
public:
    struct Client {
        Logic::BattleContext* Context = nullptr;
        std::unique_ptr<Grid::NumericBattleground> View;
        FakeIndicatorPool Indicators;
        std::unique_ptr<Grid::SlotManager> Slots;
        Logic::BattleManager Manager;
        Logic::MobsManager Mobs;
        std::unique_ptr<Controllers::BattleUnitsController> Controller;
        std::int32_t SelfId = 0;
        RecordingReveal Reveal;
        // Makes the views of this client's units; absent: recording views.
        std::function<std::unique_ptr<Logic::IUnitView>(const ServerData::Cards&)> Views;
    };

    // One client per seat (2: a duel, 4: co-op), client 0 the master; client k's players join
    // its registry rotated by k, as ready messages arrive in an order of each client's own.
    UnitsRig(const std::vector<RigSeat>& seats, std::int32_t cardCount = 6);

    std::size_t Size() const { return _clients.size(); }
    Client& At(std::size_t index) { return *_clients[index]; }
    LockstepRig& Net() { return _net; }
    const ServerData::Cards* Card(std::int32_t id) const;

    // Each update is raised, in the given order, by the client of the seat it names, to all.
    void Deliver(const std::vector<std::shared_ptr<Payloads::SquadUpdateData>>& updates);
    // The master's messages, raised by client 0.
    void StartBattle(const Payloads::PlayerStartBattleData& data);
    // One round start per seat, each with that seat's shop (none by default).
    void StartRound(std::int32_t roundIndex,
                    const std::vector<std::vector<Payloads::ShopCard>>& shops = {});
    void FinishPreparation();

    // The rig's digest: context, shared state, units, players, mobs.
    std::uint64_t Digest(std::size_t index) const { return _net.Digest(index); }
    // Empty when every client digests as client 0; else the first field apart.
    std::string FirstDifference() const { return _net.FirstDifference(); }

    static std::shared_ptr<Payloads::SquadUpdateData> Update(std::int32_t playerId,
                                                              std::vector<Payloads::SquadUnitInfo> squad);
    static Payloads::SquadUnitInfo Record(std::int32_t uniqId, std::int32_t cardId, std::int32_t ownerId,
                                          Logic::Coords cell);

private:
    void Receive(Client& client, std::uint8_t code, const std::any& content);

    std::vector<RigSeat> _seats;
    LockstepRig _net;
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    std::shared_ptr<ServerData::SpecialCells> _specialCell;
    std::vector<std::unique_ptr<Client>> _clients;
};

}  // namespace ORV::Battle::Testing
