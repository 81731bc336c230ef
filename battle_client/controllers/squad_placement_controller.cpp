/*
 * Turns touches, card events and round events into changes of the manager's squad list, and keeps
 * the slots, views and deck panel in step with it. Touches are polled in Tick and act through
 * _selectedUnit, while card drags arrive as stream events and act through _dragUnit. _units owns
 * what Make creates, while _manager.Squad holds raw pointers to the same objects, so units must
 * leave through Remove. Changes that stand end in OnSquadUpdated, which marks a broadcast pending
 * and sends it later, once the flags and cells of the current handler have settled. Round start
 * enables input and takes views; the end of preparation disables input, undoes an unfinished drag
 * and releases the views.
 */
#include "battle_client/controllers/squad_placement_controller.h"

#include <algorithm>
#include <cmath>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "core/events/streams.h"
#include "core/utils/waits.h"
#include "platform/engine/frame_driver.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Controllers {

namespace {

using Grid::ScreenCardInfo;
using Grid::SquadUnit;
using Logic::Coords;
using Modules::Streams::Core::Streams;
using Platform::Math::Vector3;

// The grid gives a cell held by a mob as unset with its row and column; the placement treats
// it as no cell.
Coords Cell(const Coords& coords) { return coords.HasValue ? coords : Coords(); }

// Stands in when no deck is supplied, so the handlers can call _deck without a null test.
class NoDeck final : public IPlacementDeck {
public:
    void FadeMovable(bool) override {}
    void SetMovableScale(float) override {}
    void SetMovablePosition(Platform::Math::Vector2) override {}
    void InitMovableForCard(Modules::UI::ReferenceView*, const ServerData::Cards*) override {}
    void TweenMovableToCardView(Modules::UI::ReferenceView*) override {}
    void HideCardAndEmitNext(Modules::UI::ReferenceView*) override {}
    void ReturnCard(Modules::UI::ReferenceView*) override {}
    void ResetMovableRect() override {}
};

// Has no state, so controllers without a deck can share this one instance.
NoDeck noDeck;
constexpr float LiftSeconds = 0.15f;
constexpr float ScaleSeconds = 0.25f;

}  // namespace

