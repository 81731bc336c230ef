// The matching controller's battles from the content: the bot that plays, the co-op room's bot
// seats and the battle's context (the rest: matching_controller.cpp).
#include "battle_client/matching/matching_controller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/logic/battle_context.h"
#include "battle/logic/content_rules.h"
#include "core/battle_net/network_utils.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Controllers {

using Modules::Network::NetworkUtils;

// Gives 0 both for an unknown bot and for a missing bot table, so callers may pass an id they
// haven't checked.
std::int32_t MatchingController::ContentBotCastleLevel(std::int32_t botId) const {
    const auto* bots = _storage.Bots();
    const auto* bot = bots != nullptr ? bots->Find(botId) : nullptr;
    return bot != nullptr ? bot->CastleLevel : 0;
}

// The player's own bot is tried only when no id is asked for. If bot 9 is requested and missing,
// the default bot plays, even if the player's own one exists.
std::int32_t MatchingController::ResolveBot(std::int32_t botId) const {
    const auto* bots = _storage.Bots();
    auto exists = [bots](std::int32_t id) { return id > 0 && bots != nullptr && bots->Find(id) != nullptr; };
    if (botId > 0) {
        if (exists(botId)) return botId;
        Platform::Log::Warning("#photon# bot " + std::to_string(botId) + " is no content bot: the default bot plays");
    } else {
        const std::int32_t own = _userInfo.BotId.Value();
        if (exists(own)) return own;
        if (own > 0) Platform::Log::Warning("#photon# bot " + std::to_string(own) + " is no content bot: the default bot plays");
    }
    const auto* settings = _storage.GameSettings();
    const auto* fallback = settings != nullptr ? settings->DefaultBot() : nullptr;
    return fallback != nullptr ? fallback->Id : 0;
}

// Publishes the new context only once it is completely filled, so after a failure _context and the
// container still hold the previous one. Null means that Refuse has already run and the caller
// only has to stop.
std::shared_ptr<Logic::BattleContext> MatchingController::NewContext(const Logic::EsrvRoomInfo& room, std::int32_t botId,
                                                                      bool botFight,
                                                                      const ORV::Data::TutorialPhaseConf* phase) {
    const std::int32_t bot = ResolveBot(botId);
    if (bot == 0) {
        Refuse("no content bot for the battle, not even the default one");
        return nullptr;
    }
    const std::int32_t ratingMax = _userInfo.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING_MAX).Value();
    std::shared_ptr<Logic::BattleContext> context;
    std::string problem;
    // Problems arrive in two ways, as an exception from reading the rules or building the context
    // and as the text returned by Fill. Both end in the one refusal below.
    try {
        const Logic::BattleRules rules = Logic::ReadBattleRules({_storage, _battleSettings, _tweaks, phase},
                                                                {ratingMax, bot, _userInfo.BotId.Value()});
        context = std::make_shared<Logic::BattleContext>(rules, _battleClock);
        Logic::BattleFill fill;
        fill.IsBotFight = botFight;
        fill.IsTutorialFight = phase != nullptr;
        fill.RoomInfo = room;
        fill.RatingMax = ratingMax;
        fill.CastleLevel = _userInfo.CastleLevel.Value();
        problem = context->Fill(fill);
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!problem.empty()) {
        Refuse("no battle: " + problem);
        return nullptr;
    }
    // Set before the caller starts the room, because seat updates from the co-op manager are
    // applied to _context and the container has to offer the same object.
    _context = context;
    _container.RebindInstance<Logic::BattleContext>(context);
    nlohmann::json json;
    room.ToJson(json);
    NetworkUtils::Log("RoomInfo = " + json.dump(2));
    return context;
}

