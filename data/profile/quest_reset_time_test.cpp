/*
 * Checks which day and minute Next picks, when it gives Never and warns, and which announced times
 * Apply takes over. The current time is an argument of Next, so fixed UTC dates around Monday 1
 * January 2024 make the results independent of the day of the run. A stored reset is built by
 * StoredReset in the same two parallel preference lists that the Apply test reads back.
 */
#include "data/profile/quest_reset_time.h"

#include <gtest/gtest.h>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Platform::DateTime;
using Testing::Obj;

constexpr std::int32_t k_Monday = 1, k_Everyday = 0x7F;

DateTime Utc(int y, int m, int d, int h = 0, int min = 0) { return DateTime(y, m, d, h, min, 0, 0, Platform::DateTimeKind::Utc); }

PrefsData StoredReset(std::int32_t typeId, DateTime at) {
    PrefsData prefs;
    // Type 99 with time 0 comes first, so the wanted type sits at index 1 and a lookup that
    // ignored the type id would read the wrong time.
    prefs.QuestResetType = std::vector<std::int32_t>{99, typeId};
    prefs.QuestResetTimeByType =
        std::vector<std::int32_t>{0, Project::Utils::GetUnixTimeStamp(at)};
    return prefs;
}

TEST(QuestResetTimeTest, WeekdayBitsStartOnMonday) {
    EXPECT_EQ(WeekdayBit(Utc(2024, 1, 1)), 0);  // a Monday
    // 23:00 on Sunday still gives bit 6: the hour must not push the day on.
    EXPECT_EQ(WeekdayBit(Utc(2024, 1, 7, 23)), 6);
    EXPECT_EQ(WeekdayBit(Utc(1970, 1, 1)), 3);
}

TEST(QuestResetTimeTest, NextResetFromTheStoredTimeAndTheWeekdays) {
    struct Case {
        const char* Name;
        DateTime Now;
        std::int32_t ResetDays;
        bool Stored;
        DateTime Expected;
    };
    const DateTime monday = Utc(2024, 1, 1, 10);
    // In the second case the stored Monday the 1st leads to Monday the 8th at 00:30, which is
    // before now (the 10th, 12:00); whole days are then added, past the 10th at 00:30, up to the
    // 11th.
    const Case cases[] = {
        {"Monday only, stored Monday: next Monday", Utc(2024, 1, 3), k_Monday, true, Utc(2024, 1, 8, 0, 30)},
        {"next Monday past: catch-up days ignore weekdays", Utc(2024, 1, 10, 12), k_Monday, true,
         Utc(2024, 1, 11, 0, 30)},
        {"exactly at the catch-up time stays", Utc(2024, 1, 9, 0, 30), k_Monday, true, Utc(2024, 1, 9, 0, 30)},
        {"every day: the next day at least", Utc(2024, 1, 1, 11), k_Everyday, true, Utc(2024, 1, 2, 0, 30)},
        {"nothing stored counts from now", Utc(2024, 1, 5, 9), k_Monday, false, Utc(2024, 1, 8, 0, 30)},
        {"bits beyond Sunday are ignored", Utc(2024, 1, 1, 11), 0x80 | 0x02, true, Utc(2024, 1, 2, 0, 30)},
    };
    for (const Case& c : cases) {
        // resetAfter is 2020, before each Now, so the weekday rule decides and not the first
        // reset.
        QuestResetTime clock;
        const PrefsData prefs = c.Stored ? StoredReset(5, monday) : PrefsData{};
        EXPECT_EQ(clock.Next(c.Now, Utc(2020, 1, 1), QuestResetTime::Type{5, c.ResetDays}, prefs, 30), c.Expected)
            << c.Name;
    }
}

TEST(QuestResetTimeTest, BeforeTheFirstResetItIsTheFirstReset) {
    QuestResetTime clock;
    // The first reset is given even without a type, so this check has to come before the one for a
    // missing type.
    EXPECT_EQ(clock.Next(Utc(2024, 1, 1), Utc(2024, 2, 1), std::nullopt, {}, 0), Utc(2024, 2, 1));
}

TEST(QuestResetTimeTest, TypeWithoutWeekdaysOrMissingTypeNeverResetsAndWarnsOnce) {
    Platform::LogCapture log;
    // One clock serves all three rounds, because the record of what was warned about lives in the
    // instance.
    QuestResetTime clock;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(clock.Next(Utc(2024, 1, 1), Utc(2020, 1, 1), QuestResetTime::Type{5, 0x80}, {}, 0),
                  QuestResetTime::Never());
        EXPECT_EQ(clock.Next(Utc(2024, 1, 1), Utc(2020, 1, 1), QuestResetTime::Type{6, 0}, {}, 0),
                  QuestResetTime::Never());
        EXPECT_EQ(clock.Next(Utc(2024, 1, 1), Utc(2020, 1, 1), std::nullopt, {}, 0), QuestResetTime::Never());
    }
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"Quest type 5 resets on no weekday", "Quest type 6 resets on no weekday",
                                        "No quest type of this kind: its quests never reset"}));
}

TEST(QuestResetTimeTest, AnnouncedTimesAreTakenOnlyWhenNewOrLater) {
    PrefsData prefs;
    EXPECT_EQ(QuestResetTime::Apply(prefs, Obj({{"1", 100}, {"2", 200}})), (std::vector<std::int32_t>{1, 2}));
    // An equal time (100) and an earlier one (150 against 200) both leave the stored value alone.
    EXPECT_EQ(QuestResetTime::Apply(prefs, Obj({{"1", 100}, {"2", 150}})), std::vector<std::int32_t>{});
    EXPECT_EQ(QuestResetTime::Apply(prefs, Obj({{"2", 300}, {"3", 5}})), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(*prefs.QuestResetType, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(*prefs.QuestResetTimeByType, (std::vector<std::int32_t>{100, 300, 5}));
    Platform::LogCapture log;
    EXPECT_EQ(QuestResetTime::Apply(prefs, Obj({{"x", 1}})), std::vector<std::int32_t>{});
    EXPECT_EQ(QuestResetTime::Apply(prefs, Amf(3)), std::vector<std::int32_t>{});
    EXPECT_EQ(prefs.QuestResetType->size(), prefs.QuestResetTimeByType->size());
}

}  // namespace
}  // namespace ORV::Data
