#pragma once
// The own player's battlefield input during a round's preparation: a hand card dragged from the
// deck panel becomes a preview unit that is bought where it is dropped; a tapped card's unit is
// made on a chosen or a random free cell; an own unit is picked up and moved, swapped with
// another movable unit, or dragged off the squad area to be sold; a long press on any unit of
// the grid opens its information. After every change of the own squad the squad is broadcast on
// the next frame (several changes in one frame: one broadcast of the last squad). Units of
// earlier rounds are stationary. The purchase and sale themselves are the player controller's,
// on the events raised here. Ticked once per frame, main thread only.
//
// A drop completes whether or not the grid has another free cell (the preview already stands on
// its cell); a cancelled drag ends the pick too, so a later release drops nothing; a swap the
// tutorial's constraints refuse leaves both units where they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/grid/screen_card_info.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/squad_behaviour_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle_client/controllers/buy_card_unit_info.h"
#include "battle_client/controllers/card_drag_info.h"
#include "battle_client/controllers/placement_constraints.h"
#include "battle_client/seams/placement_deck.h"
#include "battle_client/seams/placement_views.h"
#include "battle_client/input/input_manager.h"
#include "platform/engine/tickable.h"
#include "platform/math/vector3.h"
#include "platform/random/generator.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace Platform::Engine {
class FrameDriver;
}
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic
namespace ORV::Battle::Payloads {
class PlayerStartRoundData;
}

namespace ORV::Battle::Controllers {

class PlayerController;

struct PlacementSettings {
    // World units the dragged unit is lifted above the finger.
    float DragOffset = 0;
    // Seconds to the long-press information; -1: off.
    float CardInfoLongTapDelay = -1;
    float SwipeDuration = 0;
    // World units a press travels before it drags the unit.
    float StartTouchDistance = 3;
};

struct PlacementDeps {
    Logic::BattleContext& Context;
    Logic::BattleManager& Manager;
    Grid::SlotManager& Slots;
    const InputManager& Input;
    PlayerController& Player;
    // The client's own generator: the cells of tapped cards, which the broadcast carries.
    Platform::Random::Generator& Placement;
    // The frame time; null: the current driver's. The broadcast waits for the current driver's
    // next frame.
    const Platform::Engine::FrameDriver* Driver = nullptr;
    Grid::CardLookup Cards{};
    // The co-op teammate's player id test (none: no teammate).
    std::function<bool(std::int32_t playerId)> IsTeammate{};
    IPlacementDeck* Deck = nullptr;
    IPlacementViews* Views = nullptr;
    PlacementSettings Settings{};
};

class SquadPlacementController final : public Platform::Engine::ITickable, public Platform::Reactive::IDisposable {
public:
    static constexpr std::int32_t DragSortingOrder = Grid::SlotManager::ORDER_ABOVE_ALL;

    explicit SquadPlacementController(PlacementDeps deps);
    ~SquadPlacementController() override;
    SquadPlacementController(const SquadPlacementController&) = delete;
    SquadPlacementController& operator=(const SquadPlacementController&) = delete;

    void Tick() override;
    void Dispose() override { _subscriptions.Dispose(); }

    // The own squad's change not yet broadcast.
    bool BroadcastPending() const { return _broadcastPending; }
    const Grid::SquadUnit* SelectedUnit() const { return _selectedUnit; }
    const Grid::SquadUnit* DragUnit() const { return _dragUnit; }

private:
    void OnTouchStart(const TouchInfo& touch);
    void OnTouchMove(const TouchInfo& touch);
    void OnTouchEnd(const TouchInfo& touch);
    void OnCardDragBegin(const std::shared_ptr<Grid::ScreenCardInfo>& card);
    void OnCardDrag(const CardDragInfo& drag);
    void OnCardDragEnd(const std::shared_ptr<Grid::ScreenCardInfo>& card);
    void OnBuyCardUnit(const BuyCardUnitInfo& info);
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnPreparationFinished();
    void OnSquadManagementDisable();
    void CancelUnitDragging();
    void OnSquadUpdated();
    void Broadcast();
    void StopCardInfo();
    void CloseCardInfo();
    void UpdateGrid();
    void UpdateSortingLayers(Grid::SquadUnit& unit);
    void LevelUpBuffedBy(const Grid::SquadUnit& unit);

    Grid::SquadUnit* Make(std::int32_t uniqId, std::int32_t levelIndex, std::int32_t ownerId,
                          std::shared_ptr<Grid::ScreenCardInfo> info);
    void Remove(Grid::SquadUnit* unit);
    Grid::SquadUnit* UnitAt(const Logic::Coords& cell, const Grid::SquadUnit* except) const;
    Platform::Math::Vector3 ViewPositionOf(const Logic::Coords& cell) const;
    float DeltaTime() const;

    Logic::BattleContext& _context;
    Logic::BattleManager& _manager;
    Grid::SlotManager& _slots;
    const InputManager& _input;
    PlayerController& _player;
    Platform::Random::Generator& _placement;
    const Platform::Engine::FrameDriver* _driver;
    Grid::CardLookup _cards;
    std::function<bool(std::int32_t)> _isTeammate;
    IPlacementDeck* _deck;
    IPlacementViews* _views;
    PlacementSettings _settings;
    Grid::SquadBehaviourManager _behaviours;

    std::int32_t _roundIndex = 0;
    std::int32_t _startBuffCount = 0;
    bool _enabled = false;
    bool _enabledTeammate = false;
    bool _dragging = false;
    bool _preDragging = false;
    bool _isBattleFinished = false;
    bool _prevShowMovableAsUnit = false;
    bool _movingDisabledByTutorial = false;
    bool _isUnitSellingDisabled = false;
    bool _cardInfoOpened = false;
    float _showCardInfoTimer = -1;
    Grid::SquadUnit* _dragUnit = nullptr;
    Grid::SquadUnit* _selectedUnit = nullptr;
    Grid::SquadUnit* _showInfoUnit = nullptr;
    TouchInfo _startTouch{};
    std::optional<PlacementConstraints> _constraints;
    // A change waits for the next frame's broadcast; several changes share it.
    bool _broadcastPending = false;
    // Without a frame driver the next tick broadcasts.
    bool _broadcastAtTick = false;
    // The pending broadcast's wait finds the controller gone once this is reset.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // The units the placement made; the manager's squad lists them.
    std::vector<std::unique_ptr<Grid::SquadUnit>> _units;
    // Reused by the broadcast and the squad's sort.
    std::vector<Grid::SquadUnit*> _sorting;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Battle::Controllers