// Context, manager, slots, input, player and generator are kept as references and must outlive the
// controller. The deck and views pointers are replaced by do-nothing ones when null, so neither is
// null afterwards.
SquadPlacementController::SquadPlacementController(PlacementDeps deps)
    : _context(deps.Context),
      _manager(deps.Manager),
      _slots(deps.Slots),
      _input(deps.Input),
      _player(deps.Player),
      _placement(deps.Placement),
      _driver(deps.Driver),
      _cards(std::move(deps.Cards)),
      _isTeammate(std::move(deps.IsTeammate)),
      _deck(deps.Deck != nullptr ? deps.Deck : &noDeck),
      _views(deps.Views != nullptr ? deps.Views : &NoPlacementViews()),
      _settings(deps.Settings) {
    using CardPtr = std::shared_ptr<ScreenCardInfo>;
    // The handlers capture this, so the subscriptions are collected in one member that Dispose can
    // drop together.
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<BuyCardUnitInfo>(UiEvent::BuyCardUnit, [this](const BuyCardUnitInfo& info) { OnBuyCardUnit(info); }),
        Streams::Subscribe<CardPtr>(UiEvent::CardDragBegin, [this](const CardPtr& card) { OnCardDragBegin(card); }),
        Streams::Subscribe<CardDragInfo>(UiEvent::CardDrag, [this](const CardDragInfo& drag) { OnCardDrag(drag); }),
        Streams::Subscribe<CardPtr>(UiEvent::CardDragEnd, [this](const CardPtr& card) { OnCardDragEnd(card); }),
        Streams::Subscribe(UiEvent::SquadManagementEnable,
                           [this] {
                               // Enabling sets both flags, while the disable event clears only
                               // _enabled. _enabled lets own units be moved; either flag is enough
                               // for a press to show a unit's information.
                               _enabled = true;
                               _enabledTeammate = true;
                           }),
        Streams::Subscribe(UiEvent::SquadManagementDisable, [this] { OnSquadManagementDisable(); }),
        Streams::Subscribe<bool>(UiEvent::SetUnitMovingState, [this](const bool& on) { _movingDisabledByTutorial = !on; }),
        Streams::Subscribe<bool>(UiEvent::SetBattleUnitSellingDisabled,
                                 [this](const bool& disabled) { _isUnitSellingDisabled = disabled; }),
        Streams::Subscribe<PlacementConstraints>(UiEvent::EnableMovingConstraints,
                                                 [this](const PlacementConstraints& c) { _constraints = c; }),
        Streams::Subscribe(UiEvent::DisableMovingConstraints, [this] { _constraints.reset(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnPreparationFinished(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) { _isBattleFinished = true; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                // Only a refused pick of the own player takes the drag back; an accepted one
                // leaves it running.
                if (data && data->PlayerId == _player.PlayerId() && !data->IsPicked) CancelUnitDragging();
            }),
        Streams::Subscribe<bool>(UiEvent::AppFocusChanged, [this](const bool& focused) {
            // The release may not arrive once the application is in the background, so the drag is
            // undone at once. Regaining focus restores nothing.
            if (!focused) CancelUnitDragging();
        }));
}

// Order matters. Resetting _alive first makes a waiting broadcast do nothing, and disposing the
// subscriptions stops events from reaching a half-destroyed object. Then the raw pointers held
// elsewhere are cleared, because _units destroys its units right after this body.
SquadPlacementController::~SquadPlacementController() {
    _alive.reset();
    Dispose();
    // The manager outlives the scene's services: it must not list the units going here.
    auto& squad = _manager.Squad;
    for (const auto& unit : _units) squad.erase(std::remove(squad.begin(), squad.end(), unit.get()), squad.end());
    _slots.SetSelectedUnit(nullptr);
}

// The injected driver wins over the current one. With neither, time stands still at 0, so the
// long-press countdown does not advance.
float SquadPlacementController::DeltaTime() const {
    const auto* driver = _driver != nullptr ? _driver : Platform::Engine::FrameDriver::Current();
    return driver != nullptr ? static_cast<float>(driver->DeltaTime()) : 0.0f;
}

void SquadPlacementController::Tick() {
    // Runs before the check for the master, so a pending broadcast still goes out while touches
    // are being held back.
    if (_broadcastAtTick) Broadcast();
    if (_context.WaitingForMaster.Value()) return;
    const TouchInfo touch = _input.GetTouch();
    if (touch.HasValue) {
        switch (touch.Phase) {
            case TouchInfo::PhaseE::Ended:
                OnTouchEnd(touch);
                break;
            case TouchInfo::PhaseE::Moved:
                OnTouchMove(touch);
                break;
            case TouchInfo::PhaseE::Began:
                OnTouchStart(touch);
                break;
        }
    }
    if (!_enabled && !_enabledTeammate) return;
    // The touch above is handled first, so the countdown begins in the tick of the press. With a
    // delay of 0.5 and frames of 0.2 it goes 0.3, 0.1, -0.1, and the window opens in the third
    // tick.
    if (_showCardInfoTimer > 0) {
        _showCardInfoTimer -= DeltaTime();
        if (_showCardInfoTimer <= 0) {
            // -1 marks the timer as idle, so one press opens the window at most once.
            _showCardInfoTimer = -1;
            if (_showInfoUnit != nullptr && !_isBattleFinished) {
                Views::Screens::BattleCardInfoContext info;
                info.Card = _showInfoUnit->Card;
                info.LevelIndex = _showInfoUnit->LevelIndex;
                info.BuffCount = _showInfoUnit->BuffCount;
                info.BuffFactor = _showInfoUnit->BuffFactor;
                Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::BattleCardInfo, info);
                // Remembered so that CloseCardInfo knows there is a window of this controller to
                // close.
                _cardInfoOpened = true;
                _deck->ResetMovableRect();
            }
        }
    }
}

