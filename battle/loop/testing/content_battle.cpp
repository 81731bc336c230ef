/*
 * Builds the battle context a headless client fights in. It reads the rules from the content,
 * turns the seats into the room's player list and hands everything to the context's Fill, whose
 * answer decides between returning the battle and throwing.
 */
#include "battle/loop/testing/content_battle.h"

#include <stdexcept>
#include <string>
#include <utility>


namespace ORV::Battle::Testing {

std::unique_ptr<Logic::BattleContext> MakeContentBattle(const Logic::ContentSources& content, Logic::FightMode mode,
                                                        std::int32_t seed, const std::vector<ContentBattleSeat>& seats,
                                                        const Logic::IBattleClock& clock) {
    auto battle = std::make_unique<Logic::BattleContext>(Logic::ReadBattleRules(content, {.RatingMax = 1000}), clock);
    Logic::BattleFill fill;
    fill.RoomInfo.FightMode = mode;
    fill.RoomInfo.Seed = seed;
    fill.RoomInfo.RoomId = "headless";
    for (const ContentBattleSeat& seat : seats) {
        Logic::RoomPlayerInfo info;
        info.TeamId = static_cast<std::int32_t>(seat.Team);
        info.Order = seat.Order;
        info.UserId = seat.PlayerId;
        info.BotId = seat.Bot;
        info.CastleLevel = 1;
        fill.RoomInfo.Players.push_back(info);
        // One bot seat is enough to make it a bot fight for the whole room; later player seats
        // cannot clear the flag.
        fill.IsBotFight = fill.IsBotFight || seat.Bot != 0;
    }
    fill.RatingMax = 1000;
    fill.CastleLevel = 1;
    // Fill answers with the reason it failed, and an empty answer means the context is ready to
    // use.
    if (const std::string reason = battle->Fill(fill); !reason.empty()) throw std::invalid_argument("no battle: " + reason);
    return battle;
}

}  // namespace ORV::Battle::Testing
