/*
 * Registers the battle windows as template kinds, loads the list of their screens and binds that
 * list into a scene's container. Control runs in two steps: LoadBattleScreens registers the kinds
 * and the animation loaders before it reads the list, and the installer it returns goes to
 * InstallBattleScreens, which adds a canvas and the screen manager. The small readers at the top
 * turn template fields into window fields and report a bad value through the reader, so a faulty
 * template is rejected while loading and not when its window opens.
 */
#include "battle_client/views/screens/battle_screens.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle_client/views/screens/battle_card_info_window.h"
#include "battle_client/views/screens/battle_intro_window.h"
#include "battle_client/views/screens/bonus_cards_window.h"
#include "battle_client/views/screens/coop_finish_window.h"
#include "battle_client/views/screens/fight_escape_window.h"
#include "battle_client/views/screens/fight_finish_window.h"
#include "battle_client/views/screens/fight_rewards_window.h"
#include "battle_client/views/screens/hud_window.h"
#include "battle_client/views/screens/round_window.h"
#include "platform/animation/animation_assets.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_reader.h"
#include "ui/screens/notification_settings.h"
#include "ui/screens/screen_templates.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Views::Screens {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;

// The fallback stands in for a key the template leaves out. Zero is accepted; -1 fails under its
// key, so no window has to guard its waits against negative times.
float Seconds(const json& data, TemplateReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(data, key, fallback);
    if (value < 0.0F) reader.Fail(key, "seconds are never negative");
    return value;
}

// An absent or null key gives an empty list, while any other value that is not an array fails. The
// loop depends on that check, as nlohmann's numeric index throws on other types.
BattleIntroWindow::Slots ReadSlots(const json& data, TemplateReader& reader, std::string_view key) {
    BattleIntroWindow::Slots slots;
    const auto found = data.find(key);
    if (found == data.end() || found->is_null()) return slots;
    if (!found->is_array()) reader.Fail(key, "expected a list of view references");
    TemplateReader list = reader.At(key);
    // Slots keep the template's order, so entry i of the array becomes slot i of the deck. The
    // reader steps down to the same index as the value it resolves.
    for (std::size_t i = 0; i < found->size(); ++i) {
        TemplateReader item = list.At(i);
        slots.push_back(item.Component<Modules::UI::ReferenceView>((*found)[i], ""));
    }
    return slots;
}

std::shared_ptr<Platform::Engine::GameObject> CanvasTemplate() {
    auto canvas = Platform::Engine::GameObject::CreateTemplate("BattleUiCanvas");
    canvas->AddComponent<Platform::UI::RectTransform>();
    canvas->AddComponent<Platform::UI::Canvas>();
    return canvas;
}

}  // namespace

