/*
 * Supplies small fixed rules and a matching battle fill, so tests can work out expected values by
 * hand. Both functions build a fresh value on each call, so a test may change its copy freely.
 */
#include "battle/logic/testing/battle_fixtures.h"


namespace ORV::Battle::Testing {

using namespace ORV::Battle::Logic;

BattleRules SampleRules() {
    BattleRules rules;
    RoundRow row;
    row.StartSummons = 3;
    row.WinSummons = 1;
    row.DefeatSummons = 2;
    row.PreparationTimer = 20;
    row.FightTimer = 60;
    row.CastleHpMod = 1.5f;
    row.RoundMod = 0.75f;
    rules.LeagueRounds = {row, row, row};
    rules.CoopRounds = {row, row, row};
    rules.FightModes = {{FightMode::Duel, 8, 6}, {FightMode::Coop, 8, 6}};
    rules.MaxRoundsCount = 3;
    rules.BattleShopLimit = 4;
    rules.CoopBattleShopLimit = 6;
    // Under the GetFrames rule the duel boost starts at frame 3599 and the final boost at 7198.
    rules.DuelBoost = {60, 2, 30, 3};
    rules.CoopBoost = {90, 2, 30, 3};
    rules.BotNicks = {"Ann", "Bob"};
    rules.CastleHpForLevel = [](std::int32_t level) { return 100 * level; };
    // Accepts cards 1 to 99 at level indexes 0 to 4.
    rules.CardLevel = [](std::int32_t card, std::int32_t level) { return card > 0 && card < 100 && level >= 0 && level < 5; };
    return rules;
}

BattleFill SampleFill(FightMode mode, std::int32_t seed) {
    BattleFill fill;
    fill.RoomInfo.FightMode = mode;
    fill.RoomInfo.Seed = seed;
    fill.RoomInfo.RoomId = "room";
    fill.RatingMax = 1000;
    // Level 2 makes 200 castle HP under the SampleRules formula.
    fill.CastleLevel = 2;
    return fill;
}

}  // namespace ORV::Battle::Testing
