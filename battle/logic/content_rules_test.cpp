// Rules read out of a real store and designer facts, then played through a battle context.

#include "battle/logic/content_rules.h"

#include <gtest/gtest.h>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tutorial/tutorial_settings.h"

namespace ORV::Battle::Logic {
namespace {

using namespace ORV::Data::Testing;

// The store is filled with encoded tables, so a test covers decoding, conversion and the context's
// getters together. Duel and co-op timers differ in those tables, so that a mix-up of the modes
// changes an expected number.
class ContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}})})));
        // One row per league against two rounds in the game settings, so round 1 has to fall back
        // to row 0.
        Store.AddFileBinary(
            "leagues",
            Encode(Rows({Obj({{"id", 1}, {"rating", 600},
                              {"rounds", List({Obj({{"startSummons", 3}, {"castleHpMod", 1.5}, {"fightTimer", 40},
                                                    {"preparationTimer", 20}, {"winSummons", 2}})})}}),
                         Obj({{"id", 2}, {"rating", 1200},
                              {"rounds", List({Obj({{"startSummons", 5}, {"castleHpMod", 2}, {"fightTimer", 50}})})}})})));
        // Bot 8 is the default named in the game settings; bot 7 alone has round rewards.
        Store.AddFileBinary("bots", Encode(Rows({Obj({{"id", 7}, {"nicks", List({"Ann"})},
                                                       {"roundRewards", List({Obj({{"startSummons", 9}})})}}),
                                                  Obj({{"id", 8}, {"nicks", List({"Bob"})}}),
                                                  Obj({{"id", 9}, {"nicks", List({"Cy"})}})})));
        Store.AddFileBinary(
            "gameSettings",
            Encode(Obj({{"id", 1}, {"maxRoundsCount", 2}, {"battleShopLimit", 4}, {"coopBattleShopLimit", 6},
                        {"defaultBot", 8}, {"battleBoostTimer", 60}, {"battleBoostFactor", 2},
                        {"battleFinalBoostTimer", 30}, {"battleFinalBoostFactor", 3}, {"coopBoostTimer", 90},
                        {"coopBoostFactor", 2}, {"coopFinalBoostTimer", 10}, {"coopFinalBoostFactor", 4},
                        {"battleAbortNoUnitsTimer", 12}, {"coopAbortNoUnitsTimer", 20},
                        {"teamModeRounds", List({Obj({{"startSummons", 4}, {"fightTimer", 70}, {"roundMod", 0.5}})})}})));
        Store.AddFileBinary("castleSettings",
                            Encode(Obj({{"levels", List({Obj({{"level", 1}, {"hp", 100}}), Obj({{"level", 2}, {"hp", 300}})})}})));
        // A mortal row is given, but the switch that turns mortal fights on is not.
        Store.AddFileBinary("coreSettings",
                            Encode(Obj({{"id", 1}, {"roundUnits", Obj({{"duel", List({Obj({{"roundIndex", 0}, {"units", 5}})})}})}})));
        // The co-op field comes first, so taking the first entry for a duel would show as 10 rows
        // instead of 8.
        Settings.FightModeInfos = {{FightMode::Coop, 10, 7, 1.0F}, {FightMode::Duel, 8, 6, 1.0F}};
    }

    // Runs the rules through Fill as a battle would. The default rating matches the 700 used in
    // the requests, and a failed Fill is reported without ending the test.
    std::unique_ptr<BattleContext> Play(const BattleRules& rules, FightMode mode, std::int32_t ratingMax = 700,
                                        bool tutorial = false) {
        auto context = std::make_unique<BattleContext>(rules, Clock);
        auto fill = Testing::SampleFill(mode, 5);
        fill.RatingMax = ratingMax;
        fill.IsTutorialFight = tutorial;
        EXPECT_EQ(context->Fill(fill), "");
        return context;
    }

    ORV::Data::Storage Store;
    ORV::Data::BattleSettings Settings;
    ORV::Data::Tweaks Tweaks;
    Testing::ManualBattleClock Clock;
    // Refers to the members above and does not copy them, so a test can change Tweaks and read
    // again through the same Sources. Phase stays null here.
    ContentSources Sources{Store, Settings, Tweaks};
};

