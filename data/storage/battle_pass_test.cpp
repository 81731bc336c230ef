// The battle pass schedule and the bonus levels past the last stage, through a real store.

#include "data/tables/battle_pass_settings.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Platform::DateTime;

constexpr double kStart = 1'700'000'000;
DateTime At(double seconds) { return DateTime::UnixEpoch().AddSeconds(seconds); }

class BattlePassTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    // Loads the single settings row with the given schedule and returns the store's own row, so
    // take the reference again after each call. With the default duration of 100, an entry
    // starting at kStart covers kStart up to, but not including, kStart + 100.
    const BattlePassSettings& Settings(Amf schedule, int duration = 100) {
        Store.AddFileBinary("battlePassSettings",
                            Encode(Obj({{"id", 1}, {"duration", duration}, {"schedule", schedule}})));
        return *Store.BattlePassSettings();
    }
    static Amf Entry(int season, double start) { return Obj({{"seasonId", season}, {"timeStart", start}}); }

    void SetUp() override {
        // Only seasons 1 and 2 get rows here, which lets a test schedule another id, such as 9, as
        // a season without a row.
        Store.AddFileBinary("battlePassSeason",
                            Encode(Rows({Obj({{"id", 1}, {"title", "First"}}), Obj({{"id", 2}, {"title", "Second"}})})));
    }
};

TEST_F(BattlePassTest, SeasonsRunFromTheirStartUpToButExcludingTheirEnd) {
    const auto& settings = Settings(List({Entry(1, kStart), Entry(2, kStart + 100)}));
    struct Case {
        double Now;
        int Running;  // 0: none
        int Next;
    } cases[] = {
        {kStart - 1, 0, 1}, {kStart, 1, 2}, {kStart + 99, 1, 2}, {kStart + 100, 2, 0}, {kStart + 199, 2, 0},
        {kStart + 200, 0, 0},
    };
    // The two windows touch at kStart + 100: season 1 has ended there and season 2 already runs,
    // so no moment belongs to both or to neither. A null result is mapped to 0, which no season
    // row uses as its id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Now - kStart);
        const auto running = settings.GetNearestSchedule(At(c.Now));
        const auto next = settings.GetNextSchedule(At(c.Now));
        EXPECT_EQ(running ? running->_SeasonId.Id : 0, c.Running);
        EXPECT_EQ(next ? next->_SeasonId.Id : 0, c.Next);
        EXPECT_EQ(settings.HasActiveSeason(At(c.Now)), c.Running != 0);
        const BattlePassSeason* season = settings.BattlePassSeason(At(c.Now));
        EXPECT_EQ(season ? season->Id : 0, c.Running);
    }
}

TEST_F(BattlePassTest, OverlapsAndTiesGoToTheFirstInListOrder) {
    const auto& settings = Settings(List({Entry(2, kStart + 50), Entry(1, kStart), Entry(1, kStart + 500),
                                          Entry(2, kStart + 300), Entry(1, kStart + 300)}));
    // At +60 both the entry from +50 and the one from 0 are running. The one listed first wins,
    // although the other started earlier.
    EXPECT_EQ(settings.GetNearestSchedule(At(kStart + 60))->_SeasonId.Id, 2);
    EXPECT_EQ(settings.GetNearestSchedule(At(kStart + 10))->_SeasonId.Id, 1);
    // List order matters only between equal starts. From +200 the upcoming starts are +500, +300
    // and +300, so the earliest time wins over the earlier place of +500, and season 2 wins the
    // tie at +300.
    const auto next = settings.GetNextSchedule(At(kStart + 200));
    EXPECT_EQ(next->_SeasonId.Id, 2);
    EXPECT_EQ(next->TimeStart, At(kStart + 300));
}

TEST_F(BattlePassTest, ARunningEntryWithoutItsSeasonRowIsNoActiveSeason) {
    const auto& settings = Settings(List({Entry(9, kStart)}));
    // The schedule search looks at entries alone and finds this one, while the season lookup also
    // needs row 9. Code that has an entry must therefore still expect a null season.
    EXPECT_NE(settings.GetNearestSchedule(At(kStart)), nullptr);
    EXPECT_EQ(settings.BattlePassSeason(At(kStart)), nullptr);
    EXPECT_FALSE(settings.HasActiveSeason(At(kStart)));
}

TEST_F(BattlePassTest, ASeasonLengthOfZeroNeverRuns) {
    // With a length of 0 or -5 the end is not after the start, so even the starting second is
    // outside the window. The next-season search depends on the start alone and still finds the
    // entry.
    for (int duration : {0, -5}) {
        const auto& settings = Settings(List({Entry(1, kStart)}), duration);
        EXPECT_EQ(settings.GetNearestSchedule(At(kStart)), nullptr);
        EXPECT_EQ(settings.GetNextSchedule(At(kStart - 1))->_SeasonId.Id, 1);
    }
}

TEST_F(BattlePassTest, BonusLevelsCountPastTheLastStageUpToThePaidCap) {
    // Loads the season table again under the key SetUp used, now with the stages and bonus fields
    // that the rows there lack.
    Store.AddFileBinary("battlePassSeason",
                        Encode(Rows({Obj({{"id", 1},
                                          {"title", "First"},
                                          {"stages", List({Obj({{"index", 1}, {"points", 10}}),
                                                           Obj({{"index", 2}, {"points", 50}})})},
                                          {"bonusLevelPoints", 20},
                                          {"bonusLevelRewardLimit", 250}})})));
    const BattlePassSeason& season = *Store.BattlePassSeasons()->Find(1);
    using Level = BattlePassSeason::BonusLevel;
    struct Case {
        int Points;
        // The values are the bonus levels reached, the points into the following level and the
        // cap. The cap is 250 / 100 = 2. Counting starts after the last stage's 50 points: 95
        // leaves 45, which is two levels of 20 and 5 over.
        Level Expected;
    } cases[] = {{0, {0, 0, 2}}, {50, {0, 0, 2}}, {69, {0, 19, 2}}, {70, {1, 0, 2}}, {95, {2, 5, 2}}};
    for (const Case& c : cases) EXPECT_EQ(season.BonusLevelAt(c.Points, 100), c.Expected) << c.Points;
    // 89 points leave 39, one level and 19 over; one more point completes the second level and
    // meets the cap of 2.
    EXPECT_FALSE(season.BonusLevelAt(89, 100).CapReached());
    EXPECT_TRUE(season.BonusLevelAt(90, 100).CapReached());
    EXPECT_TRUE(Log.Texts(Platform::LogLevel::Warning).empty());
}

TEST_F(BattlePassTest, ZeroDivisorsGiveNoLevelsAndWarnOncePerRow) {
    Store.AddFileBinary("battlePassSeason", Encode(Rows({Obj({{"id", 3}, {"title", "Empty"}, {"bonusLevelRewardLimit", 9}})})));
    const BattlePassSeason& season = *Store.BattlePassSeasons()->Find(3);
    // The reward passed in is 0 and the row has no bonusLevelPoints, so both divisors are 0. The
    // second call gives the same zeros but adds no further lines to the log.
    EXPECT_EQ(season.BonusLevelAt(500, 0), (BattlePassSeason::BonusLevel{0, 0, 0}));
    EXPECT_EQ(season.BonusLevelAt(700, 0), (BattlePassSeason::BonusLevel{0, 0, 0}));
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"BattlePassSeason[3] Empty: the bonus level reward is 0 or below, no bonus levels",
                                        "BattlePassSeason[3] Empty: BonusLevelPoints is 0 or below, no bonus levels"}));
}

}  // namespace
}  // namespace ServerData
