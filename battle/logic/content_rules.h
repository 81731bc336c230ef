#pragma once
// Takes a battle's rules out of the content store and the designer facts when the battle is
// arranged: the local player's league rounds, the co-op and tutorial rounds, the bot of the
// battle, field sizes, boosts (developer overrides applied), mortal rows and limits. The store
// must outlive the rules: castle hit points, other players' leagues and card checks ask it.

#include <cstdint>

#include "battle/logic/battle_rules.h"

namespace ServerData {
class Bot;
}

namespace ORV::Data {
class Storage;
class BattleSettings;
class Tweaks;
class TutorialPhaseConf;
}  // namespace ORV::Data

namespace ORV::Battle::Logic {

struct ContentSources {
    ORV::Data::Storage& Storage;
    const ORV::Data::BattleSettings& Settings;
    const ORV::Data::Tweaks& Tweaks;
    // The phase of a tutorial fight, else null.
    const ORV::Data::TutorialPhaseConf* Phase = nullptr;
};

struct RulesRequest {
    // The local player's maximum rating picks its league.
    std::int32_t RatingMax = 0;
    // The battle's bot; 0: the default bot, or the player's own when it has one.
    std::int32_t BotId = 0;
    std::int32_t OwnBotId = 0;
};

// The bot row the battle plays against (given, else own, else default); null when none exists.
const ServerData::Bot* FindBattleBot(ORV::Data::Storage& storage, const RulesRequest& request);

BattleRules ReadBattleRules(const ContentSources& sources, const RulesRequest& request);

}  // namespace ORV::Battle::Logic
