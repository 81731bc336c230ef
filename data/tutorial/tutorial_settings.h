#pragma once
// The tutorial's script, designer facts of the facts database: the phases in play order, each a
// scripted fight (bots' decks, fixed mobs, per round the castle hit points, timings and the exact
// shop of every seat) or guided steps on the base screens, with their dialogs. The fight presets
// of the editor reuse the round records. The controllers that run the script read these.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/asset_link.h"
#include "core/facts/fact.h"
#include "core/battle_net/fight_mode.h"
#include "core/seams/team.h"
#include "data/tutorial/editor_fight_runner.h"
#include "data/tutorial/place_info.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_enums.h"

namespace ORV::Data {

struct CardSelectInfo {
    std::vector<int> Cards;
    void Read(const nlohmann::json& fields);
};

struct TutorialRoundConf {
    int PlayerCastleHp = 1000;
    int EnemyCastleHp = 1000;
    // Seconds.
    float EndRoundPopupLifetime = 1.0F;
    float FightTimer = 30.0F;
    int NewRoundBaseValue = 0;
    int NewRoundBonusValue = 0;
    Battle::Logic::FightMode FightMode = Battle::Logic::FightMode::Duel;
    // The bot teammate waits for a dialog with TriggerTeammateBotLogicOnHide before placing.
    bool DelayTeammateLogic = false;
    std::vector<PlaceCardInfo> EnemySummonSequence;
    std::vector<PlaceCardInfo> SecondEnemySummonSequence;
    std::vector<PlaceCardInfo> TeammateSummonSequence;
    std::vector<PlaceCardInfo> PlayerSummonSequence;

    void Read(const nlohmann::json& fields);
};

class TutorialPhaseConf final : public Facts::Fact {
public:
    // Used in metrics and dialog names.
    std::string TechnicalName;
    Data::PhaseType PhaseType = Data::PhaseType::Fight;
    Data::ActivationCondition ActivationCondition = Data::ActivationCondition::None;
    int ActivationConditionReceivedCardId = 0;
    bool ActivateImmediately = false;
    Data::FinishCondition FinishCondition = Data::FinishCondition::FightFinish;
    bool HideFightRewards = false;
    bool WaitFightClick = false;
    Battle::Logic::FightMode FightMode = Battle::Logic::FightMode::Duel;
    bool SkipIntro = false;
    bool AllowHandOnHome = false;
    std::map<BotType, CardSelectInfo> BotCards;
    std::vector<PlaceMobInfo> Mobs;
    // One per round the fight plays.
    std::vector<TutorialRoundConf> Rounds;
    std::vector<BattleDialogInfo> Dialogs;
    std::vector<BaseDialogInfo> DialogSequence;

    // The seat's exact shop in the round: the blue team's first seat gets the player's
    // sequence, its second the teammate's; the other team's first seat the enemy's, its second
    // the second enemy's. A round the phase does not configure gives an empty sequence (the
    // seat gets no summons) and one warning naming the phase and the round.
    const std::vector<PlaceCardInfo>& GetSummonSequence(Project::Team team, int coopOrder, int roundIndex) const;

    // The editor's buttons: "run_tutorial_fight <FactId>".
    std::string Command() const { return "run_tutorial_fight " + std::to_string(FactId()); }
    void Run() { Editor.Run(Command()); }
    void RestartAndRun() const { EditorFightRunner::RestartAndRun(Command()); }
    EditorFightRunner Editor;

    void ReadFields(const nlohmann::json& fields) override;
};

using TutorialPhaseLink = Facts::AssetLink<TutorialPhaseConf>;

class TutorialSettings final : public Facts::Fact {
public:
    // In play order; the mortal list serves when the content disables resurrections.
    std::vector<TutorialPhaseLink> TutorialPhases;
    std::vector<TutorialPhaseLink> MortalTutorialPhases;

    // "TutorialPhases", "MortalTutorialPhases": lists of phase fact resource paths.
    void ReadFields(const nlohmann::json& fields) override;
};

// An editor preset: a fight built from round records.
class PreconfiguredFight final : public Facts::Fact {
public:
    Battle::Logic::FightMode FightMode = Battle::Logic::FightMode::Duel;
    std::vector<PlaceMobInfo> Mobs;
    std::vector<TutorialRoundConf> Rounds;

    // The editor's buttons: "run_preconf_fight <FactId>"; new empty entries for the lists.
    std::string Command() const { return "run_preconf_fight " + std::to_string(FactId()); }
    void Run() { Editor.Run(Command()); }
    void RestartAndRun() const { EditorFightRunner::RestartAndRun(Command()); }
    void AddPlaceMobInfo() { Mobs.emplace_back(FightMode); }
    void AddTutorialRoundConf() { Rounds.emplace_back(); }
    EditorFightRunner Editor;

    void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace ORV::Data
