// Leagues and seasons through a real store: rating ranges, season boundaries, the per-season id
// and the order of a league's cards.

#include "data/tables/leagues.h"

#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/league_settings.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Platform::DateTime;

// Small enough that a league id plus a season start stays below 2147483647. The wrap past that
// limit has a test of its own with a later date.
constexpr double kStart = 1'700'000'000;
constexpr int kSeason = 1000;
DateTime At(double seconds) { return DateTime::UnixEpoch().AddSeconds(seconds); }

// Starts each test with three leagues and with seasons that begin at league 2, so league 1 serves
// as the one outside the seasons.
class LeaguesTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    void SetUp() override {
        // The rows are listed as 3, 1, 2, so finding the previous league cannot lean on file
        // order. A rating is the upper bound of its league: 100 closes league 1, 101 to 300 is
        // league 2, and league 3 begins at 301.
        Store.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 3}, {"rating", 600}, {"cards", List({5, 1, 9, 2, 4, 3})}}),
                                                   Obj({{"id", 1}, {"rating", 100}}), Obj({{"id", 2}, {"rating", 300}})})));
        Settings(2, kSeason);
    }
    // Tests call this again to change the season rules midway; the new content overwrites the
    // values loaded by SetUp.
    void Settings(int startLeague, int duration) {
        Store.AddFileBinary("leagueSettings", Encode(Obj({{"id", 1},
                                                          {"seasonsStartLeague", startLeague},
                                                          {"seasonsStartTime", kStart},
                                                          {"seasonDuration", Obj({{"value", duration}})}})));
    }
    // Dereferences the lookup unchecked, so ask only for ids that the leagues table holds.
    const Leagues& League(int id) { return *Store.Leagues()->Find(id); }
};

// The first league has nothing before it and starts at 0, not at 1.
TEST_F(LeaguesTest, RatingToAchieveIsThePreviousUpperBoundPlusOne) {
    struct Case {
        int Id;
        int Previous;  // 0: none
        int RatingToAchieve;
    } cases[] = {{1, 0, 0}, {2, 1, 101}, {3, 2, 301}};
    for (const Case& c : cases) {
        const Leagues* previous = League(c.Id).GetPrevious();
        EXPECT_EQ(previous ? previous->Id : 0, c.Previous) << c.Id;
        EXPECT_EQ(League(c.Id).GetRatingToAchieve(), c.RatingToAchieve) << c.Id;
        // Looks up the lowest rating of each league and must get that league back, which ties the
        // lookup to GetRatingToAchieve.
        EXPECT_EQ(Store.FindLeagueByRating(c.RatingToAchieve == 0 ? 0 : c.RatingToAchieve)->Id, c.Id);
    }
    // The upper bound itself still belongs to the league: 300 is league 2, and 301 in the table
    // above is league 3.
    EXPECT_EQ(Store.FindLeagueByRating(300)->Id, 2);
    // 601 lies above the highest bound, 600, and still falls into the last league.
    EXPECT_EQ(Store.FindLeagueByRating(601)->Id, 3);
}

TEST_F(LeaguesTest, NextSeasonStartsAtTheBoundary) {
    const LeagueSettings& settings = *Store.LeagueSettings();
    EXPECT_EQ(settings.SeasonDuration.TotalSeconds(), kSeason);
    // The first start and later boundaries differ. Exactly at kStart the answer is kStart itself,
    // but exactly at kStart + 1000 it is already the following start, kStart + 2000. Inside a
    // season the result rounds up: 2500 seconds in gives 3000.
    struct Case {
        double Now;
        double Expected;
    } cases[] = {
        {kStart - 5, kStart},
        {kStart, kStart},
        {kStart + 1, kStart + kSeason},
        {kStart + kSeason - 1, kStart + kSeason},
        {kStart + kSeason, kStart + 2 * kSeason},
        {kStart + 2.5 * kSeason, kStart + 3 * kSeason},
    };
    // The failure message prints the offset from kStart, which is easier to match with a case than
    // the full time.
    for (const Case& c : cases) EXPECT_EQ(settings.GetNextSeasonStart(At(c.Now)), At(c.Expected)) << c.Now - kStart;
}

