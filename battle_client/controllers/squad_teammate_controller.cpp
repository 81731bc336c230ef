/*
 * Turns the teammate's squad broadcasts into units on the own grid. Stream handlers set up in the
 * constructor drive it: a round start stores the teammate's hand or, for the own player, opens the
 * preparation, and a squad update is compared with the mirror and leads to moves, purchases and
 * sales. A mirrored unit is owned by _units and listed by plain pointer in _teammateSquad and the
 * manager's squad, so the three have to change together. Moves and card flights end later through
 * promises, whose callbacks look the unit up again by unique id because it may be gone.
 */
#include "battle_client/controllers/squad_teammate_controller.h"

#include <algorithm>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/views/camera_state.h"
#include "core/events/streams.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

namespace {

using Grid::SquadUnit;
using Logic::Coords;
using Modules::Streams::Core::Streams;
using Platform::Math::Vector3;

void Warn(const std::string& text) { Platform::Log::Warning("#logic# teammate squad: " + text); }

}  // namespace

// Null views are replaced by NoPlacementViews, so the rest of the class calls _views without a
// check. The deck and the camera may stay null, and code that uses them has to allow for it.
SquadTeammateController::SquadTeammateController(TeammateSquadDeps deps)
    : _context(deps.Context),
      _manager(deps.Manager),
      _slots(deps.Slots),
      _teammateShop(deps.Shop),
      _selfId(deps.SelfId),
      _isTeammate(std::move(deps.IsTeammate)),
      _cards(std::move(deps.Cards)),
      _teammateDeck(std::move(deps.Deck)),
      _views(deps.Views != nullptr ? deps.Views : &NoPlacementViews()),
      _battleCamera(deps.Camera),
      _swipeDuration(deps.SwipeDuration),
      _disableTeammateField(deps.DisableTeammateField) {
    using SquadPtr = std::shared_ptr<Payloads::SquadUpdateData>;
    using RoundPtr = std::shared_ptr<Payloads::PlayerStartRoundData>;
    // The handlers capture this, so their subscriptions are collected in _disposable and end when
    // it is disposed.
    Streams::AddRange(_disposable,
                      Streams::Subscribe<SquadPtr>(NetGlobalEvent::SquadUpdate,
                                                   [this](const SquadPtr& data) {
                                                       if (data) OnSquadUpdate(*data);
                                                   }),
                      Streams::Subscribe<RoundPtr>(NetGlobalEvent::RoundStarted,
                                                   [this](const RoundPtr& data) {
                                                       if (data) OnRoundStarted(*data);
                                                   }),
                      Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                                         [this] {
                                             _preparation = false;
                                             _slots.DespawnBuffAreas();
                                         }),
                      Streams::Subscribe(UiEvent::SquadManagementDisable, [this] {
                          // Outside the preparation only the buff areas go. During it the
                          // selection is dropped first and the slots are then updated from the
                          // whole squad.
                          if (!_preparation) {
                              _slots.DespawnBuffAreas();
                              return;
                          }
                          _slots.SetSelectedUnit(nullptr);
                          _slots.UpdateSlots(_manager.Squad);
                      }));
}

SquadTeammateController::~SquadTeammateController() {
    // Goes first, so that a promise callback running from here on finds its weak pointer expired
    // and leaves the members alone.
    _alive.reset();
    Dispose();
    // The manager outlives the scene's services: it must not list the units going here.
    auto& squad = _manager.Squad;
    // Takes out pointers only; the units themselves are destroyed later with _units, and own units
    // stay listed.
    for (const auto& unit : _units) squad.erase(std::remove(squad.begin(), squad.end(), unit.get()), squad.end());
}

void SquadTeammateController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    // The teammate's round start only brings a new hand; the preparation and the round index
    // follow the own player's.
    if (_isTeammate && _isTeammate(data.PlayerId)) {
        _teammateShop.Shop = data.ShopData;
        return;
    }
    if (data.PlayerId != _selfId) return;
    _preparation = true;
    _roundIndex = data.RoundIndex;
    if (!_disableTeammateField) _slots.DespawnBuffAreas();
    if (!_context.IsMortalFight()) return;
    // Dead units are gathered first and removed afterwards, because Forget erases from the very
    // list walked here. A handle for which the manager returns null is passed over.
    _removed.clear();
    for (SquadUnit* unit : _teammateSquad) {
        for (const Logic::UnitHandle handle : _manager.DeadUnits) {
            const auto* dead = _manager.Get(handle);
            if (dead != nullptr && dead->UniqId == unit->UniqId) {
                _removed.push_back(unit);
                break;
            }
        }
    }
    // Unlike Sell, this puts no card back into the hand. Release comes first, since Forget
    // destroys the unit.
    for (SquadUnit* unit : _removed) {
        _views->Release(*unit);
        Forget(unit);
    }
    _removed.clear();
}

