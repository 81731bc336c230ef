#pragma once
// The battle's presentation settings, a designer fact: the effect templates that the views
// instantiate, the touch-drag threshold, the delay before the result window, the emoji players
// send (an emoji travels as its index in Smiles, so the list must be the same on every client)
// and the field layout per fight mode.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/asset_link.h"
#include "core/facts/fact.h"
#include "core/battle_net/fight_mode.h"
#include "platform/animation/skeleton_data.h"
#include "platform/engine/game_object.h"
#include "platform/ui/sprite.h"

namespace ORV::Data {

using TemplateLink = Facts::AssetLink<Platform::Engine::GameObject>;

class BattleSettings final : public Facts::Fact {
public:
    struct SmileInfo {
        Facts::AssetLink<Platform::UI::Sprite> PlateImage;
        Facts::AssetLink<Platform::Animation::SkeletonData> Animation;
        void Read(const nlohmann::json& fields);
    };

    struct FightModeInfo {
        Battle::Logic::FightMode FightMode = Battle::Logic::FightMode::Duel;
        // The most rows or columns a field may have.
        static constexpr int MaxFieldSide = 64;
        // Of the whole field, both halves.
        int Rows = 0;
        int Cols = 0;
        float FieldScale = 0.0F;
        void Read(const nlohmann::json& fields);
    };

    TemplateLink FxMoney;
    TemplateLink FxDisabled;
    TemplateLink CellBuffIndicator;
    TemplateLink BuffIndicatorPrefab;
    // World units a touch on a field cell travels before it drags the squad unit.
    float StartTouchDistance = 3.0F;
    TemplateLink FxEnemyAppearStationary;
    TemplateLink FxEnemyAppearNew;
    TemplateLink MortalDeathEffectPrefab;
    TemplateLink DamageEffectPrefab;
    TemplateLink DeathEffectFrontPrefab;
    TemplateLink DeathEffectBackPrefab;
    TemplateLink CastleDamageEffectPrefab;
    TemplateLink PingEffectPrefab;
    TemplateLink DamageValueLabelPrefab;
    // Seconds between the battle's end and the result window.
    float FightFinishWindowDelay = 0.5F;
    std::vector<SmileInfo> Smiles;
    std::vector<FightModeInfo> FightModeInfos;

    // The first entry for the mode; null when there is none.
    const FightModeInfo* GetFightModeInfo(Battle::Logic::FightMode mode) const;

    void ReadFields(const nlohmann::json& fields) override;
    nlohmann::json Dump() const;
};

}  // namespace ORV::Data
