#pragma once
// The game's fixed values: frame rate, animation timings of the battle's card panel, profile
// skill codes, language codes, rewarded-video placements. Read across the client.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ORV::Project {

class Constants {
public:
    static constexpr int FPS = 60;
    static constexpr float FrameTime = 1.0f / 60.0f;
    static constexpr float MaxPhotonBackgroundTime = 10.0f;
    static constexpr float BattlePopupTimer = 1.0f;
    static constexpr float RoundsInterval = 0.7f;
    static constexpr float CardsPanelAppearDuration = 0.1f;
    static constexpr float CardAppearDuration = 0.1f;
    static constexpr float CardDisappearDuration = 0.2f;
    static constexpr float CardPanelDisappearDelay = 0.5f;
    static constexpr float CardDragScaleDuration = 0.25f;
    static constexpr float CardDragReturnDuration = 0.15f;
    static constexpr float CardClickMoveDuration = 0.15f;
    static constexpr float CardClickGrowDuration = 0.05f;

    // Scene files, as the editor and the build list them; the scene manager knows each scene by
    // its bare file name ("CoreGameplay" is also the name the relay service loads).
    static constexpr std::string_view SCENE_FILE_EXTENSION = ".scene";
    static constexpr std::string_view LOADER_SCENE = "Assets/Scenes/Loader.scene";
    static constexpr std::string_view BASE_SCENE = "Assets/Scenes/Base.scene";
    static constexpr std::string_view CORE_GAMEPLAY_SCENE = "Assets/Scenes/CoreGameplay.scene";

    // The three scenes in the order loader, base, battle.
    static std::vector<std::string> GetEnabledEditorScenes() {
        return {std::string(LOADER_SCENE), std::string(BASE_SCENE), std::string(CORE_GAMEPLAY_SCENE)};
    }

    // The server's skill codes, misspelling included.
    static constexpr std::string_view SKILL_BATTLE_PASS_SCORES = "BATLLE_PASS_SCORES";
    static constexpr std::string_view SKILL_BATTLE_PASS_PREMIUM = "BATLLE_PASS_PREMIUM";
    static constexpr std::string_view SKILL_LEAGUE_RATING = "LEAGUE_RATING";
    static constexpr std::string_view SKILL_LEAGUE_RATING_MAX = "LEAGUE_RATING_MAX";
    static constexpr std::string_view SKILL_BATTLE_PASS_SCORES_CAP = "BATLLE_PASS_SCORES_CAP";

    static constexpr std::string_view LANG_RU = "ru";
    static constexpr std::string_view LANG_EN = "en";

    static constexpr int CoopPlayersCount = 4;

    static constexpr std::string_view PlacementDuel = "duel_double_reward";
    static constexpr std::string_view PlacementVideoChest = "ad_chest";
    static constexpr std::string_view PlacementQuest = "quest";
    static constexpr std::string_view PlacementQuestReroll = "questReroll";
    static constexpr std::string_view PlacementOffer = "offer";
    static constexpr std::string_view PlacementDailyOffers = "dailyOffers";

    // The languages the client offers, in this order.
    static constexpr std::array<std::string_view, 2> AvailLangs = {LANG_RU, LANG_EN};
};

}  // namespace ORV::Project
