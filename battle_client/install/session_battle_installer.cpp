#include "battle_client/install/session_battle_installer.h"

#include <stdexcept>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/duel_game_controller.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/gate/message_gate.h"

namespace ORV::Battle::Controllers {

void SessionBattleInstaller::Install(Platform::DI::DiContainer& container, const SessionBattleSetup& setup) {
    BattleInstaller::Install(container, setup.Battle);
    if (!setup.Manager || !setup.Teams || setup.Engine == nullptr) {
        throw std::invalid_argument("SessionBattleInstaller: no battle manager, teams or generator");
    }
    container.BindInstance(setup.Manager);
    container.BindInstance(setup.Teams);
    container.BindInstance(std::make_shared<FightFinishGuard>());
    container.BindSingle<PlayerController>(
        [selfId = setup.SelfId](Platform::DI::DiContainer& c) {
            return std::make_shared<PlayerController>(*c.Resolve<Logic::BattleContext>(), selfId);
        },
        Platform::DI::Laziness::NonLazy);

    auto make = [setup](Platform::DI::DiContainer& c) {
        GameControllerDeps deps{*c.Resolve<Logic::BattleContext>(), *c.Resolve<Logic::BattleManager>(),
                                *c.Resolve<Logic::Teams>(), *c.Resolve<PlayerController>(),
                                *c.Resolve<FightFinishGuard>(), *setup.Engine};
        deps.Mobs = setup.Mobs.get();
        deps.Statistics = setup.Statistics.get();
        deps.Results = setup.Results.get();
        deps.DeckIndex = setup.DeckIndex;
        deps.WinRoundsCount = setup.WinRoundsCount;
        deps.BreakOpponentStartRound = !setup.StoreBuild && setup.BreakOpponentStartRound;
        deps.IsRelayMaster = setup.IsRelayMaster;
        deps.RelayPlayers = setup.RelayPlayers;
        deps.GenerateMobs = setup.GenerateMobs;
        return deps;
    };
    if (setup.Battle.Context->IsDuel()) {
        container.BindSingle<DuelGameController>(
            [make](Platform::DI::DiContainer& c) { return std::make_shared<DuelGameController>(make(c)); },
            Platform::DI::Laziness::NonLazy);
        container.BindInterface<IGameController, DuelGameController>();
        container.BindInterface<BaseGameController, DuelGameController>();
    } else {
        container.BindSingle<CoopGameController>(
            [make](Platform::DI::DiContainer& c) { return std::make_shared<CoopGameController>(make(c)); },
            Platform::DI::Laziness::NonLazy);
        container.BindInterface<IGameController, CoopGameController>();
        container.BindInterface<BaseGameController, CoopGameController>();
    }

    container.BindSingle<MessageGate>(
        [setup](Platform::DI::DiContainer& c) {
            GateServices services;
            services.Context = c.Resolve<Logic::BattleContext>().get();
            services.Teams = c.Resolve<Logic::Teams>().get();
            services.Manager = c.Resolve<Logic::BattleManager>().get();
            services.MasterActor = setup.MasterActor;
            services.IsMaster = setup.IsRelayMaster;
            services.UserIdOf = setup.UserIdOf;
            return std::make_shared<MessageGate>(std::move(services));
        },
        Platform::DI::Laziness::NonLazy);
}

}  // namespace ORV::Battle::Controllers