// A press only arms things: the long-press timer for any unit found, and a possible drag for an
// own movable one. The drag itself begins in OnTouchMove once the finger has travelled far enough.
void SquadPlacementController::OnTouchStart(const TouchInfo& touch) {
    // Raised before the enabled check, so listeners hear of touches outside preparation too.
    Streams::Raise(UiEvent::BattleScreenTouch);
    if (!_enabled && !_enabledTeammate) return;
    const Coords cell = Cell(_slots.GetCoords(touch.WorldPosition));
    if (!cell.HasValue) return;
    SquadUnit* unit = UnitAt(cell, nullptr);
    if (unit == nullptr) return;
    // Placed ahead of the movability test, so stationary and teammate units can be inspected as
    // well.
    if (!_manager.IsBattleUnitInfoDisabled.Value() && _settings.CardInfoLongTapDelay >= 0) {
        _showInfoUnit = unit;
        _showCardInfoTimer = _settings.CardInfoLongTapDelay;
    }
    // Teammate units and previews are looked at, never picked up.
    if (unit->IsStationary || unit->IsTeammateUnit || unit->IsPreview || !_enabled || _movingDisabledByTutorial) return;
    _selectedUnit = unit;
    _slots.SetSelectedUnit(unit);
    UpdateGrid();
    // Each drag starts from the outside state, so the first step over the squad area counts as a
    // crossing and triggers the fade and scale.
    _prevShowMovableAsUnit = false;
    _preDragging = true;
    _startTouch = touch;
}

// Works in two stages: while _preDragging it measures the distance from the press, and after that
// it makes the unit follow the finger.
void SquadPlacementController::OnTouchMove(const TouchInfo& touch) {
    if (!_enabled) return;
    // Cells are looked up at the lifted point, not under the finger, and OnTouchEnd applies the
    // same offset. With DragOffset 1, a finger at height 2 targets the cell at height 3.
    const Vector3 lifted{touch.WorldPosition.X, touch.WorldPosition.Y + _settings.DragOffset, touch.WorldPosition.Z};
    if (_preDragging) {
        const float dx = touch.WorldPosition.X - _startTouch.WorldPosition.X;
        const float dy = touch.WorldPosition.Y - _startTouch.WorldPosition.Y;
        // Straight-line distance, so diagonal jitter counts as a whole. With a threshold of 3, a
        // shift of 2 and 2 gives about 2.83 and is still a press; 3 and 1 gives about 3.16 and
        // starts the drag.
        if (std::sqrt(dx * dx + dy * dy) < _settings.StartTouchDistance) return;
        if (!Cell(_slots.GetCoords(_startTouch.WorldPosition)).HasValue) return;
        _preDragging = false;
        // Remove clears _selectedUnit, so the unit may have gone between the press and this move.
        if (_selectedUnit == nullptr) return;
        SquadUnit& unit = *_selectedUnit;
        _dragging = true;
        unit.OnDragStart();
        UpdateGrid();
        unit.SetSortingOrder(DragSortingOrder);
        const auto* info = unit.ScreenCardInfo.get();
        _deck->InitMovableForCard(info != nullptr ? info->CardView : nullptr, unit.Card);
        // The deck's movable card starts at scale 0, since the unit is still on the grid when the
        // drag begins.
        _deck->SetMovableScale(0);
        _views->MoveTo(unit, lifted, LiftSeconds);
        _slots.SetBuffAreasPrepare(unit);
        // Kept for the drop, which plays the level-up effect only when the count has grown since
        // the pick-up, such as from 1 to 2.
        _startBuffCount = unit.BuffCount;
        // The lift animation gets this step to itself; following the finger and testing cells
        // begin with the next move.
        return;
    }
    if (!_dragging || _selectedUnit == nullptr) return;
    SquadUnit& unit = *_selectedUnit;
    _views->Place(unit, lifted);
    const Coords target = Cell(_slots.GetCoords(lifted));
    const bool inside = _slots.IsInsideSquadArea(target);
    if (!_isUnitSellingDisabled) {
        // Acts only when the squad area's edge is crossed, so the fade and scale animations are
        // not restarted on each move. Inside, the card is hidden and the unit shown; outside, the
        // reverse.
        if (inside != _prevShowMovableAsUnit) {
            _deck->FadeMovable(!inside);
            _views->ScaleTo(unit, inside, ScaleSeconds);
        }
        _deck->SetMovablePosition(touch.ScreenPosition);
    }
    // The unit takes the hovered cell while it is still being dragged, so the grid and buff areas
    // preview the result. Work is done only when the cell changes.
    if (!(target == unit.Coords)) {
        unit.SetCoords(target);
        UpdateGrid();
        unit.SetSortingOrder(DragSortingOrder);
        _slots.SetBuffAreasPrepare(unit);
        // Reaching another cell ends the long press. A finger that shifts without changing the
        // unit's cell leaves the countdown running.
        StopCardInfo();
    }
    _prevShowMovableAsUnit = inside;
}

