#pragma once
// What the shell (app/) gives the battle session's main-context bindings, and what it must do
// for them. InstallSessionMain takes these; the rest it resolves from the container (and its
// parents): ORV::Data::UserInfo, ORV::Data::Storage, ORV::Project::AppContext,
// ORV::Data::BattleSettings, ORV::Data::Tweaks, Platform::Relay::IRoomClient (the process's relay
// client, ticked by its owner) and Managers::BattleTimeManager.
//
// The shell's part, which no binding here does:
//  - UiEvent.LoadCoreGameplay: the room-wide load of "CoreGameplay": the master client calls the
//    relay client's LoadLevel, and the relay client's scene loader (every client of the room)
//    loads the scene, whose builder is CoreGameplaySceneBuilder over the main context.
//  - UiEvent.LoadBase: loads the base scene ("Base").
//  - SceneEvent.BaseLoaded: raised by the base scene once it is up (the region pings start then).
//  - AppContext.AppPhase: Base when the base scene is loaded, Battle when the battle scene is.
//  - The screens ScreenType.SearchOpponent, LoadingSplashScreen and PopupAlert (its context an
//    AlertContext) that matchmaking opens and closes.

#include <memory>

#include "battle_client/seams/tutorial_phases.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Controllers {

struct SessionSeams {
    std::shared_ptr<ITutorialPhases> Tutorial;
    // The engine's unseeded generator for what one client draws alone (offline room seeds, the
    // co-op bots' league and nicks); null: the platform's global generator.
    Platform::Random::Generator* LocalRandom = nullptr;
};

}  // namespace ORV::Battle::Controllers