// Seats 1 and 3 get the chosen bot and seat 2 the base bot, which is the resolved one. A forced id
// makes both the same; otherwise the chosen bot may come from a league near the player's.
std::vector<Logic::RoomPlayerInfo> MatchingController::GetCoopRoomBotsData(std::int32_t forceBotId) {
    const std::int32_t key = ResolveBot(forceBotId > 0 ? forceBotId : 0);
    const auto* bots = _storage.Bots();
    const ServerData::Bot* base = bots != nullptr ? bots->Find(key) : nullptr;
    const ServerData::Bot* chosen = base;
    std::int32_t chosenId = key;
    if (forceBotId <= 0) {
        const auto& leagues = _storage.SortedLeagues();
        const auto* league = _storage.FindLeagueByRating(_userInfo.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING_MAX).Value());
        const auto at = std::find(leagues.begin(), leagues.end(), league);
        // A league that is missing, or not in the sorted list, has no neighbours to draw from, so
        // the base bot stays chosen.
        if (league != nullptr && at != leagues.end()) {
            const int n = static_cast<int>(leagues.size());
            const int a = static_cast<int>(at - leagues.begin());
            // Clamping keeps the window inside the list. With 10 leagues, the player in the first,
            // Down 2 and Up 3, low goes from -2 to 0 and high is 3, so one of the leagues 0 to 3
            // is drawn.
            const int low = std::clamp(a - league->SearchExtendLimits->Down, 0, n - 1);
            const int high = std::clamp(a + league->SearchExtendLimits->Up, 0, n - 1);
            // A window of a single league keeps the base bot and uses no random number.
            if (high - low > 0) {
                const auto* drawn = leagues[static_cast<std::size_t>(_localRandom.Range(low, high + 1))];
                for (const auto& entry : drawn->Bots) {
                    const auto* level = entry ? entry->BotLevel() : nullptr;
                    if (level != nullptr && level->Id == _userInfo.BotLevel.Value()) {
                        // The first entry of the player's bot level ends the search, even if it
                        // has no bot; the base bot then stays.
                        if (entry->Bot() != nullptr) {
                            chosen = entry->Bot();
                            chosenId = chosen->Id;
                        }
                        break;
                    }
                }
            }
        }
    }
    // Takes the nick out of the list so that the next call can't return that entry again, which is
    // why the callers pass copies and not the content's lists. An empty list gives the fallback,
    // and a single nick is taken without a draw.
    auto take = [this](std::vector<std::string>& nicks, const std::string& fallback) {
        if (nicks.empty()) return fallback;
        const std::size_t i = nicks.size() == 1 ? 0 : static_cast<std::size_t>(_localRandom.Range(0, static_cast<int>(nicks.size())));
        std::string nick = nicks[i];
        nicks.erase(nicks.begin() + static_cast<std::ptrdiff_t>(i));
        return nick;
    };
    std::vector<std::string> copy = chosen != nullptr ? chosen->Nicks : std::vector<std::string>{};
    std::vector<std::string> baseNicks = base != nullptr ? base->Nicks : std::vector<std::string>{};
    const std::string defaultNick = take(baseNicks, "unknown");
    // Keeps seat 2's nick from being drawn again. If both bots have the nicks A, B and C and B is
    // drawn first, A and C remain for the other two seats. With A alone, the copy runs empty and
    // all three seats are called A.
    if (const auto found = std::find(copy.begin(), copy.end(), defaultNick); found != copy.end()) copy.erase(found);
    const std::string nick1 = take(copy, defaultNick);
    const std::string nick2 = take(copy, defaultNick);
    const std::int32_t chosenLevel = chosen != nullptr ? chosen->CastleLevel : 0;
    const std::int32_t baseLevel = base != nullptr ? base->CastleLevel : 0;
    auto seat = [](std::int32_t user, std::int32_t bot, const std::string& nick, std::int32_t team, std::int32_t order,
                   std::int32_t castle) {
        Logic::RoomPlayerInfo info;
        info.UserId = user;
        info.BotId = bot;
        info.BotNick = nick;
        info.TeamId = team;
        info.Order = order;
        info.CastleLevel = castle;
        return info;
    };
    // Teams count from zero here. The seats fill team 0 order 1 and both orders of team 1, which
    // leaves team 0 order 0 free in a room of four.
    return {seat(1, chosenId, nick1, 0, 1, chosenLevel), seat(2, key, defaultNick, 1, 0, baseLevel),
            seat(3, chosenId, nick2, 1, 1, chosenLevel)};
}

}  // namespace ORV::Battle::Controllers
