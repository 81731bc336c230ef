/*
 * Times a held touch on a mob and opens the card information window when the delay has passed.
 * Stream events switch the controller on at a round's start and off at the preparation's end. In
 * between, Tick reads the touch, keeps the pressed mob's handle and runs the timer, where a
 * negative value means that no countdown is on. ShownMob looks the handle up again at each use,
 * and ResetInfo drops the press and closes the window if it was opened here.
 */
#include "battle_client/controllers/mob_placement_controller.h"

#include <memory>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "core/events/streams.h"
#include "platform/engine/frame_driver.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Controllers {

using Logic::Coords;
using Modules::Streams::Core::Streams;

MobPlacementController::MobPlacementController(MobPlacementDeps deps)
    : _context(deps.Context),
      _manager(deps.Manager),
      _mobs(deps.Mobs),
      _slots(deps.Slots),
      _input(deps.Input),
      _driver(deps.Driver),
      _cardInfoLongTapDelay(deps.CardInfoLongTapDelay) {
    // The handlers capture this, so the subscriptions must end before the object does; the
    // destructor sees to that through Dispose.
    Streams::AddRange(
        _disposable,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted, [this](const std::shared_ptr<Payloads::PlayerStartRoundData>&) { _enabled = true; }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                           [this] {
                               _enabled = false;
                               ResetInfo();
                           }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) { _isBattleFinished = true; }));
}

// Without any driver the frame time is 0, so a countdown with a positive delay stands still.
float MobPlacementController::DeltaTime() const {
    const auto* driver = _driver != nullptr ? _driver : Platform::Engine::FrameDriver::Current();
    return driver != nullptr ? static_cast<float>(driver->DeltaTime()) : 0.0f;
}

Coords MobPlacementController::ScreenCell(const Logic::BattleUnit& mob) const {
    return _context.NormalAutoPositions() ? mob.LogicCoords : mob.LogicCoords.Transpose(_context.FieldSize);
}

// The handle may still resolve after its mob has left the live list, so the list decides and the
// manager is asked second.
const Logic::BattleUnit* MobPlacementController::ShownMob() const {
    if (!_showInfoUnit || _mobs == nullptr) return nullptr;
    // Only while it is still one of the live mobs.
    for (const Logic::UnitHandle handle : _mobs->Mobs) {
        if (handle == _showInfoUnit) return _manager.Get(handle);
    }
    return nullptr;
}

void MobPlacementController::Tick() {
    if (_context.WaitingForMaster.Value()) return;
    const TouchInfo touch = _input.GetTouch();
    if (touch.HasValue) {
        // The grid gives a mob's cell as unset with its row and column, and a point off the
        // field as no cell at all.
        const Coords under = _slots.GetCoords(touch.WorldPosition);
        // Without this test a point off the field would be compared by its default row and column
        // and could match a mob there.
        const bool onField = under.HasValue || _slots.IsBusyByMob(Coords(under.Row, under.Col));
        switch (touch.Phase) {
            case TouchInfo::PhaseE::Ended:
                if (_enabled) ResetInfo();
                break;
            case TouchInfo::PhaseE::Moved:
                if (_enabled && _showInfoUnit) {
                    const auto* mob = ShownMob();
                    const Coords cell = mob != nullptr ? ScreenCell(*mob) : Coords();
                    // Row and column are compared one by one because the touched cell of a mob
                    // comes back as unset, so comparing whole Coords would not do.
                    if (mob == nullptr || !onField || cell.Row != under.Row || cell.Col != under.Col) ResetInfo();
                }
                break;
            case TouchInfo::PhaseE::Began:
                if (!_enabled || _manager.IsBattleUnitInfoDisabled.Value() || !onField || _mobs == nullptr) break;
                for (const Logic::UnitHandle handle : _mobs->Mobs) {
                    const auto* mob = _manager.Get(handle);
                    if (mob == nullptr) continue;
                    const Coords cell = ScreenCell(*mob);
                    if (cell.Row == under.Row && cell.Col == under.Col) {
                        _showInfoUnit = handle;
                        _showCardInfoTimer = _cardInfoLongTapDelay >= 0 ? _cardInfoLongTapDelay : -1;
                        break;
                    }
                }
                break;
        }
    }
    if (!_enabled || _showCardInfoTimer < 0) return;
    // The frame of the press counts too: with a delay of 0.5 s and frames of 0.25 s, the first
    // leaves 0.25 and the second reaches 0 and opens the window.
    _showCardInfoTimer -= DeltaTime();
    if (_showCardInfoTimer > 0) return;
    // Cleared before the checks below, so one press gets one try, even when the mob is gone or the
    // battle over.
    _showCardInfoTimer = -1;
    const auto* mob = ShownMob();
    if (mob == nullptr || _isBattleFinished) return;
    Views::Screens::BattleCardInfoContext info;
    info.Card = mob->Card;
    info.SpecialCell = mob->SpecialCell;
    _infoOpened = true;
    Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::BattleCardInfo, info);
}

void MobPlacementController::ResetInfo() {
    _showInfoUnit = {};
    _showCardInfoTimer = -1;
    if (!_infoOpened) return;
    // Cleared before Close, so a nested call would find nothing left to close.
    _infoOpened = false;
    Modules::UI::ScreenTypeExt::Close(Modules::UI::ScreenType::BattleCardInfo);
}

}  // namespace ORV::Battle::Controllers