// A drop ends in one of three ways: sold outside the area, returned to its start cell, or placed,
// with a swap if the cell was held. Only the sale and the placement reach OnSquadUpdated; a
// returned unit changes nothing worth broadcasting.
void SquadPlacementController::OnTouchEnd(const TouchInfo& touch) {
    _prevShowMovableAsUnit = false;
    if (!_enabled && !_enabledTeammate) return;
    // Done before the drag checks, so lifting the finger also closes the information of a unit
    // that cannot be moved.
    StopCardInfo();
    _preDragging = false;
    if (!_enabled || !_dragging || _selectedUnit == nullptr) return;
    _dragging = false;
    const float swipe = _settings.SwipeDuration;
    const Vector3 drop{touch.WorldPosition.X, touch.WorldPosition.Y + _settings.DragOffset, 0};
    const Coords dropCell = Cell(_slots.GetCoords(drop));
    SquadUnit& unit = *_selectedUnit;

    const bool outside = !_slots.IsInsideSquadArea(dropCell);
    bool blocked = false;
    SquadUnit* other = nullptr;
    if (!outside) {
        // The dragged unit already carries the hovered cell as its own, so it must be excluded or
        // it would find itself.
        other = UnitAt(dropCell, &unit);
        blocked = other != nullptr && (other->IsStationary || other->IsTeammateUnit || other->IsPreview);
        // Tested before the swap: a refused drop must leave the other unit where it stands.
        if (_constraints && (!_constraints->IsValid(dropCell) ||
                             (_constraints->Card != nullptr && _constraints->Card != unit.Card))) {
            // Constraints can refuse a drop for its cell or for its card; a constraint without a
            // card applies to all cards.
            blocked = true;
        }
    }
    if (!outside && !blocked) {
        if (other != nullptr) {
            // The displaced unit goes to where the drag began. If A is dragged from row 1, column
            // 2 onto B at row 0, column 3, B gets 1, 2 and A then gets 0, 3.
            other->SetCoords(unit.DraggingStartCoords);
            _views->MoveTo(*other, ViewPositionOf(other->Coords), swipe);
            UpdateSortingLayers(*other);
        }
        unit.SetCoords(dropCell);
        _views->MoveTo(unit, ViewPositionOf(dropCell), swipe);
        UpdateSortingLayers(unit);
    }

    if (outside && !_isUnitSellingDisabled) {
        // A copy of the shared pointer, so the card information does not depend on the unit, which
        // is destroyed below.
        const auto info = unit.ScreenCardInfo;
        Streams::Raise(UiEvent::SellCardUnit, info ? info->ShopCard : Payloads::ShopCard(unit.UniqId, 0, unit.LevelIndex));
        _deck->ReturnCard(info ? info->CardView : nullptr);
        // Cleared before the removal, which also keeps the moved-unit event at the end from being
        // raised for a sold unit. The unit reference must not be used after Remove.
        _selectedUnit = nullptr;
        _slots.SetSelectedUnit(nullptr);
        Remove(&unit);
        UpdateGrid();
    } else if (blocked || outside) {
        // Also reached when the drop is outside but selling is disabled: the unit then goes home
        // instead of being sold.
        unit.SetCoords(unit.DraggingStartCoords);
        _views->MoveTo(unit, ViewPositionOf(unit.Coords), swipe);
        UpdateSortingLayers(unit);
        unit.OnStopDrag();
        UpdateGrid();
        _slots.FinishBuffAreasPrepare(unit);
        return;
    } else {
        if (unit.BuffCount > _startBuffCount) _views->PlayLevelUp(unit);
        // Dropping a unit back on its own cell gives its neighbours nothing new, so their effect
        // is skipped.
        if (!(unit.Coords == unit.DraggingStartCoords)) LevelUpBuffedBy(unit);
        unit.OnStopDrag();
        UpdateGrid();
        _slots.FinishBuffAreasPrepare(unit);
    }
    OnSquadUpdated();
    if (_selectedUnit != nullptr) Streams::Raise(UiEvent::TutorialSquadUnitMoved, _selectedUnit);
}

