/*
 * Reacts to the relay's MasterSwitched event: it finds the seat of the named relay user, marks it
 * as master, then takes over if that seat is this client's own and gives up otherwise.
 */
#include "battle_client/controllers/coop_bot_replace_controller.h"

#include "battle/controllers/teams.h"
#include "battle/players/player.h"
#include "battle_client/controllers/game_controller.h"
#include "core/events/streams.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

void CoopBotReplaceController::SubscribeMode(Platform::Reactive::CompositeDisposable& into) {
    into.Add(Streams::Subscribe<std::string>(ServerEvent::MasterSwitched,
                                             [this](const std::string& id) { OnMasterSwitched(id); }));
}

void CoopBotReplaceController::OnMasterSwitched(const std::string& relayUserId) {
    Logic::Player* master = PlayerOfRelayUser(relayUserId);
    if (master == nullptr) {
        Platform::Log::Warning("#logic# the new master plays no seat: " + relayUserId);
        return;
    }
    // A switch naming this client is marked only while the relay still agrees; a switch to another
    // seat is marked regardless.
    if (master != _deps.Teams.Self || IsRelayMaster()) MarkRelayMaster(master);
    if (master == _deps.Teams.Self) {
        // The event can be out of date by the time it is handled, so authority is taken only if
        // the relay confirms it now.
        if (!IsRelayMaster()) {
            Platform::Log::Warning("#logic# a switch to this client, which the relay no longer names master");
            return;
        }
        TakeOver();
    } else {
        GiveUp();
    }
}

void CoopBotReplaceController::OnBotActivated(Logic::Player& player) {
    // Only the seat whose pick turn runs plays the running preparation.
    if (IsPreparation() && IsPickedInState(player)) player.PerformBotLogic();
    // The game controller is told even when the bot had no turn to play.
    _deps.Game.BotActivated();
}

}  // namespace ORV::Battle::Controllers