void SquadTeammateController::OnSquadUpdate(const Payloads::SquadUpdateData& data) {
    // Broadcasts of the own player and of opponents end here, as do all of them when no IsTeammate
    // was given.
    if (!_isTeammate || !_isTeammate(data.PlayerId)) return;
    // The entries of _records and _added point into data, so they are good only during this call.
    ShownSquadRecords(data, {_context.Cols(), _context.Rows() / 2}, _cards, _records);
    _added.clear();
    _removed.clear();
    // Removals are worked out before anything changes, and against the filtered records: a unit
    // whose record was skipped counts as gone and is sold.
    for (SquadUnit* unit : _teammateSquad) {
        const bool listed = std::any_of(_records.begin(), _records.end(),
                                        [unit](const SquadRecord& record) { return record.Info->UniqId == unit->UniqId; });
        if (!listed) _removed.push_back(unit);
    }
    for (const auto& record : _records) {
        SquadUnit* unit = Find(record.Info->UniqId);
        if (unit == nullptr) {
            _added.push_back(record);
        } else if (!(unit->Coords == record.Info->Coords)) {
            Reposition(*unit, record.Info->Coords);
        }
    }
    // Purchases run before sales, so a card given back by this broadcast is not yet in the hand
    // when the purchases search it. A new unit can still take the cell of one being sold, since
    // only own units block a cell.
    for (const auto& record : _added) AddTeammateCard(record);
    for (SquadUnit* unit : _removed) Sell(unit);
    _added.clear();
    _removed.clear();
    _slots.UpdateSlots(_manager.Squad);
}

void SquadTeammateController::Reposition(SquadUnit& unit, const Coords& cell) {
    // The unit keeps its old cell, so the next broadcast naming the new one differs again and the
    // move is retried.
    if (HeldByOwnUnit(cell)) {
        Warn("unit " + std::to_string(unit.UniqId) + " not moved onto an own unit's cell " + cell.ToString());
        return;
    }
    // The cell changes at once while the view is still on its way, so a broadcast arriving during
    // the move is compared with the target cell.
    unit.SetCoords(cell);
    // The level-ups wait for the unit to reach its cell; a unit sold or moved on meanwhile
    // plays none for this move.
    _views->MoveTo(unit, ViewPositionOf(cell), _swipeDuration)
        .Then([this, alive = std::weak_ptr<bool>(_alive), uniqId = unit.UniqId, cell] {
            if (!alive.lock()) return;
            SquadUnit* moved = Find(uniqId);
            // If 304 is sent to 1,1 and then to 3,3 before it arrives, the first callback finds
            // 3,3 instead of 1,1 and stops, and only the second goes on.
            if (moved == nullptr || !(moved->Coords == cell)) return;
            if (moved->BuffCount > 0) _views->PlayLevelUp(*moved);
            LevelUpBuffedBy(*moved);
        });
}

void SquadTeammateController::AddTeammateCard(const SquadRecord& record) {
    const Payloads::SquadUnitInfo& info = *record.Info;
    // Nothing is kept of a refused unit, so a later broadcast takes it for a new one and tries
    // again.
    if (HeldByOwnUnit(info.Coords)) {
        Warn("unit " + std::to_string(info.UniqId) + " not placed on an own unit's cell " + info.Coords.ToString());
        return;
    }
    auto& hand = _teammateShop.Shop.Cards;
    // Searched from the back: should an id occur twice in the hand, the last such card is taken.
    const auto inHand = std::find_if(hand.rbegin(), hand.rend(),
                                     [&](const Payloads::ShopCard& card) { return card.UniqId == info.UniqId; });
    auto screen = std::make_shared<Grid::ScreenCardInfo>();
    screen->Card = record.Card;
    const bool hasHandCard = inHand != hand.rend();
    if (hasHandCard) {
        screen->ShopCard = *inHand;
        screen->CardView = _teammateDeck != nullptr ? _teammateDeck->GetCardView(*inHand) : nullptr;
        // The base of a reverse iterator lies one element further on. For 302 in the hand 301 302
        // 303, inHand.base() is at 303 and std::next(inHand).base() at 302, the card to erase. The
        // erase has to follow the two uses of *inHand above.
        hand.erase(std::next(inHand).base());
    } else {
        Warn("unit " + std::to_string(info.UniqId) + " of no card of the teammate's hand");
        screen->ShopCard = Payloads::ShopCard(info.UniqId, info.CardUnitId, info.LevelIndex);
        // Sell needs this note to tell the two kinds of unit apart, as ScreenCardInfo is set for
        // both.
        _withoutHandCard.push_back(info.UniqId);
    }
    Grid::SquadUnitConf conf;
    conf.RoundIndex = _roundIndex;
    conf.UniqId = info.UniqId;
    conf.LevelIndex = info.LevelIndex;
    conf.OwnerId = info.OwnerId;
    conf.Card = record.Card;
    auto owned = std::make_unique<SquadUnit>(conf, _views->Take(*screen));
    // Stays valid when owned is moved into _units, because the unit itself keeps its address.
    SquadUnit& unit = *owned;
    unit.ScreenCardInfo = screen;
    unit.SetCoords(info.Coords);
    unit.IsStationary = true;
    // HeldByOwnUnit relies on this flag; without it a mirrored unit would block its cell for the
    // teammate's other units.
    unit.IsTeammateUnit = true;
    _views->SetMovableLook(unit, false);
    _views->Place(unit, ViewPositionOf(info.Coords));
    _views->ScaleTo(unit, false, 0);
    // The lists are filled before the flight starts: the callback of a flight that ends at once
    // looks the unit up and would otherwise find nothing.
    _manager.Squad.push_back(&unit);
    _teammateSquad.push_back(&unit);
    _units.push_back(std::move(owned));

    // The flight may end at once (a panel without its movable card).
    if (screen->CardView != nullptr) {
        Modules::UI::ReferenceView* cardView = screen->CardView;
        const std::int32_t uniqId = info.UniqId;
        _teammateDeck->AnimateCardViewFromDeckToCoords(info.Coords, *cardView, record.Card)
            .Then([this, alive = std::weak_ptr<bool>(_alive), uniqId, cardView] {
                // A unit sold meanwhile has taken its card back.
                if (!alive.lock()) return;
                SquadUnit* shown = Find(uniqId);
                if (shown == nullptr) return;
                _views->Appear(*shown);
                _teammateDeck->HideCardAndEmitNext(cardView);
            });
    } else {
        _views->Appear(unit);
    }
    // Raised for a unit placed with or without a hand card, but not for one refused above.
    Streams::Raise(UiEvent::TeammateCardBuy);
}

