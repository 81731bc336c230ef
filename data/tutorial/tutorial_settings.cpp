/*
 * Fills the tutorial's records from the JSON of the facts database and picks the summons of a
 * seat. The ReadFields of a fact reads its plain values and hands nested lists to
 * FactJson::ReadRecords; TutorialRoundConf and CardSelectInfo have a Read of their own. A phase
 * has to be read before GetSummonSequence is of use, since that method only looks into Rounds.
 */
#include "data/tutorial/tutorial_settings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/facts/fact_fields.h"
#include "data/facts/fact_enums.h"
#include "data/facts/fact_json.h"
#include "platform/log/log.h"

namespace ORV::Data {

void CardSelectInfo::Read(const nlohmann::json& fields) { Facts::ReadField(fields, "Cards", Cards); }

void TutorialRoundConf::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "PlayerCastleHp", PlayerCastleHp);
    Facts::ReadField(fields, "EnemyCastleHp", EnemyCastleHp);
    Facts::ReadField(fields, "EndRoundPopupLifetime", EndRoundPopupLifetime);
    Facts::ReadField(fields, "FightTimer", FightTimer);
    Facts::ReadField(fields, "NewRoundBaseValue", NewRoundBaseValue);
    Facts::ReadField(fields, "NewRoundBonusValue", NewRoundBonusValue);
    FactJson::ReadEnum(fields, "FightMode", FightMode, FactEnums::FightModeNames);
    Facts::ReadField(fields, "DelayTeammateLogic", DelayTeammateLogic);
    FactJson::ReadRecords(fields, "EnemySummonSequence", EnemySummonSequence);
    FactJson::ReadRecords(fields, "SecondEnemySummonSequence", SecondEnemySummonSequence);
    FactJson::ReadRecords(fields, "TeammateSummonSequence", TeammateSummonSequence);
    FactJson::ReadRecords(fields, "PlayerSummonSequence", PlayerSummonSequence);
}

// The reference points into Rounds or at the shared empty list, so a caller must not hold it
// across a reload or a resize of Rounds.
const std::vector<PlaceCardInfo>& TutorialPhaseConf::GetSummonSequence(Project::Team team, int coopOrder,
                                                                        int roundIndex) const {
    // Static, because the method returns a reference and a plain local would be gone by then.
    static const std::vector<PlaceCardInfo> none;
    // Rounds count from 0: with three rounds 0 to 2 pass, while 3 and -1 take the warning path.
    if (roundIndex < 0 || static_cast<std::size_t>(roundIndex) >= Rounds.size()) {
        Platform::Log::Warning("#tutor# Tutorial phase " + TechnicalName + " (" + std::to_string(FactId()) +
                               ") has no round " + std::to_string(roundIndex) + ": the seat gets no summons");
        return none;
    }
    const TutorialRoundConf& round = Rounds[static_cast<std::size_t>(roundIndex)];
    // Only 0 means the first seat, so a coopOrder of 3 reads as the second. Every team but Blue
    // falls to the enemy lists below, Mob included.
    if (team == Project::Team::Blue) return coopOrder == 0 ? round.PlayerSummonSequence : round.TeammateSummonSequence;
    return coopOrder == 0 ? round.EnemySummonSequence : round.SecondEnemySummonSequence;
}

void TutorialPhaseConf::ReadFields(const nlohmann::json& fields) {
    Facts::ReadField(fields, "TechnicalName", TechnicalName);
    FactJson::ReadEnum(fields, "PhaseType", PhaseType, PhaseTypeNames);
    FactJson::ReadEnum(fields, "ActivationCondition", ActivationCondition, ActivationConditionNames);
    Facts::ReadField(fields, "ActivationConditionReceivedCardId", ActivationConditionReceivedCardId);
    Facts::ReadField(fields, "ActivateImmediately", ActivateImmediately);
    FactJson::ReadEnum(fields, "FinishCondition", FinishCondition, FinishConditionNames);
    Facts::ReadField(fields, "HideFightRewards", HideFightRewards);
    Facts::ReadField(fields, "WaitFightClick", WaitFightClick);
    FactJson::ReadEnum(fields, "FightMode", FightMode, FactEnums::FightModeNames);
    Facts::ReadField(fields, "SkipIntro", SkipIntro);
    Facts::ReadField(fields, "AllowHandOnHome", AllowHandOnHome);
    // Without a "BotCards" entry the map keeps what it held.
    if (const auto* bots = FactJson::Find(fields, "BotCards")) {
        if (!bots->is_object()) throw std::runtime_error("BotCards: expected an object of bot types");
        // Read into a local map first: a throw on a bad deck leaves BotCards untouched, and a good
        // read replaces the old decks instead of adding to them.
        std::map<BotType, CardSelectInfo> read;
        for (const auto& [name, cards] : bots->items()) {
            if (!cards.is_object()) throw std::runtime_error("BotCards: a deck is { \"Cards\" }");
            read[FactJson::ParseEnum<BotType>(name, "BotCards", BotTypeNames)].Read(cards);
        }
        BotCards = std::move(read);
    }
    FactJson::ReadRecords(fields, "Mobs", Mobs);
    FactJson::ReadRecords(fields, "Rounds", Rounds);
    FactJson::ReadRecords(fields, "Dialogs", Dialogs);
    FactJson::ReadRecords(fields, "DialogSequence", DialogSequence);
}

void TutorialSettings::ReadFields(const nlohmann::json& fields) {
    Facts::ReadField(fields, "TutorialPhases", TutorialPhases);
    Facts::ReadField(fields, "MortalTutorialPhases", MortalTutorialPhases);
}

// Shares the keys "FightMode", "Mobs" and "Rounds" with a phase, so a round record is written the
// same way in both.
void PreconfiguredFight::ReadFields(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "FightMode", FightMode, FactEnums::FightModeNames);
    FactJson::ReadRecords(fields, "Mobs", Mobs);
    FactJson::ReadRecords(fields, "Rounds", Rounds);
}

}  // namespace ORV::Data