void SquadPlacementController::OnCardDragBegin(const std::shared_ptr<ScreenCardInfo>& card) {
    if (!card) return;
    // A drag begun over another one's preview: the first is dropped without a purchase.
    if (_dragUnit != nullptr) {
        // Remove does not touch _dragUnit, so it is nulled by hand to avoid a dangling pointer.
        Remove(_dragUnit);
        _dragUnit = nullptr;
    }
    auto info = card;
    if (info->Card == nullptr && _cards) {
        // The event's object is shared with other holders, so the looked-up card is written to a
        // copy.
        info = std::make_shared<ScreenCardInfo>(*card);
        info->Card = _cards(card->ShopCard.CardId);
    }
    if (info->Card == nullptr) return;
    SquadUnit* unit = Make(info->ShopCard.UniqId, info->ShopCard.LevelIndex, _player.PlayerId(), info);
    // Scaled with no duration to the outside look, which matches _prevShowMovableAsUnit being
    // false.
    _views->ScaleTo(*unit, false, 0);
    unit->IsPreview = true;
    // The preview is in the squad list from the start but holds no cell, so UnitAt cannot find it
    // until it is dragged over a free one.
    unit->SetCoords({});
    _prevShowMovableAsUnit = false;
    _slots.SetSelectedUnit(unit);
    _dragUnit = unit;
}

void SquadPlacementController::OnCardDrag(const CardDragInfo& drag) {
    if (_dragUnit == nullptr) return;
    CloseCardInfo();
    SquadUnit& unit = *_dragUnit;
    Vector3 world = _input.ScreenToWorld(drag.Position);
    world.Z = 0;
    Coords target = Cell(_slots.GetCoords(world));
    // A held cell counts as no cell for a card: unlike a unit already on the grid, a preview
    // cannot swap.
    if (target.HasValue && UnitAt(target, &unit) != nullptr) target = Coords();
    const bool inside = _slots.IsInsideSquadArea(target);
    if (inside != _prevShowMovableAsUnit) {
        _deck->FadeMovable(!inside);
        _views->ScaleTo(unit, inside, ScaleSeconds);
    }
    const bool changed = !(target == unit.Coords);
    unit.SetCoords(target);
    // The changed test covers the step that leaves the area; further steps outside need no
    // placing.
    if (inside || changed) _views->Place(unit, world);
    if (changed) {
        UpdateGrid();
        unit.SetSortingOrder(DragSortingOrder);
        _slots.SetBuffAreasPrepare(unit);
    }
    _prevShowMovableAsUnit = inside;
}

