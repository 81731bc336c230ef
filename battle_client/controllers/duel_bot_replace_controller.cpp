#include "battle_client/controllers/duel_bot_replace_controller.h"

#include "battle/logic/battle_context.h"
#include "battle/players/player.h"
#include "battle_client/controllers/game_controller.h"
#include "core/events/streams.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

void DuelBotReplaceController::Initialize() {
    if (_deps.Context.IsBotFight) return;
    BotReplaceController::Initialize();
}

void DuelBotReplaceController::SubscribeMode(Platform::Reactive::CompositeDisposable& into) {
    into.Add(Streams::Subscribe(ServerEvent::ClientBecomeMaster, [this] { OnClientBecomeMaster(); }));
}

void DuelBotReplaceController::OnClientBecomeMaster() {
    // The duel's room manager raises this on any switch of master, without naming who.
    if (!IsRelayMaster()) {
        Platform::Log::Warning("#logic# a master switch that leaves another client master");
        return;
    }
    TakeOver();
}

void DuelBotReplaceController::OnBotActivated(Logic::Player& player) {
    // From now on the duel counts as a bot fight, for the rest of the battle.
    _deps.Context.IsBotFight = true;
    // In a duel every player counts as picked: the bot plays the running preparation at once.
    if (IsPreparation()) player.PerformBotLogic();
    _deps.Game.BotActivated();
    Streams::Raise(UiEvent::BotReplace, &player);
}

}  // namespace ORV::Battle::Controllers