void SquadTeammateController::Sell(SquadUnit* unit) {
    // Taken from the unit's cell while the unit still exists; during a move this is the target
    // cell, not the point the view has reached.
    const Vector3 position = ViewPositionOf(unit->Coords);
    const Vector3 screen = _battleCamera != nullptr ? _battleCamera->WorldToScreenPoint(position) : position;
    _views->Release(*unit);
    const auto without = std::find(_withoutHandCard.begin(), _withoutHandCard.end(), unit->UniqId);
    if (without != _withoutHandCard.end()) {
        _withoutHandCard.erase(without);
    } else if (const auto& info = unit->ScreenCardInfo) {
        // The card goes to the end of the hand: after the sale of 302, the hand 301 303 304 305
        // becomes 301 303 304 305 302.
        _teammateShop.Shop.Cards.push_back(info->ShopCard);
        if (_teammateDeck != nullptr && info->CardView != nullptr) {
            _teammateDeck->ReturnCardFromScreenPoint(*info->CardView, unit->Card, {screen.X, screen.Y});
        }
    }
    Forget(unit);
}

// Takes the plain pointers out of both lists before the owning entry, whose removal destroys the
// unit. The caller's pointer is dead afterwards, and a loop over _teammateSquad must not call
// this.
void SquadTeammateController::Forget(SquadUnit* unit) {
    auto& squad = _manager.Squad;
    squad.erase(std::remove(squad.begin(), squad.end(), unit), squad.end());
    _teammateSquad.erase(std::remove(_teammateSquad.begin(), _teammateSquad.end(), unit), _teammateSquad.end());
    const auto owned = std::find_if(_units.begin(), _units.end(), [unit](const auto& u) { return u.get() == unit; });
    if (owned != _units.end()) _units.erase(owned);
}

// Mirrored units do not block each other, so two of them can swap within one broadcast: the first
// to move finds its target still taken by the other and may go there all the same.
bool SquadTeammateController::HeldByOwnUnit(const Coords& cell) const {
    return std::any_of(_manager.Squad.begin(), _manager.Squad.end(), [&](const SquadUnit* unit) {
        return !unit->IsTeammateUnit && !unit->IsPreview && unit->Coords == cell;
    });
}

SquadUnit* SquadTeammateController::Find(std::int32_t uniqId) const {
    for (SquadUnit* unit : _teammateSquad) {
        if (unit->UniqId == uniqId) return unit;
    }
    return nullptr;
}

Vector3 SquadTeammateController::ViewPositionOf(const Coords& cell) const {
    return cell.HasValue ? _slots.GetNormalViewPosition(cell.Row, cell.Col) : Vector3{};
}

// Walks the manager's squad, so own units standing in a buff area of this unit play the effect as
// well as mirrored ones. At most one unit is picked for an area, and the unit itself is left out.
void SquadTeammateController::LevelUpBuffedBy(SquadUnit& unit) {
    if (unit.Card == nullptr || !unit.Coords.HasValue) return;
    for (const auto& area : _slots.GetBuffAreas(*unit.Card, unit.Coords)) {
        for (SquadUnit* buffed : _manager.Squad) {
            if (buffed != &unit && buffed->Coords == area.Coords) {
                _views->PlayLevelUp(*buffed);
                break;
            }
        }
    }
}

}  // namespace ORV::Battle::Controllers
