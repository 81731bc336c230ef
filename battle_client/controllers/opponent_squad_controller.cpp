/*
 * Shows the opponents' squads of the previous round as ghosts during the preparation and opens a
 * ghost's card information on a long press. Squad updates rebuild the newest list, a fade-out
 * turns that list into the snapshot of the previous round, and the own player's next round start
 * gives the snapshot its views, positions and buff counts. Tick then times the touch on these
 * ghosts until the preparation ends. The two lists share ghost objects, so a newer update replaces
 * entries in its own list and leaves the snapshot as it was.
 */
#include "battle_client/controllers/opponent_squad_controller.h"

#include <algorithm>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "core/events/streams.h"
#include "core/utils/waits.h"
#include "platform/engine/frame_driver.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Controllers {

using Logic::Coords;
using Modules::Streams::Core::Streams;

OpponentSquadController::OpponentSquadController(OpponentSquadDeps deps)
    : _context(deps.Context),
      _manager(deps.Manager),
      _slots(deps.Slots),
      _input(deps.Input),
      _selfId(deps.SelfId),
      _isTeammate(std::move(deps.IsTeammate)),
      _cards(std::move(deps.Cards)),
      _views(deps.Views),
      _driver(deps.Driver),
      _cardInfoLongTapDelay(deps.CardInfoLongTapDelay) {
    using SquadPtr = std::shared_ptr<Payloads::SquadUpdateData>;
    using RoundPtr = std::shared_ptr<Payloads::PlayerStartRoundData>;
    // The handlers capture this, so Dispose has to end the subscriptions before the object goes.
    // Squad updates and round starts without data are ignored.
    Streams::AddRange(
        _disposable,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) {
                _isBattleFinished = true;
                StopInfo();
            }),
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
                               _enabled = false;
                               StopInfo();
                           }),
        Streams::Subscribe<float>(UiEvent::PlayOpponentFadeOut, [this](const float& seconds) { OnFadeOut(seconds); }));
}

OpponentSquadController::~OpponentSquadController() {
    // Goes first, so a fade-out wait still pending finds its weak pointer expired and does not
    // touch the destroyed controller.
    _living.reset();
    Dispose();
    if (_prevRoundList) ReleaseViews(*_prevRoundList);
}

void OpponentSquadController::Dispose() {
    _disposable.Dispose();
    _infoWindowOpened = false;
}

float OpponentSquadController::DeltaTime() const {
    const auto* driver = _driver != nullptr ? _driver : Platform::Engine::FrameDriver::Current();
    return driver != nullptr ? static_cast<float>(driver->DeltaTime()) : 0.0f;
}

void OpponentSquadController::OnSquadUpdate(const Payloads::SquadUpdateData& data) {
    // With no teammate test given, everyone but the own player counts as an opponent.
    if (data.PlayerId == _selfId || (_isTeammate && _isTeammate(data.PlayerId))) return;
    ShownSquadRecords(data, {_context.Cols(), _context.Rows() / 2}, _cards, _records);
    Ghosts& ghosts = _data[data.PlayerId];
    // The units of the last list may stand in the snapshot; they stay there as they were.
    ghosts.clear();
    for (const auto& record : _records) {
        auto ghost = std::make_shared<OpponentSquadUnit>(*record.Card, _views);
        ghost->Info = *record.Info;
        // Leaves the new ghost without a view for now; Init in OnRoundStarted brings it up once
        // the ghost belongs to the snapshot.
        ghost->Dispose();
        ghosts.push_back(std::move(ghost));
    }
    // Rebuilt from all players, since one update replaces the units of a single opponent and the
    // others' must stay.
    _list.clear();
    for (const auto& [id, units] : _data) _list.insert(_list.end(), units.begin(), units.end());
}

void OpponentSquadController::OnFadeOut(float seconds) {
    // The first fade-out has no earlier snapshot to fade, so it just takes one.
    if (!_prevRoundList) {
        _prevRoundList = _list;
        return;
    }
    for (const auto& ghost : *_prevRoundList) {
        if (ghost->View) ghost->View->FadeOut(seconds);
    }
    // The old views are released before the list that holds them is replaced. The new snapshot is
    // copied when this runs, so squad updates that arrive during the fade are in it.
    auto finish = [this] {
        ReleaseViews(*_prevRoundList);
        _prevRoundList = _list;
    };
    // With no fade time or no current frame driver the swap happens at once.
    if (seconds <= 0 || Platform::Engine::FrameDriver::Current() == nullptr) return finish();
    ORV::Project::Utils::WaitSeconds(seconds).Then([living = std::weak_ptr<bool>(_living), finish] {
        if (living.lock()) finish();
    });
}

