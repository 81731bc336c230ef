#pragma once
// The battle scene's screens: the template kinds of its windows, its screen list (the asset
// ui/scenes/core_gameplay_screens, see assets/README.md) and the bindings that give the scene a
// canvas and a screen manager over that list. The list holds, by screen type:
//   HudNew                              HudWindow (no context)
//   FightFinish                         FightFinishWindow (Logic::FightFinishContext)
//   FightRewards                        FightRewardsWindow (Logic::FightRewardsContext)
//   CoopFinish                          CoopFinishWindow (Logic::CoopFinishContext)
//   LoadingSplashScreen, YourTurn,      plain windows (the splash, the turn popup with its Title
//   BattleUpdate                        and states, the waiting overlay's FadeIn and FadeOut)
//   BattleIntro                         BattleIntroWindow (no context)
//   RoundPopup                          RoundWindow (RoundWindowContext)
//   BonusCards, BonusCardsMortal        BonusCardsWindow (BonusCardsWindowContext)
//   BattleCardInfo                      BattleCardInfoWindow (BattleCardInfoContext)
//   FightEscape                         FightEscapeWindow (no context)

#include <memory>
#include <string_view>

#include "platform/di/di_container.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "ui/screens/screen_installer.h"

namespace ORV::Battle::Views::Screens {

inline constexpr std::string_view BattleScreensAsset = "ui/scenes/core_gameplay_screens";

// "RoundWindow" (fadeOutDuration), "BonusCardsWindow" (fadeOutDelay, fadeOutDuration,
// fadeInDuration, bonusAnimDuration; seconds, not negative), "BattleIntroWindow" (playerDeck,
// teammateDeck, firstOpponentDeck, secondOpponentDeck: lists of slot views), "BattleCardInfoWindow",
// "FightEscapeWindow", "HudWindow" (hpUnderlayDuration), "FightFinishWindow", "FightRewardsWindow",
// "CoopFinishWindow": each with the fields of "Window" besides.
void RegisterBattleWindowKinds(Platform::UI::TemplateComponents& components);

// The scene's list, its window kinds registered with `components` first (the registry the
// resources' template loader reads) and the animation loaders with `resources`. Null, logged,
// when the asset is missing or unreadable; needs the UI framework's kinds and the facts' loaders
// installed.
std::shared_ptr<Modules::UI::ScreenInstaller> LoadBattleScreens(
    Platform::Engine::Resources& resources = Platform::Engine::Resources::Default(),
    Platform::UI::TemplateComponents& components = Platform::UI::TemplateComponents::Default());

// In the battle scene's container: the list, the UI canvas (made at once) and the screen manager,
// with default notification settings when no parent binds them. The manager needs the app context.
void InstallBattleScreens(Platform::DI::DiContainer& container, const std::shared_ptr<Modules::UI::ScreenInstaller>& screens);

}  // namespace ORV::Battle::Views::Screens
