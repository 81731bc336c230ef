#pragma once
// The co-op teammate's squad mirrored on the own grid: every broadcast of the teammate is
// compared with the mirror by unique id; a new unit is bought (its card flies from the teammate's
// panel to its cell and the unit appears), a unit on another cell moves there, a unit gone is
// sold (its card flies back into the panel from where the unit stood). Mirrored units are
// stationary: the own player can long-press them, never pick them up. A record whose unique id
// is in no card of the teammate's hand as this client holds it is mirrored without a flight,
// with a warning, and its sale gives nothing back to the panel. Records that are repeated, of
// another owner, off the half, of a card the content lacks, or on a cell an own unit holds are
// skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle_client/controllers/squad_placement_controller.h"
#include "battle_client/controllers/squad_records.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/seams/teammate_deck.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic
namespace ORV::Battle::Payloads {
class PlayerStartRoundData;
}
namespace ORV::Battle::Views {
struct CameraState;
}

namespace ORV::Battle::Controllers {

struct TeammateSquadDeps {
    Logic::BattleContext& Context;
    Logic::BattleManager& Manager;
    Grid::SlotManager& Slots;
    TeammateShop& Shop;
    std::int32_t SelfId = 0;
    std::function<bool(std::int32_t playerId)> IsTeammate{};
    Grid::CardLookup Cards{};
    // Null: no panel, no views (headless).
    std::shared_ptr<ITeammateDeck> Deck{};
    IPlacementViews* Views = nullptr;
    // Maps a cell's view position to the screen; null: the position as it is.
    const Views::CameraState* Camera = nullptr;
    float SwipeDuration = 0;
    bool DisableTeammateField = false;
};

class SquadTeammateController final : public Platform::Reactive::IDisposable {
public:
    explicit SquadTeammateController(TeammateSquadDeps deps);
    ~SquadTeammateController() override;
    SquadTeammateController(const SquadTeammateController&) = delete;
    SquadTeammateController& operator=(const SquadTeammateController&) = delete;

    void Dispose() override { _disposable.Dispose(); }

    const std::vector<Grid::SquadUnit*>& TeammateSquad() const { return _teammateSquad; }
    bool Preparation() const { return _preparation; }

private:
    void OnSquadUpdate(const Payloads::SquadUpdateData& data);
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void Reposition(Grid::SquadUnit& unit, const Logic::Coords& cell);
    void AddTeammateCard(const SquadRecord& record);
    void Sell(Grid::SquadUnit* unit);
    void Forget(Grid::SquadUnit* unit);
    bool HeldByOwnUnit(const Logic::Coords& cell) const;
    Grid::SquadUnit* Find(std::int32_t uniqId) const;
    Platform::Math::Vector3 ViewPositionOf(const Logic::Coords& cell) const;
    void LevelUpBuffedBy(Grid::SquadUnit& unit);

    Logic::BattleContext& _context;
    Logic::BattleManager& _manager;
    Grid::SlotManager& _slots;
    TeammateShop& _teammateShop;
    std::int32_t _selfId;
    std::function<bool(std::int32_t)> _isTeammate;
    Grid::CardLookup _cards;
    std::shared_ptr<ITeammateDeck> _teammateDeck;
    IPlacementViews* _views;
    const Views::CameraState* _battleCamera;
    float _swipeDuration;
    bool _disableTeammateField;

    std::vector<Grid::SquadUnit*> _removed;
    std::vector<Grid::SquadUnit*> _teammateSquad;
    std::vector<SquadRecord> _added;
    std::vector<SquadRecord> _records;
    std::int32_t _roundIndex = 0;
    bool _preparation = false;
    // The mirror's units; the manager's squad lists them. Those made without a hand card give
    // nothing back when sold.
    std::vector<std::unique_ptr<Grid::SquadUnit>> _units;
    std::vector<std::int32_t> _withoutHandCard;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Battle::Controllers