void OpponentSquadController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    // Starts of other players are passed over, so the ghosts are set up once a round. Round 0 has
    // no previous round to show.
    if (data.PlayerId != _selfId || data.RoundIndex <= 0 || !_prevRoundList) return;
    _enabled = true;
    Ghosts& ghosts = *_prevRoundList;
    ReleaseViews(ghosts);
    if (_context.IsMortalFight()) {
        // Removes fallen units from the snapshot itself: with ghosts 5, 7 and 9 and unit 7 dead, 5
        // and 9 stay. This has to precede the field info, or the dead would still count in its
        // slots.
        std::erase_if(ghosts, [this](const std::shared_ptr<OpponentSquadUnit>& ghost) {
            return std::any_of(_manager.DeadUnits.begin(), _manager.DeadUnits.end(), [&](Logic::UnitHandle handle) {
                const auto* dead = _manager.Get(handle);
                return dead != nullptr && dead->UniqId == ghost->Info.UniqId;
            });
        });
    }
    _snapshotInfos.clear();
    for (const auto& ghost : ghosts) _snapshotInfos.push_back(ghost->Info);
    _fieldInfo = _slots.GetFieldInfo(_snapshotInfos);
    for (const auto& ghost : ghosts) {
        const auto* slot = SlotOf(*ghost);
        ghost->Init(ghost->Info);
        if (!ghost->View) continue;
        // Ghosts keep their logic cell, and only the position on screen is mirrored. SlotOf and
        // the touch test work on the logic cell.
        const Coords cell = ghost->Info.Coords.Transpose(_context.FieldSize);
        ghost->View->SetPosition(_slots.GetNormalViewPosition(cell.Row, cell.Col));
        ghost->View->SetBuffCount(slot != nullptr ? slot->BuffCount : 0);
    }
    for (const auto& ghost : ghosts) {
        // Runs after the positions are set, because the sorting order is taken from the view's
        // height on screen.
        if (ghost->View) ghost->SetSortingOrder(_slots.SortingOrderAt(ghost->View->Y()));
    }
}

// Gives null before the first field info, for an unset cell and for one outside the field: with 8
// rows, row 7 is the last accepted. The pointer leads into _fieldInfo, which the next round start
// replaces, so it must not be kept.
const Grid::SquadSlot* OpponentSquadController::SlotOf(const OpponentSquadUnit& ghost) const {
    if (!_fieldInfo) return nullptr;
    const Coords& cell = ghost.Info.Coords;
    if (!cell.HasValue || cell.Row < 0 || cell.Col < 0 || cell.Row >= _fieldInfo->Rows || cell.Col >= _fieldInfo->Cols) {
        return nullptr;
    }
    return &_fieldInfo->At(cell.Row, cell.Col);
}

void OpponentSquadController::Tick() {
    if (_context.WaitingForMaster.Value() || !_enabled) return;
    const TouchInfo touch = _input.GetTouch();
    if (touch.HasValue) {
        if (touch.Phase == TouchInfo::PhaseE::Ended) {
            StopInfo();
        } else {
            const Coords under = _slots.GetCoords(touch.WorldPosition);
            // Mirrors the touched screen cell back to the logic cell that the ghosts store. A
            // point off the field stays unset, so a press finds nothing there and a slide counts
            // as leaving the ghost.
            const Coords cell = under.HasValue ? under.Transpose(_context.FieldSize) : Coords();
            if (touch.Phase == TouchInfo::PhaseE::Began) {
                _infoSquadUnit.reset();
                _showCardInfoTimer = -1;
                if (cell.HasValue && _prevRoundList && _cardInfoLongTapDelay >= 0) {
                    for (const auto& ghost : *_prevRoundList) {
                        // The first match wins if two ghosts stand on the same cell.
                        if (ghost->Info.Coords == cell) {
                            _infoSquadUnit = ghost;
                            _showCardInfoTimer = _cardInfoLongTapDelay;
                            break;
                        }
                    }
                }
            } else if (_infoSquadUnit && !(_infoSquadUnit->Info.Coords == cell)) {
                // Slid off the ghost's cell.
                StopInfo();
            }
        }
    }
    if (_showCardInfoTimer < 0) return;
    _showCardInfoTimer -= DeltaTime();
    if (_showCardInfoTimer > 0) return;
    // The countdown is used up before the checks, so a refused window is not tried again until a
    // new press.
    _showCardInfoTimer = -1;
    const auto* slot = _infoSquadUnit ? SlotOf(*_infoSquadUnit) : nullptr;
    if (slot == nullptr || _isBattleFinished || _manager.IsBattleUnitInfoDisabled.Value()) return;
    Views::Screens::BattleCardInfoContext info;
    info.Card = _infoSquadUnit->Card;
    info.BuffCount = slot->BuffCount;
    info.LevelIndex = _infoSquadUnit->Info.LevelIndex;
    // The slot holds the gain above the base value, so 0.25 is shown as a factor of 1.25.
    info.BuffFactor = slot->BuffFactor + 1;
    _infoWindowOpened = true;
    Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::BattleCardInfo, info);
}

void OpponentSquadController::StopInfo() {
    _showCardInfoTimer = -1;
    _infoSquadUnit.reset();
    // A Close is sent only for a window that this controller opened.
    if (!_infoWindowOpened) return;
    _infoWindowOpened = false;
    Modules::UI::ScreenTypeExt::Close(Modules::UI::ScreenType::BattleCardInfo);
}

// The ghosts stay in the list with their Info, so Init can show them again later.
void OpponentSquadController::ReleaseViews(Ghosts& ghosts) {
    for (const auto& ghost : ghosts) ghost->Dispose();
}

}  // namespace ORV::Battle::Controllers