// Without a positive length there is no later boundary to step to, so times before and after the
// start both get the first start.
TEST_F(LeaguesTest, ASeasonLengthOfZeroOrBelowStaysAtTheFirstStartAndWarnsOncePerRow) {
    for (int duration : {0, -10}) {
        Settings(2, duration);
        const LeagueSettings& settings = *Store.LeagueSettings();
        EXPECT_EQ(settings.GetNextSeasonStart(At(kStart - 1)), At(kStart));
        EXPECT_EQ(settings.GetNextSeasonStart(At(kStart + 50)), At(kStart));
        EXPECT_EQ(settings.GetNextSeasonStart(At(kStart + 90)), At(kStart));
    }
    // Six calls across two loads leave a single line. The mark that the warning was given
    // therefore has to survive the update of the row by the second Settings call.
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{
                  "LeagueSettings[1]: season duration is 0 or below, the next season start stays at the first"});
}

TEST_F(LeaguesTest, OnlySeasonLeaguesChangeTheirUniqueIdWithTheSeason) {
    EXPECT_FALSE(League(1).IsSeasonLeague());
    EXPECT_TRUE(League(2).IsSeasonLeague());
    EXPECT_TRUE(League(3).IsSeasonLeague());
    // League 1 lies below the start league, so its unique id is its plain id at any time.
    EXPECT_EQ(League(1).GetUniqueId(At(kStart + 10)), 1);
    EXPECT_EQ(League(1).GetUniqueId(At(kStart + 5000)), 1);
    // The id is the league id plus the next season start in seconds. Ten seconds into the first
    // season that start is kStart + 1000, giving 1700001002; one season later it is 1700002002.
    EXPECT_EQ(League(2).GetUniqueId(At(kStart + 10)), 2 + static_cast<std::int32_t>(kStart) + kSeason);
    EXPECT_EQ(League(2).GetUniqueId(At(kStart + kSeason + 10)), 2 + static_cast<std::int32_t>(kStart) + 2 * kSeason);

    // A start league that names no row: no league takes part in seasons.
    Settings(77, kSeason);
    EXPECT_FALSE(League(3).IsSeasonLeague());
    EXPECT_EQ(League(3).GetUniqueId(At(kStart + 10)), 3);
}

TEST_F(LeaguesTest, UniqueIdWrapsInThirtyTwoBits) {
    // 2100-01-01 is 4102444800 seconds after the epoch, past the 32-bit range.
    Store.AddFileBinary("leagueSettings", Encode(Obj({{"id", 1}, {"seasonsStartLeague", 1}, {"seasonsStartTime", 4102444800.0}})));
    // The sum is formed in unsigned arithmetic, where exceeding the signed range is well defined.
    // 4102444803 less 4294967296 gives -192522493, the negative id expected below. At(0) lies
    // before the first start, so the next start is that start and the season length plays no part.
    const std::uint32_t wrapped = 4102444800u + 3u;
    EXPECT_EQ(League(3).GetUniqueId(At(0)), static_cast<std::int32_t>(wrapped));
    EXPECT_LT(League(3).GetUniqueId(At(0)), 0);
}