void SquadPlacementController::OnCardDragEnd(const std::shared_ptr<ScreenCardInfo>& card) {
    _prevShowMovableAsUnit = false;
    if (_dragUnit == nullptr) return;
    SquadUnit& unit = *_dragUnit;
    const auto info = card ? card : unit.ScreenCardInfo;
    // Repeats the checks on the cell left by the last drag step, as another unit may have come to
    // stand there since.
    const bool accepted = _slots.IsInsideSquadArea(unit.Coords) && UnitAt(unit.Coords, &unit) == nullptr &&
                          (!_constraints || _constraints->IsValid(unit));
    if (!accepted) {
        _deck->TweenMovableToCardView(info ? info->CardView : nullptr);
        _dragUnit = nullptr;
        _slots.SetSelectedUnit(nullptr);
        Remove(&unit);
        UpdateGrid();
        return;
    }
    BuyCardUnitInfo buy;
    buy.Card = unit.Card;
    buy.ShopCard = info ? info->ShopCard : unit.ScreenCardInfo->ShopCard;
    // Passing the preview tells OnBuyCardUnit to use this unit instead of making a second one.
    buy.SquadUnit = &unit;
    Streams::Raise(UiEvent::BuyCardUnit, buy);
    _views->MoveTo(unit, ViewPositionOf(unit.Coords), _settings.SwipeDuration);
    if (unit.BuffCount > 0) _views->PlayLevelUp(unit);
    _deck->HideCardAndEmitNext(info ? info->CardView : nullptr);
    // Cleared after the purchase event, yet in time for the broadcast, which skips previews but
    // runs on a later frame or tick.
    unit.IsPreview = false;
    UpdateGrid();
    LevelUpBuffedBy(unit);
    _slots.FinishBuffAreasPrepare(unit);
    _dragUnit = nullptr;
}

// Serves both ways of buying. A dropped preview arrives with its unit and only needs its
// appearance and a broadcast; a tapped card arrives without one and is given a unit here, or is
// ignored if no card or free cell is found.
void SquadPlacementController::OnBuyCardUnit(const BuyCardUnitInfo& info) {
    SquadUnit* unit = info.SquadUnit;
    if (unit == nullptr) {
        // Only a tapped card still needs a cell; a dropped preview already stands on its own.
        if (!_slots.HasEmptySlot()) return;
        const ServerData::Cards* card = info.Card;
        if (card == nullptr && _cards) card = _cards(info.ShopCard.CardId);
        if (card == nullptr) return;
        // A cell named by the event wins; otherwise the slot manager picks one using the placement
        // generator. Both are then checked for the area and for another unit.
        const Coords cell = info.Coords.HasValue ? info.Coords : _slots.GetNewUnitCoords(*card, _placement);
        if (!_slots.IsInsideSquadArea(cell) || UnitAt(cell, nullptr) != nullptr) return;
        auto screen = std::make_shared<ScreenCardInfo>();
        screen->Card = card;
        screen->ShopCard = info.ShopCard;
        screen->CardView = info.CardView;
        unit = Make(info.ShopCard.UniqId, info.ShopCard.LevelIndex, _player.PlayerId(), std::move(screen));
        _views->Place(*unit, ViewPositionOf(cell));
        unit->SetCoords(cell);
        _views->ScaleTo(*unit, true, 0);
        _slots.SetSelectedUnit(unit);
        UpdateGrid();
    }
    _views->Appear(*unit);
    OnSquadUpdated();
}

void SquadPlacementController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    if (data.PlayerId != _player.PlayerId()) {
        // A teammate's round only allows units to be inspected; own units stay locked until the
        // own round starts.
        if (_isTeammate && _isTeammate(data.PlayerId)) _enabledTeammate = true;
        return;
    }
    _enabled = true;
    _roundIndex = data.RoundIndex;
    if (_context.IsMortalFight()) {
        // Collected first because Remove erases from the list being walked.
        std::vector<SquadUnit*> dead;
        for (SquadUnit* unit : _manager.Squad) {
            for (const Logic::UnitHandle handle : _manager.DeadUnits) {
                const auto* fallen = _manager.Get(handle);
                if (fallen != nullptr && fallen->UniqId == unit->UniqId) {
                    dead.push_back(unit);
                    // Stops at the first match, so a unit is listed once; a second Remove would
                    // work on a destroyed object.
                    break;
                }
            }
        }
        for (SquadUnit* unit : dead) Remove(unit);
    }
    const auto& breaking = _context.BreakStationaryUnits;
    for (SquadUnit* unit : _manager.Squad) {
        // Takes views anew, since the end of the previous preparation released them.
        if (unit->ScreenCardInfo) unit->View = _views->Take(*unit->ScreenCardInfo);
        unit->SetBuffCount(0);
        _views->Place(*unit, ViewPositionOf(unit->Coords));
        // Own units are locked unless their id is in the breaking list; teammate units are locked
        // regardless. With 7 in the list, own unit 7 can move, own unit 9 cannot, and a teammate's
        // 7 cannot either.
        unit->IsStationary =
            unit->IsTeammateUnit || std::find(breaking.begin(), breaking.end(), unit->UniqId) == breaking.end();
        _views->SetMovableLook(*unit, !unit->IsStationary);
    }
    UpdateGrid();
}