TEST_F(ContentRulesTest, DuelReadsTheLeagueOfTheRatingAndTheDuelSettings) {
    const auto rules = ReadBattleRules(Sources, {.RatingMax = 700});
    auto duel = Play(rules, FightMode::Duel);
    // The size is given columns first, while the settings list rows first: 8, 6 becomes 6, 8.
    EXPECT_EQ(duel->FieldSize, (FieldSize{6, 8}));
    EXPECT_EQ(duel->BattleShopLimit, 4);
    EXPECT_EQ(duel->GeMaxRoundsCount(), 2);
    // The league of rating 1200 is the first at or above 700; its one row repeats for round 1.
    EXPECT_FLOAT_EQ(duel->GetFightDuration(0), 50);
    EXPECT_FLOAT_EQ(duel->GetFightDuration(1), 50);
    EXPECT_EQ(duel->GetPlayerCastleHp(0), 600);  // 2 x 300 for level 2
    EXPECT_EQ(duel->GetPlayerStartRoundSummons(0, {}), 5);
    EXPECT_FLOAT_EQ(duel->GetBoostTimer(), 60);
    EXPECT_FLOAT_EQ(duel->GetFinalBoostFactor(), 3);
    EXPECT_FLOAT_EQ(duel->GetAbortNoUnitsTimer(), 12);
    EXPECT_FALSE(duel->IsMortalFight());
    // Another player's league comes from the store too.
    ASSERT_NE(rules.LeagueRoundsFor(100), nullptr);
    // Rating 100 falls to the league of 600, the first at or above it, whose row has the 1.5.
    EXPECT_FLOAT_EQ(rules.LeagueRoundsFor(100)->at(0).CastleHpMod, 1.5F);
    // The mortal rows are read even though this fight is not mortal.
    EXPECT_EQ(rules.MortalDuel.size(), 1u);
}

TEST_F(ContentRulesTest, CoopReadsTheTeamRoundsAndItsOwnField) {
    auto coop = Play(ReadBattleRules(Sources, {.RatingMax = 700}), FightMode::Coop);
    EXPECT_EQ(coop->FieldSize, (FieldSize{7, 10}));
    EXPECT_EQ(coop->BattleShopLimit, 6);
    // The single team row serves round 1 too, and its 70 shows that the league's 50 is not used.
    EXPECT_FLOAT_EQ(coop->GetFightDuration(1), 70);
    EXPECT_FLOAT_EQ(coop->GetBoostTimer(), 90);
    EXPECT_FLOAT_EQ(coop->GetFinalBoostFactor(), 4);
    EXPECT_FLOAT_EQ(coop->GetAbortNoUnitsTimer(), 20);
}

TEST_F(ContentRulesTest, DeveloperSwitchesOverrideEachBoostPhaseAndThePreparation) {
    Tweaks.OverrideBattleFinalBoost = true;
    Tweaks.OverrideBattleFinalBoostTimer = 5;
    Tweaks.OverrideBattleFinalBoostFactor = 6;
    Tweaks.InfinitePreparation = true;
    auto duel = Play(ReadBattleRules(Sources, {.RatingMax = 700}), FightMode::Duel);
    // With only the final switch on, the first phase keeps the table's 60.
    EXPECT_FLOAT_EQ(duel->GetBoostTimer(), 60);
    EXPECT_FLOAT_EQ(duel->GetFinalBoostTimer(), 5);
    EXPECT_FLOAT_EQ(duel->GetFinalBoostFactor(), 6);
    EXPECT_EQ(duel->GetPrepareDuration(0), MaxValue);

    Tweaks.OverrideBattleBoost = true;
    Tweaks.OverrideBattleBoostTimer = 1;
    Tweaks.OverrideBattleBoostFactor = 7;
    // The rules have to be read again, since the overrides are applied while reading. The same
    // switch now replaces co-op's own 90 and 2.
    auto coop = Play(ReadBattleRules(Sources, {.RatingMax = 700}), FightMode::Coop);
    EXPECT_FLOAT_EQ(coop->GetBoostTimer(), 1);
    EXPECT_FLOAT_EQ(coop->GetBoostFactor(), 7);
}

