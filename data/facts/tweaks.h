#pragma once
// The developer switches, a designer fact. Observable switches notify their readers when a
// console command flips them; the others are read when needed. A device build never reads the
// asset: Instance() gives every switch off and every number 0 there, whatever the shipped
// database holds; only the editor takes the database's asset.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/fact.h"
#include "platform/reactive/reactive_property.h"

namespace ORV::Data {

class Tweaks final : public Facts::Fact {
public:
    using Switch = Platform::Reactive::ReactiveProperty<bool>;

    bool EnableBattleHpLog = false;
    bool ShowBattleUnitIds = false;
    Switch EnableUnitViewLogs;
    Switch EnableBattleUnitLogs;
    Switch VisualizeHpInBattle;
    Switch VisualizeTalentCooldownInBattle;
    Switch VisualizeIdsInBattle;
    bool EnableAdvansedBotLogs = false;
    bool OverrideBattleBoost = false;
    float OverrideBattleBoostFactor = 0.0F;
    float OverrideBattleBoostTimer = 0.0F;
    bool OverrideBattleFinalBoost = false;
    float OverrideBattleFinalBoostFactor = 0.0F;
    float OverrideBattleFinalBoostTimer = 0.0F;
    bool BreakOpponentStartRound = false;
    bool InfinitePreparation = false;
    bool ForceShowFightButton = false;
    bool ForceSkipBlueMobs = false;
    bool ForceSkipRedMobs = false;
    bool ForceMatchRealPlayer = false;
    Switch DisableRegionPinger;
    Switch EmulateDisconnect;
    bool SkipPopupsOnStart = false;
    bool SkipRateUsPopup = false;
    // Editor presets.
    int RatingMax = 0;
    int BattlePassScores = 0;
    int FightsCount = 0;
    // The bot of the two bot-fight buttons.
    int BotId = 0;

    // The client's switches, made on first use and held by the client context (replaced when
    // the engine has destroyed the held one).
    static std::shared_ptr<Tweaks> Instance();
    // Instance() as the editor (true) or a device build (false) makes it.
    static std::shared_ptr<Tweaks> InstanceFor(bool inEditor);
    static void ResetForTests();

    // Every switch, observable or plain, off.
    void DisableAll();
    // The battle's log and debug-text switches on.
    void FullBattleLogging();
    // Raise EditorEvent.RunCommand with "run_certain_bot_fight{,_coop} <BotId>".
    void StartFightWithBotById() const;
    void StartCoopFightWithBotById() const;

    void ReadFields(const nlohmann::json& fields) override;
    nlohmann::json Dump() const;
};

}  // namespace ORV::Data
