/*
 * Drives one card upgrade across frames as a small state machine stepped by Tick. It waits for the
 * main container and the base scene, picks the card, raises the upgrade event and compares levels
 * to see whether the change was applied. Later ticks wait for the pending rollbacks to clear
 * before printing the outcome, after which Tick does nothing.
 */
#include "tools/client/upgrade_on_base.h"

#include <cstdio>
#include <string>

#include "app/profile/user_info_controller.h"
#include "app/project/project_installer.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/card_info.h"
#include "data/profile/user_info.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"

namespace Tools::Client {

UpgradeOnBase::UpgradeOnBase(Platform::Engine::FrameDriver& driver, ORV::Project::ProjectInstaller& installer,
                             std::int32_t cardId)
    : _driver(driver), _installer(installer), _cardId(cardId) {}

void UpgradeOnBase::Tick() {
    if (_step == Step::Done) return;
    auto* main = _installer.MainContainer();
    if (main == nullptr) return;
    if (_step == Step::WaitingForBase) {
        if (_driver.Scenes().ActiveScene().Name() != "Base") return;
        _user = _installer.Container().Resolve<ORV::Data::UserInfo>();
        // With no cards held, _card stays null and the check below ends the attempt.
        if (_cardId == 0 && !_user->AvailCards.empty()) _card = _user->AvailCards.front();
        if (_cardId != 0) _card = _user->FindCard(_cardId);
        if (!_card) {
            std::printf("client: --upgrade-card %d: the player holds no such card\n", _cardId);
            std::fflush(stdout);
            _step = Step::Done;
            return;
        }
        _levelBefore = _card->LevelIndex;
        std::printf("client: upgrading card %d from level %d\n", _card->CardId, _levelBefore);
        std::fflush(stdout);
        // The handlers get a clone, yet the level is read back from _card on the next line. This
        // relies on the change being made to the profile's own record before Raise returns.
        Modules::Streams::Core::Streams::Raise(UiEvent::UpgradeCard, _card->Clone());
        _levelRaised = _card->LevelIndex;
        if (_levelRaised == _levelBefore) {
            std::printf("client: card %d not upgraded: too little gold or too few copies, or at the last level\n", _card->CardId);
            std::fflush(stdout);
            _step = Step::Done;
            return;
        }
        _step = Step::Raised;
        return;
    }
    // While a rollback is pending the upgrade can still be undone, so the level is not final.
    if (main->Resolve<ORV::Project::UserInfoController>()->PendingRollbacks() != 0) return;
    // A push may have replaced the card's record: read the profile's own.
    const auto now = _user->FindCard(_card->CardId);
    // For a card raised from level 3 to 4, reading 4 here means it stands and 3 that it was
    // undone.
    const std::int32_t level = now ? now->LevelIndex : _card->LevelIndex;
    std::printf("client: card %d at level %d: %s\n", _card->CardId, level,
                level == _levelRaised ? "the upgrade stands" : "the upgrade was undone");
    std::fflush(stdout);
    _step = Step::Done;
}

}  // namespace Tools::Client