TEST_F(ContentRulesTest, TheBattleBotIsTheGivenThenTheOwnThenTheDefault) {
    struct Case {
        const char* Name;
        std::int32_t BotId, OwnBotId;
        const char* Nick;
    };
    const Case cases[] = {
        {"given", 7, 9, "Ann"},
        {"own", 0, 9, "Cy"},
        {"own missing keeps the default", 0, 40, "Bob"},
        {"default", 0, 0, "Bob"},
    };
    for (const auto& c : cases) {
        const auto rules = ReadBattleRules(Sources, {.BotId = c.BotId, .OwnBotId = c.OwnBotId});
        // ASSERT, since indexing an empty list on the next line would be undefined; a failure also
        // ends the remaining cases.
        ASSERT_EQ(rules.BotNicks.size(), 1u) << c.Name;
        EXPECT_EQ(rules.BotNicks[0], c.Nick) << c.Name;
    }
    // A given id that is missing yields no bot, unlike a missing own id, which keeps the default.
    EXPECT_TRUE(ReadBattleRules(Sources, {.BotId = 40}).BotNicks.empty());
    EXPECT_EQ(ReadBattleRules(Sources, {.BotId = 7}).BotRoundRewards.at(0).StartSummons, 9);
}

TEST_F(ContentRulesTest, CardChecksAskTheStore) {
    const auto rules = ReadBattleRules(Sources, {});
    // No rarity table is loaded, so an index from 0 up passes; below, a negative index and an
    // unknown card are refused.
    EXPECT_TRUE(rules.CardLevel(1, 0));
    EXPECT_FALSE(rules.CardLevel(1, -1));
    EXPECT_FALSE(rules.CardLevel(2, 0));
}

TEST_F(ContentRulesTest, TutorialRoundsComeFromThePhase) {
    ORV::Data::TutorialPhaseConf phase;
    phase.SkipIntro = true;
    ORV::Data::TutorialRoundConf round;
    round.PlayerCastleHp = 11;
    round.EnemyCastleHp = 22;
    round.FightTimer = 15;
    // Four different lengths, 2, 1, 3 and 4, so that a swapped seat shows in the summons below.
    round.PlayerSummonSequence.resize(2);
    round.TeammateSummonSequence.resize(1);
    round.EnemySummonSequence.resize(3);
    round.SecondEnemySummonSequence.resize(4);
    phase.Rounds = {round};
    // The fixture's Sources has no phase, so this test builds its own over the same store.
    ContentSources sources{Store, Settings, Tweaks, &phase};
    auto tutorial = Play(ReadBattleRules(sources, {}), FightMode::Duel, 700, true);
    EXPECT_TRUE(tutorial->IsSkipIntro());
    // One phase round gives 1, not the 2 of the game settings.
    EXPECT_EQ(tutorial->GeMaxRoundsCount(), 1);
    EXPECT_EQ(tutorial->GetPlayerCastleHp(0), 11);
    EXPECT_EQ(tutorial->GetOpponentCastleHp(0), 22);
    EXPECT_FLOAT_EQ(tutorial->GetFightDuration(0), 15);
    // An empty seat answers like the Blue first order, whose sequence has 2 entries.
    EXPECT_EQ(tutorial->GetPlayerStartRoundSummons(0, {}), 2);
    // the bot opponent's summons come from its own sequence, not the local player's
    EXPECT_EQ(tutorial->GetOpponentStartRoundSummons(0, {.Team = Team::Red}), 3);
    EXPECT_EQ(tutorial->GetOpponentStartRoundSummons(0, {.Team = Team::Red, .CoopOrder = 1}), 4);
    EXPECT_EQ(tutorial->GetPlayerStartRoundSummons(0, {.Team = Team::Blue, .CoopOrder = 1}), 1);
}

}  // namespace
}  // namespace ORV::Battle::Logic