void SquadPlacementController::OnPreparationFinished() {
    _enabled = false;
    _enabledTeammate = false;
    // The broken-stationary list stays as the simulation keeps it: it is part of the shared
    // state's digest, which every client and the headless reference compute without a placement.
    CancelUnitDragging();
    StopCardInfo();
    _slots.DespawnBuffAreas();
    // Comes after the cancelled drag, so a preview is already out of the list and a dragged unit
    // is back on its start cell.
    for (SquadUnit* unit : _manager.Squad) _views->Release(*unit);
}

void SquadPlacementController::OnSquadManagementDisable() {
    StopCardInfo();
    _enabled = false;
}

// Safe to call with nothing in progress: each half tests its own pointer. A card preview is
// removed and its card sent back, while a picked-up unit returns to its start cell without
// animation.
void SquadPlacementController::CancelUnitDragging() {
    if (_dragUnit != nullptr) {
        const auto& info = _dragUnit->ScreenCardInfo;
        if (info && info->CardView != nullptr) _deck->TweenMovableToCardView(info->CardView);
        SquadUnit* preview = _dragUnit;
        _dragUnit = nullptr;
        _slots.SetSelectedUnit(nullptr);
        Remove(preview);
        UpdateGrid();
    }
    if (_selectedUnit != nullptr) {
        SquadUnit& unit = *_selectedUnit;
        // A unit that was pressed but not yet dragged has not left its cell, so it is only
        // deselected.
        if (unit.IsDragging) {
            unit.SetCoords(unit.DraggingStartCoords);
            _views->Place(unit, ViewPositionOf(unit.Coords));
            _views->ScaleTo(unit, true, 0);
            unit.OnStopDrag();
            _deck->SetMovableScale(0);
        }
        _selectedUnit = nullptr;
        _slots.SetSelectedUnit(nullptr);
        UpdateGrid();
    }
    // Else a release after a later press on another unit would drop that one.
    _dragging = false;
    _preDragging = false;
}

void SquadPlacementController::OnSquadUpdated() {
    // Applied on each change, whereas the broadcast below is shared: two changes in one frame set
    // the flag once and send one message with both results.
    _behaviours.Apply(_manager.Squad);
    if (_broadcastPending) return;
    _broadcastPending = true;
    if (Platform::Engine::FrameDriver::Current() == nullptr) {
        // Without a driver: at the next tick.
        _broadcastAtTick = true;
        return;
    }
    // The weak pointer is tested before this is used, because the controller may be destroyed
    // during the wait.
    ORV::Project::Utils::WaitOneFrame().Then([alive = std::weak_ptr<bool>(_alive), this] {
        if (alive.lock()) Broadcast();
    });
}

// Reads the squad at sending time, not at the time of the change. The pending flag makes a
// repeated call harmless.
void SquadPlacementController::Broadcast() {
    _broadcastAtTick = false;
    if (!_broadcastPending) return;
    _broadcastPending = false;
    std::vector<Payloads::SquadUnitInfo> squad;
    squad.reserve(_manager.Squad.size());
    for (const SquadUnit* unit : _manager.Squad) {
        // Previews are not bought yet, and a teammate's units are not part of the own squad.
        if (unit->IsPreview || unit->IsTeammateUnit) continue;
        Payloads::SquadUnitInfo info;
        info.UniqId = unit->UniqId;
        info.CardUnitId = unit->Card != nullptr ? unit->Card->Id : 0;
        info.LevelIndex = unit->LevelIndex;
        info.OwnerId = unit->OwnerId;
        info.IsStationary = unit->IsStationary;
        info.Coords = unit->Coords;
        squad.push_back(info);
    }
    Streams::Raise(NetGlobalEvent::SquadUpdate,
                   Payloads::SquadUpdateData::Create(_player.PlayerId(), _player.Summons.Value(), squad));
}

