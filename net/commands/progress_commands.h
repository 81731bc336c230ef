/*
 * Defines small commands that pair a wire name with the few keys the server needs. Everything
 * happens in the constructors: the base gets the name, then the arguments are added as keys.
 * Commands without arguments send no keys of their own. The choice of base class decides whether a
 * command is of the waiting-window kind, so changing it affects more than the payload.
 */
#pragma once
// Cards, deck, settings, battle pass, leagues, quests and daily reward commands. The profile's
// values reach them as plain arguments; the profile controller picks them.

#include <cstdint>
#include <string>
#include <vector>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class BattlePassBuyRewardLevelCommand final : public GameCommandWithWaitingWindow {
public:
    BattlePassBuyRewardLevelCommand() : GameCommandWithWaitingWindow("battlePassBuyRewardLevel") {}
};

class BattlePassCheckSeasonCommand final : public GameCommandWithWaitingWindow {
public:
    BattlePassCheckSeasonCommand() : GameCommandWithWaitingWindow("battlePassCheckSeason") {}
};

class BattlePassGetRewardLastSeasonCommand final : public GameCommandWithWaitingWindow {
public:
    BattlePassGetRewardLastSeasonCommand() : GameCommandWithWaitingWindow("battlePassGetRewardLastSeason") {}
};

class BattlePassRewardCollectCommand final : public GameCommandWithWaitingWindow {
public:
    // The premium flag goes through Bool, unlike the 1 or 0 numbers of the settings command, so
    // the two forms aren't interchangeable on the wire.
    BattlePassRewardCollectCommand(std::int32_t points, bool isPremium)
        : GameCommandWithWaitingWindow("battlePassRewardCollect") {
        Key("points", Amf(points));
        Key("isPremium", Bool(isPremium));
    }
};

class CardUpgradeCommand final : public GameCommandBase {
public:
    explicit CardUpgradeCommand(std::int32_t cardId) : GameCommandBase("cardUpgrade") { Key("cardId", Amf(cardId)); }
};

class CheckQuestsCommand final : public GameCommandBase {
public:
    CheckQuestsCommand() : GameCommandBase("checkQuests") {}
};

// The wire name puts the verb last, "dailyRewardGet", unlike the class name; search for that
// string when matching server traffic.
class GetDailyRewardCommand final : public GameCommandWithWaitingWindow {
public:
    GetDailyRewardCommand() : GameCommandWithWaitingWindow("dailyRewardGet") {}
};

class LeagueRewardCollectCommand final : public GameCommandWithWaitingWindow {
public:
    explicit LeagueRewardCollectCommand(std::int32_t rating) : GameCommandWithWaitingWindow("leagueRewardCollect") {
        Key("rating", Amf(rating));
    }
};

// Sent as "finishQuest", which differs from the class name.
class QuestCompleteCommand final : public GameCommandWithWaitingWindow {
public:
    explicit QuestCompleteCommand(std::int32_t questId) : GameCommandWithWaitingWindow("finishQuest") {
        Key("questId", Amf(questId));
    }
};

class SetUserDeckCommand final : public GameCommandBase {
public:
    // `deckIndex` is the profile's 0-based current deck; the server counts from 1.
    SetUserDeckCommand(std::int32_t deckIndex, const std::vector<std::int32_t>& cardIds)
        : GameCommandBase("setUserDeck") {
        // Deck 0 of the profile goes out as 1, the same shift the fight start command applies to
        // its deck index.
        Key("deckIndex", Amf(deckIndex + 1));
        Key("deck", Amf::Parse(cardIds));
    }
};

// Sends all four settings together, so a caller changing one must also pass the current values of
// the other three.
class SetUserSettingsCommand final : public GameCommandBase {
public:
    SetUserSettingsCommand(bool isMusicOn, bool isSoundOn, const std::string& name, const std::string& lang)
        : GameCommandBase("setUserSettings") {
        // The switches are sent as the numbers 1 and 0, not as booleans.
        Key("isMusicOn", Amf(isMusicOn ? 1 : 0));
        Key("isSoundOn", Amf(isSoundOn ? 1 : 0));
        Key("name", Amf(name));
        Key("lang", Amf(lang));
    }
};

}  // namespace Modules::ServerConnection::Commands