TEST_F(LeaguesTest, CardsSortByRarityThenIdWithUnknownCardsLast) {
    // The sort orders run against the ids, rare 1 before common 2, so sorting by rarity id would
    // give a different result.
    Store.AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "common"}, {"sortOrder", 2}}),
                                                   Obj({{"id", 2}, {"rarity", "rare"}, {"sortOrder", 1}})})));
    // There are two kinds of unknown card: card 4 exists but its rarity "epic" has no row, and
    // card 9, listed by league 3, has no row at all.
    Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}, {"rarity", "common"}}), Obj({{"id", 2}, {"rarity", "rare"}}),
                                              Obj({{"id", 3}, {"rarity", "common"}}), Obj({{"id", 4}, {"rarity", "epic"}}),
                                              Obj({{"id", 5}, {"rarity", "rare"}})})));
    // The league was loaded in SetUp, before the cards and rarities, so the comparison has to look
    // them up when it is called.
    const Leagues& league = League(3);
    // Pairs are tried in both directions, as a sort needs a comparison that agrees with itself
    // when swapped. Card 4 against 9 gives -1: a card of unknown rarity still precedes one that
    // does not exist.
    struct Case {
        int First;
        int Second;
        int Expected;
    } cases[] = {{2, 1, -1}, {1, 2, 1}, {1, 3, -1}, {3, 1, 1}, {1, 1, 0}, {1, 9, -1}, {9, 1, 1}, {4, 9, -1}, {9, 9, 0}, {4, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(league.CardsComparison(c.First, c.Second), c.Expected) << c.First << " " << c.Second;

    // Rare cards 2 and 5 come first, then common 1 and 3, then 4 without a known rarity, then the
    // missing 9.
    EXPECT_EQ(league.SortedCards(), (std::vector<std::int32_t>{2, 5, 1, 3, 4, 9}));
    // The sorted copy stays across an update of the row.
    Store.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 3}, {"rating", 600}, {"cards", List({1})}})})));
    EXPECT_EQ(league.SortedCards().size(), 6u);
}

TEST_F(LeaguesTest, NestedRecordsReadTheirSubObjectsOrDefaults) {
    // Adds league 4 beside the three of SetUp, which stay in the table; the last check of this
    // test reads league 1.
    Store.AddFileBinary("leagues",
                        Encode(Rows({Obj({{"id", 4},
                                          {"rating", 900},
                                          {"ord", 4},
                                          {"winReward", Obj({{"rating", 12.5}, {"battleScore", 3}})},
                                          {"ratingRewards", List({Obj({{"rating", 700}, {"bonus", 2}})})},
                                          {"searchExtendLimits", Obj({{"up", 1}, {"down", 2}})},
                                          {"bots", List({Obj({{"botLevel", 1}, {"bot", 2}})})},
                                          {"rounds", List({Obj({{"startSummons", 3}, {"castleHpMod", 1.5}, {"fightTimer", 40}})})},
                                          {"specialCellsOptions", Obj({{"viewCells", List({1, 2})},
                                                                       {"spawnCells", List({Obj({{"cell", 1}, {"weight", 0.5}})})},
                                                                       {"kindCount", 1},
                                                                       {"spawnCount", 2}})}})})));
    const Leagues& league = League(4);
    EXPECT_EQ(league.Ord, 4);
    EXPECT_FLOAT_EQ(league.WinReward->Rating, 12.5f);
    EXPECT_EQ(league.WinReward->BattleScore, 3);
    // defeatReward is not in the row, yet its record exists and holds zeros, so callers need no
    // null check.
    EXPECT_FLOAT_EQ(league.DefeatReward->Rating, 0);
    ASSERT_EQ(league.RatingRewards.size(), 1u);
    // Only the stored id is compared. No bonus or bot table is loaded here, so there would be
    // nothing to resolve it to.
    EXPECT_EQ(league.RatingRewards[0]->_Bonus.Id, 2);
    EXPECT_EQ(league.SearchExtendLimits->Down, 2);
    ASSERT_EQ(league.Bots.size(), 1u);
    EXPECT_EQ(league.Bots[0]->_Bot.Id, 2);
    ASSERT_EQ(league.Rounds.size(), 1u);
    EXPECT_EQ(league.Rounds[0]->StartSummons, 3);
    EXPECT_FLOAT_EQ(league.Rounds[0]->CastleHpMod, 1.5f);
    EXPECT_FLOAT_EQ(league.Rounds[0]->FightTimer, 40);
    EXPECT_EQ(league.SpecialCellsOptions->ViewCells, (std::vector<std::int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(league.SpecialCellsOptions->SpawnCells[0]->Weight, 0.5f);
    EXPECT_EQ(league.SpecialCellsOptions->SpawnCount, 2);
    // League 1 was loaded without special cells and still has a default record.
    EXPECT_EQ(League(1).SpecialCellsOptions->KindCount, 0);
}

}  // namespace
}  // namespace ServerData