// Ends the whole long press, timer and unit included; CloseCardInfo alone only shuts the window.
void SquadPlacementController::StopCardInfo() {
    _showInfoUnit = nullptr;
    _showCardInfoTimer = -1;
    CloseCardInfo();
}

void SquadPlacementController::CloseCardInfo() {
    // Only the window this placement opened: asking the screen manager on every drag step would
    // cost an event and its answer each time.
    if (!_cardInfoOpened) return;
    _cardInfoOpened = false;
    Modules::UI::ScreenTypeExt::Close(Modules::UI::ScreenType::BattleCardInfo);
}

void SquadPlacementController::UpdateGrid() { _slots.UpdateSlots(_manager.Squad); }

void SquadPlacementController::UpdateSortingLayers(SquadUnit& unit) {
    _sorting.assign(1, &unit);
    _slots.UpdateSortingLayers(_sorting);
}

void SquadPlacementController::LevelUpBuffedBy(const SquadUnit& unit) {
    // Without a card or a cell there are no buff areas to look up.
    if (unit.Card == nullptr || !unit.Coords.HasValue) return;
    for (const auto& area : _slots.GetBuffAreas(*unit.Card, unit.Coords)) {
        if (SquadUnit* buffed = UnitAt(area.Coords, &unit)) _views->PlayLevelUp(*buffed);
    }
}

// The info pointer must not be null, as it is read at once. The returned pointer stays valid until
// Remove, even when _units grows, because the vector moves the owners and not the units.
SquadUnit* SquadPlacementController::Make(std::int32_t uniqId, std::int32_t levelIndex, std::int32_t ownerId,
                                          std::shared_ptr<ScreenCardInfo> info) {
    Grid::SquadUnitConf conf;
    conf.RoundIndex = _roundIndex;
    conf.UniqId = uniqId;
    conf.LevelIndex = levelIndex;
    conf.OwnerId = ownerId;
    conf.Card = info->Card;
    // The view is taken before info is moved into the unit on the next line.
    auto unit = std::make_unique<SquadUnit>(conf, _views->Take(*info));
    unit->ScreenCardInfo = std::move(info);
    SquadUnit* raw = unit.get();
    _units.push_back(std::move(unit));
    _manager.Squad.push_back(raw);
    return raw;
}

// Drops the pointers to the unit held by the timer and the selection, then the list entry and the
// view, and destroys it last. Callers must clear _dragUnit themselves and must not use the unit
// afterwards.
void SquadPlacementController::Remove(SquadUnit* unit) {
    if (unit == nullptr) return;
    if (_showInfoUnit == unit) StopCardInfo();
    if (_selectedUnit == unit) _selectedUnit = nullptr;
    auto& squad = _manager.Squad;
    squad.erase(std::remove(squad.begin(), squad.end(), unit), squad.end());
    _views->Release(*unit);
    const auto owned = std::find_if(_units.begin(), _units.end(), [unit](const auto& u) { return u.get() == unit; });
    // A listed unit that _units does not own is taken off the list but not destroyed here.
    if (owned != _units.end()) _units.erase(owned);
}

// Finds previews and teammate units too, so callers test those flags when they matter. A request
// without a cell finds nothing, even though several units may be without one.
SquadUnit* SquadPlacementController::UnitAt(const Coords& cell, const SquadUnit* except) const {
    if (!cell.HasValue) return nullptr;
    for (SquadUnit* unit : _manager.Squad) {
        if (unit != except && unit->Coords == cell) return unit;
    }
    return nullptr;
}

Vector3 SquadPlacementController::ViewPositionOf(const Coords& cell) const {
    return cell.HasValue ? _slots.GetNormalViewPosition(cell.Row, cell.Col) : Vector3{};
}

}  // namespace ORV::Battle::Controllers
