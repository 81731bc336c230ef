/*
 * Keeps seats played after their player leaves the relay room: the leaver's seat is flagged as a
 * bot, and the client that is relay master starts that bot. Both the leave handler and TakeOver
 * end in ActivateBot, and the list of active player ids they share turns a second start into a
 * no-op. GiveUp undoes TakeOver and empties that list, so a later take-over can start the same
 * seats again. Events arrive between Initialize and Dispose, and the battle's finish calls Dispose
 * too.
 */
#include "battle_client/controllers/bot_replace_controller.h"

#include <algorithm>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle_client/controllers/game_controller.h"
#include "core/events/streams.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

BotReplaceController::BotReplaceController(BotReplaceDeps deps) : _deps(std::move(deps)) {}

BotReplaceController::~BotReplaceController() { Dispose(); }

void BotReplaceController::Initialize() {
    _subscribed = true;
    Streams::AddRange(_disposable,
                      Streams::Subscribe<std::string>(ServerEvent::PlayerLeftRoom,
                                                      [this](const std::string& id) { OnPlayerLeftRoom(id); }),
                      Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
                          NetPlayerEvent::BattleFinish,
                          [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) { Dispose(); }),
                      Streams::Subscribe<std::shared_ptr<Logic::BattleContext>>(
                          UiEvent::RestartOffline, [this](const std::shared_ptr<Logic::BattleContext>& context) {
                              // Contexts are compared by identity, so the restart of another
                              // battle is ignored. Once set, the flag stays set, and IsRelayMaster
                              // then answers true without asking the relay.
                              if (context.get() == &_deps.Context) _restartedOffline = true;
                          }));
    SubscribeMode(_disposable);
}

void BotReplaceController::Dispose() {
    _subscribed = false;
    _disposable.Clear();
}

Logic::Player* BotReplaceController::PlayerOfRelayUser(const std::string& relayUserId) const {
    // Without this check an empty id would match a seat whose own PhotonUserId is empty.
    if (relayUserId.empty()) return nullptr;
    for (const auto& owned : _deps.Manager.Players) {
        if (owned->PhotonUserId == relayUserId) return owned.get();
    }
    return nullptr;
}

void BotReplaceController::OnPlayerLeftRoom(const std::string& relayUserId) {
    Logic::Player* player = PlayerOfRelayUser(relayUserId);
    if (player == nullptr) {
        Platform::Log::Warning("#logic# a relay user left who plays no seat: " + relayUserId);
        return;
    }
    // Set on every client, master or not, because TakeOver picks its seats by this flag: a client
    // that becomes master later still finds the leaver.
    player->IsBot = true;
    if (IsRelayMaster()) ActivateBot(*player);
}

void BotReplaceController::MarkRelayMaster(const Logic::Player* master) {
    // Writes every seat, so the former master's flag is cleared in the same pass; a null master
    // clears them all.
    for (const auto& owned : _deps.Manager.Players) owned->IsRelayMaster = owned.get() == master;
}

bool BotReplaceController::IsBotActive(std::int32_t playerId) const {
    return std::find(_activeBots.begin(), _activeBots.end(), playerId) != _activeBots.end();
}

std::optional<ActivateBotConf> BotReplaceController::ConfOf(const Logic::Player& player) const {
    const Payloads::SharedPlayerStateInfo* state = _deps.State.GetState(player.PlayerId);
    if (state == nullptr) return std::nullopt;
    return ActivateBotConf{state->SquadInfo};
}

bool BotReplaceController::IsPreparation() const { return _deps.State.IsPreparation; }

bool BotReplaceController::IsPickedInState(const Logic::Player& player) const {
    const Payloads::SharedPlayerStateInfo* state = _deps.State.GetState(player.PlayerId);
    return state != nullptr && state->IsPicked;
}

void BotReplaceController::ActivateBot(Logic::Player& player) {
    if (IsBotActive(player.PlayerId)) {
        Platform::Log::Info("#logic# the bot of player " + std::to_string(player.PlayerId) + " runs already");
        return;
    }
    // Recorded before the bot starts, so a nested call for the same seat returns at the check
    // above.
    _activeBots.push_back(player.PlayerId);
    const std::optional<ActivateBotConf> conf = ConfOf(player);
    if (!conf) Platform::Log::Warning("#logic# no shared state of player " + std::to_string(player.PlayerId));
    // A seat without shared state still gets its bot, with a null squad.
    player.ActivateBot(conf ? &conf->SquadInfo : nullptr, true);
    OnBotActivated(player);
}

void BotReplaceController::TakeOver() {
    if (_deps.Game.IsActivated()) {
        Platform::Log::Warning("#logic# take-over skipped: this client has authority already");
        return;
    }
    Platform::Log::Info("#logic# taking over the battle");
    // The seats are marked first, so whatever Activate sets off already sees the new master.
    MarkRelayMaster(_deps.Teams.Self);
    _deps.Game.Activate(&_deps.State);
    // Manager order is the battle's seat order, alike on every client.
    for (const auto& owned : _deps.Manager.Players) {
        // A bot the leave handler started earlier is skipped inside ActivateBot.
        if (owned->IsBot) ActivateBot(*owned);
    }
}

void BotReplaceController::GiveUp() {
    if (!_deps.Game.IsActivated()) return;
    Platform::Log::Info("#logic# authority passes to another client");
    _deps.Game.Deactivate();
    for (const auto& owned : _deps.Manager.Players) {
        if (owned->IsBot) owned->DeactivateBot();
    }
    // IsBot stays set on the seats; only the record of running bots goes, which lets the next
    // TakeOver start them afresh.
    _activeBots.clear();
}

}  // namespace ORV::Battle::Controllers