// The names in braces are the fields a kind accepts beyond those of the base window, and the
// lambda reads them. A new field must go in both places: fadeOutDelay on a RoundWindow, for
// instance, is refused as unknown because only fadeOutDuration is listed.
void RegisterBattleWindowKinds(Platform::UI::TemplateComponents& components) {
    Modules::UI::RegisterWindowKind<RoundWindow>(
        components, "RoundWindow", {"fadeOutDuration"}, [](RoundWindow& window, const json& data, TemplateReader& reader) {
            window.FadeOutDuration = Seconds(data, reader, "fadeOutDuration", window.FadeOutDuration);
        });
    Modules::UI::RegisterWindowKind<BonusCardsWindow>(
        components, "BonusCardsWindow", {"fadeOutDelay", "fadeOutDuration", "fadeInDuration", "bonusAnimDuration"},
        [](BonusCardsWindow& window, const json& data, TemplateReader& reader) {
            // The window's own value is the fallback, so a template that sets only fadeOutDelay
            // keeps 0.5, 0.4 and 1.0 for the other three.
            window.FadeOutDelay = Seconds(data, reader, "fadeOutDelay", window.FadeOutDelay);
            window.FadeOutDuration = Seconds(data, reader, "fadeOutDuration", window.FadeOutDuration);
            window.FadeInDuration = Seconds(data, reader, "fadeInDuration", window.FadeInDuration);
            window.BonusAnimDuration = Seconds(data, reader, "bonusAnimDuration", window.BonusAnimDuration);
        });
    Modules::UI::RegisterWindowKind<BattleIntroWindow>(
        components, "BattleIntroWindow", {"playerDeck", "teammateDeck", "firstOpponentDeck", "secondOpponentDeck"},
        [](BattleIntroWindow& window, const json& data, TemplateReader& reader) {
            window.PlayerDeck = ReadSlots(data, reader, "playerDeck");
            window.TeammateDeck = ReadSlots(data, reader, "teammateDeck");
            window.FirstOpponentDeck = ReadSlots(data, reader, "firstOpponentDeck");
            window.SecondOpponentDeck = ReadSlots(data, reader, "secondOpponentDeck");
        });
    Modules::UI::RegisterWindowKind<BattleCardInfoWindow>(components, "BattleCardInfoWindow");
    Modules::UI::RegisterWindowKind<FightEscapeWindow>(components, "FightEscapeWindow");
    Modules::UI::RegisterWindowKind<FightFinishWindow>(components, "FightFinishWindow");
    Modules::UI::RegisterWindowKind<FightRewardsWindow>(components, "FightRewardsWindow");
    Modules::UI::RegisterWindowKind<CoopFinishWindow>(components, "CoopFinishWindow");
    Modules::UI::RegisterWindowKind<HudWindow>(components, "HudWindow", {"hpUnderlayDuration"},
                                               [](HudWindow& window, const json& data, TemplateReader& reader) {
                                                   window.HpUnderlayDuration =
                                                       Seconds(data, reader, "hpUnderlayDuration", window.HpUnderlayDuration);
                                               });
}

std::shared_ptr<Modules::UI::ScreenInstaller> LoadBattleScreens(Platform::Engine::Resources& resources,
                                                               Platform::UI::TemplateComponents& components) {
    RegisterBattleWindowKinds(components);
    // The windows' states play clips; the shell's resources may not read them yet.
    Platform::Animation::RegisterAnimationLoaders(resources);
    // Must follow both registrations, because reading the list pulls in templates that name these
    // kinds.
    auto screens = resources.Load<Modules::UI::ScreenInstaller>(BattleScreensAsset);
    if (!screens) Platform::Log::Error("#ui# no battle screen list at '" + std::string(BattleScreensAsset) + "'");
    return screens;
}

void InstallBattleScreens(Platform::DI::DiContainer& container, const std::shared_ptr<Modules::UI::ScreenInstaller>& screens) {
    // Checked before the first binding, so a failed load passed on from LoadBattleScreens leaves
    // the container unchanged.
    if (!screens) throw std::invalid_argument("InstallBattleScreens: no screen list");
    screens->InstallBindings(container);
    // Binding only when none is found keeps the settings a parent container already provides.
    if (!container.HasBinding<Modules::UI::NotificationSettings>()) {
        container.BindInstance<Modules::UI::NotificationSettings>(std::make_shared<Modules::UI::NotificationSettings>());
    }
    auto canvasTemplate = CanvasTemplate();
    // The factory holds the template by shared pointer, so the template outlives this function for
    // as long as the binding may call it.
    container.BindSingle<Platform::UI::Canvas>(
        [canvasTemplate](Platform::DI::DiContainer& c) {
            auto& object = c.InstantiatePrefab(*canvasTemplate);
            // Shares the ownership the component already has instead of starting a second count,
            // which would destroy it twice. The lookup can be dereferenced because CanvasTemplate
            // adds a Canvas.
            return std::static_pointer_cast<Platform::UI::Canvas>(
                object.GetComponent<Platform::UI::Canvas>()->shared_from_this());
        },
        Platform::DI::Laziness::NonLazy);
    Modules::UI::UIController::Bind(container);
}

}  // namespace ORV::Battle::Views::Screens
